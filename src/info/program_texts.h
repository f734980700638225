#pragma once

#include "info/text_scrambling.h"

#include <QString>

#include <array>
#include <span>

namespace zw::info {

// The program's message and window texts, one entry per role, each at most
// 255 characters. Filled once at start-up before anything uses them.
struct ProgramTexts {
    // The program's name: the numbered window titles and the About caption.
    QString ProgramName;
    // Put into the empty text field when hints are switched on.
    QString HintText;

    // Undo of processing steps.
    QString UndoAllocationWarning; // no memory for undo at start-up
    QString UndoImpossibleWarning; // this step cannot be undone
    QString UndoUnavailableInfo;   // a click on the undo button without undo
    // The question before an undo that loses typed changes: text 1, the step's
    // label, text 2, the label again, text 3.
    QString UndoConfirmText1;
    QString UndoConfirmText2;
    QString UndoConfirmText3;
    QString UndoFailedWarning;
    QString UndoStepLead; // in front of the last step's label (right click)

    // The conversion driver's errors: lead text A with the allocation text or
    // an operation's text (no room), lead text B with an operation's text (the
    // field did not take the result).
    QString ConversionLeadA;
    QString ConversionLeadB;
    QString ConversionAllocationText;
    QString OperationHtmlText;
    QString OperationPlainText;
    QString OperationMimeText;
    QString OperationReplaceText;
    QString OperationQuoteText;
    QString OperationWrapText;

    // The pairs dialog's OK while no pair is both filled in and switched on.
    QString NoUsablePairWarning;

    // The wrap dialog's line length is no whole number from 3 to 32767.
    QString WrapLengthError;

    // The help window: six page titles and the pieces of all pages, in page
    // order (HelpPageRecipes says which pieces make which page).
    static constexpr int HelpPageCount = 6;
    static constexpr int HelpPieceCount = 41;
    static constexpr int HelpPageLimit = 1999; // characters of one page
    std::array<QString, HelpPageCount> HelpTitles;
    std::array<QString, HelpPieceCount> HelpPieces;

    // The About window's lines.
    QString DescriptionLine1; // "Dieses Programm ist eine"
    QString DescriptionLine2; // "zusätzliche Zwischenablage für Texte"
    QString SystemsLine;      // the desktops it runs on
    QString VersionPrefix;    // in front of the version number
    QString DistributionLine; // under what terms it may be passed on
    QString AttributionLine;  // year and maker
    QString HomepagePrefix;   // in front of the homepage address
    QString HomepageAddress;  // copied by a click on the homepage line
    QString ResourcesPrefix;  // in front of the free memory in percent

    // The README button: the three paragraphs of the warning when README.TXT
    // is missing; the last one alone asks before README.TXT replaces a text.
    QString ReadmeNotFound;
    QString ReadmeSecondParagraph;
    QString ReadmeQuestion;
    // With the homepage address, the 19 lines of the built-in readme.
    static constexpr int ReadmeTextCount = 20;
    std::array<QString, ReadmeTextCount> ReadmeTexts;

    // The print dialog: the margin is no whole number from 0 to 250; the
    // printer lacks the chosen font, print all the same?
    QString PrintMarginError;
    QString PrintFontUnsupportedQuestion;
};

// The separators that may follow a help piece.
enum class HelpSeparator { None, Space, LineBreak, ParagraphBreak };

// How a help page is built: its title, then its pieces in order, each
// followed by its separator.
struct HelpPageRecipe {
    int firstPiece;                            // index into ProgramTexts::HelpPieces
    std::span<const HelpSeparator> separators; // one per piece
};

// The recipes of the six pages.
std::span<const HelpPageRecipe, ProgramTexts::HelpPageCount> HelpPageRecipes();

// The text of help page page (1 to 6): the title, a blank line, then every
// piece with its separator; line breaks as CR LF.
QString BuildHelpPage(const ProgramTexts& texts, int page);

// The texts as this program file stores them (generated at build time from
// resources/program_texts.txt).
std::span<const ScrambledText> StoredProgramTexts();

// Unscrambles stored into texts. Returns false when any text fails its check,
// is longer than 255 characters, bears an unknown role, or when a role has no
// text; the texts that passed are filled all the same.
bool LoadProgramTexts(std::span<const ScrambledText> stored, ProgramTexts& texts);

} // namespace zw::info
