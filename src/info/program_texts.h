#pragma once

#include "info/text_scrambling.h"

#include <QString>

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

    // The wrap dialog's line length is no whole number from 3 to 32767.
    QString WrapLengthError;
};

// The texts as this program file stores them (generated at build time from
// resources/program_texts.txt).
std::span<const ScrambledText> StoredProgramTexts();

// Unscrambles stored into texts. Returns false when any text fails its check,
// is longer than 255 characters, bears an unknown role, or when a role has no
// text; the texts that passed are filled all the same.
bool LoadProgramTexts(std::span<const ScrambledText> stored, ProgramTexts& texts);

} // namespace zw::info
