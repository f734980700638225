/*
 * Fills ProgramTexts from the stored, scrambled texts and joins its help pieces into pages. Tables
 * of member pointers tie role names to fields; Entries turns them into one list of addresses
 * inside a given ProgramTexts, and LoadProgramTexts finds each text's target there by role.
 * BuildHelpPage then reads the filled titles and pieces as the page recipes direct, so loading has
 * to come first.
 */
#include "info/program_texts.h"

#include <QList>

#include <string_view>
#include <vector>

namespace zw::info {

namespace {

// A role name and the member it fills. The member pointer names a field without an object, so one
// constant table serves whichever ProgramTexts is passed in. A new single text needs a row here,
// or its stored role counts as unknown.
struct Slot {
    const char* role;
    QString ProgramTexts::*entry;
};

const Slot Slots[] = {
    {"ProgramName", &ProgramTexts::ProgramName},
    {"HintText", &ProgramTexts::HintText},
    {"UndoAllocationWarning", &ProgramTexts::UndoAllocationWarning},
    {"UndoImpossibleWarning", &ProgramTexts::UndoImpossibleWarning},
    {"UndoUnavailableInfo", &ProgramTexts::UndoUnavailableInfo},
    {"UndoConfirmText1", &ProgramTexts::UndoConfirmText1},
    {"UndoConfirmText2", &ProgramTexts::UndoConfirmText2},
    {"UndoConfirmText3", &ProgramTexts::UndoConfirmText3},
    {"UndoFailedWarning", &ProgramTexts::UndoFailedWarning},
    {"UndoStepLead", &ProgramTexts::UndoStepLead},
    {"ConversionLeadA", &ProgramTexts::ConversionLeadA},
    {"ConversionLeadB", &ProgramTexts::ConversionLeadB},
    {"ConversionAllocationText", &ProgramTexts::ConversionAllocationText},
    {"OperationHtmlText", &ProgramTexts::OperationHtmlText},
    {"OperationPlainText", &ProgramTexts::OperationPlainText},
    {"OperationMimeText", &ProgramTexts::OperationMimeText},
    {"OperationReplaceText", &ProgramTexts::OperationReplaceText},
    {"OperationQuoteText", &ProgramTexts::OperationQuoteText},
    {"OperationWrapText", &ProgramTexts::OperationWrapText},
    {"NoUsablePairWarning", &ProgramTexts::NoUsablePairWarning},
    {"WrapLengthError", &ProgramTexts::WrapLengthError},
    {"DescriptionLine1", &ProgramTexts::DescriptionLine1},
    {"DescriptionLine2", &ProgramTexts::DescriptionLine2},
    {"SystemsLine", &ProgramTexts::SystemsLine},
    {"VersionPrefix", &ProgramTexts::VersionPrefix},
    {"DistributionLine", &ProgramTexts::DistributionLine},
    {"AttributionLine", &ProgramTexts::AttributionLine},
    {"HomepagePrefix", &ProgramTexts::HomepagePrefix},
    {"HomepageAddress", &ProgramTexts::HomepageAddress},
    {"ResourcesPrefix", &ProgramTexts::ResourcesPrefix},
    {"ReadmeNotFound", &ProgramTexts::ReadmeNotFound},
    {"ReadmeSecondParagraph", &ProgramTexts::ReadmeSecondParagraph},
    {"ReadmeQuestion", &ProgramTexts::ReadmeQuestion},
    {"PrintMarginError", &ProgramTexts::PrintMarginError},
    {"PrintFontUnsupportedQuestion", &ProgramTexts::PrintFontUnsupportedQuestion},
};

// Numbered roles: the family's name followed by 1, 2, ... up to its size.
template <std::size_t N> struct Family {
    const char* name;
    std::array<QString, N> ProgramTexts::*entries;
};
// The array sizes come from ProgramTexts, so a changed count there changes the number of expected
// roles as well.
const Family<ProgramTexts::HelpPageCount> HelpTitleFamily{"HelpTitle", &ProgramTexts::HelpTitles};
const Family<ProgramTexts::HelpPieceCount> HelpPieceFamily{"HelpPiece", &ProgramTexts::HelpPieces};
const Family<ProgramTexts::ReadmeTextCount> ReadmeTextFamily{"ReadmeText",
                                                             &ProgramTexts::ReadmeTexts};

// Every slot of the table, each with its role, in one list.
struct Entry {
    std::string role;
    QString* text;
};

template <std::size_t N>
void AddFamily(std::vector<Entry>& entries, const Family<N>& family, ProgramTexts& texts) {
    for (std::size_t i = 0; i < N; ++i) {
        // Roles count from 1 and the array from 0: "HelpPiece1" fills HelpPieces[0], "HelpPiece41"
        // fills HelpPieces[40].
        entries.push_back({family.name + std::to_string(i + 1), &(texts.*(family.entries))[i]});
    }
}

// The addresses point into texts, so the list must not outlive it. The order of the entries
// carries no meaning, as texts are matched by role.
std::vector<Entry> Entries(ProgramTexts& texts) {
    std::vector<Entry> entries;
    for (const Slot& s : Slots) {
        entries.push_back({s.role, &(texts.*(s.entry))});
    }
    AddFamily(entries, HelpTitleFamily, texts);
    AddFamily(entries, HelpPieceFamily, texts);
    AddFamily(entries, ReadmeTextFamily, texts);
    return entries;
}

using enum HelpSeparator;
// One separator per piece, so an array's length is also the page's number of pieces. The last is
// None, which keeps a page from ending in a blank line.
constexpr HelpSeparator Page1[] = {ParagraphBreak, Space, ParagraphBreak, ParagraphBreak,
                                   ParagraphBreak, Space, Space,          Space,
                                   Space,          None};
constexpr HelpSeparator Page2[] = {Space, Space,          ParagraphBreak, ParagraphBreak,
                                   Space, ParagraphBreak, Space,          None};
constexpr HelpSeparator Page3[] = {ParagraphBreak, Space,          Space,     ParagraphBreak,
                                   ParagraphBreak, ParagraphBreak, LineBreak, None};
constexpr HelpSeparator Page4[] = {ParagraphBreak, Space, ParagraphBreak, Space, Space,
                                   ParagraphBreak, None};
constexpr HelpSeparator Page5[] = {Space, ParagraphBreak, ParagraphBreak, ParagraphBreak, None};
constexpr HelpSeparator Page6[] = {ParagraphBreak, ParagraphBreak, None};

// Each start is the previous start plus the previous page's length: 0 + 10 = 10, 10 + 8 = 18, 18 +
// 8 = 26. A piece added to page 2 therefore moves the starts of pages 3 to 6 by one.
constexpr HelpPageRecipe Recipes[ProgramTexts::HelpPageCount] = {
    {0, Page1}, {10, Page2}, {18, Page3}, {26, Page4}, {33, Page5}, {38, Page6},
};
// Ties the end of the last page to the number of pieces, 38 + 3 = 41; the starts of the pages
// before it have to be kept right by hand.
static_assert(38 + std::size(Page6) == ProgramTexts::HelpPieceCount);

QString SeparatorText(HelpSeparator separator) {
    switch (separator) {
    case None:
        return {};
    case Space:
        return QStringLiteral(" ");
    case LineBreak:
        return QStringLiteral("\r\n");
    case ParagraphBreak:
        return QStringLiteral("\r\n\r\n");
    }
    return {};
}

// Short strings hold at most this many characters.
constexpr qsizetype MaxTextLength = 255;

} // namespace

// Carries on after a bad text, so that one failure does not cost the others. When a role is stored
// twice, the later valid text replaces the earlier one.
bool LoadProgramTexts(std::span<const ScrambledText> stored, ProgramTexts& texts) {
    bool allValid = true;
    const std::vector<Entry> entries = Entries(texts);
    // Runs parallel to entries, one flag for each, to find roles that no text has filled.
    std::vector<bool> filled(entries.size(), false);
    for (const ScrambledText& text : stored) {
        const Entry* entry = nullptr;
        for (const Entry& e : entries) {
            if (e.role == text.role) {
                entry = &e;
            }
        }
        const auto plain = Unscramble(text.data, text.size, text.key);
        const QString value =
            plain ? QString::fromUtf8(plain->data(), qsizetype(plain->size())) : QString();
        // The length is counted in code points, not UTF-16 units, so a character outside the basic
        // plane counts once; 255 pass, 256 fail. Testing plain rather than value lets a text that
        // is validly empty through. A rejected text leaves its field as it was.
        if (!entry || !plain || value.toUcs4().size() > MaxTextLength) {
            allValid = false;
            continue;
        }
        *entry->text = value;
        // The entry's distance from the start of the list is the index of its flag.
        filled[std::size_t(entry - entries.data())] = true;
    }
    for (const bool f : filled) {
        allValid = allValid && f;
    }
    return allValid;
}

// The recipes and the separators they refer to are constants of the whole program, so the returned
// span stays valid.
std::span<const HelpPageRecipe, ProgramTexts::HelpPageCount> HelpPageRecipes() {
    return Recipes;
}

// The page number is used as an index unchecked, so the caller must keep it within 1 to 6, as
// ShowHelpPage does. Page 2, for example, takes HelpTitles[1] and, from start 10 with eight
// separators, HelpPieces[10] to HelpPieces[17].
QString BuildHelpPage(const ProgramTexts& texts, int page) {
    const HelpPageRecipe& recipe = Recipes[page - 1];
    QString buffer = texts.HelpTitles[std::size_t(page - 1)] + QStringLiteral("\r\n\r\n");
    for (std::size_t i = 0; i < recipe.separators.size(); ++i) {
        buffer += texts.HelpPieces[std::size_t(recipe.firstPiece) + i];
        buffer += SeparatorText(recipe.separators[i]);
    }
    // The page never holds more than its buffer; the stored pages all fit.
    const QList<uint> characters = buffer.toUcs4();
    // Cutting by code points keeps a surrogate pair from being split at the limit.
    if (characters.size() > ProgramTexts::HelpPageLimit) {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                                 ProgramTexts::HelpPageLimit);
    }
    return buffer;
}

} // namespace zw::info
