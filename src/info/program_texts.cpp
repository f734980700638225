#include "info/program_texts.h"

#include <QList>

#include <cstring>

namespace zw::info {

namespace {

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
    {"WrapLengthError", &ProgramTexts::WrapLengthError},
};

// Short strings hold at most this many characters.
constexpr qsizetype MaxTextLength = 255;

} // namespace

bool LoadProgramTexts(std::span<const ScrambledText> stored, ProgramTexts& texts) {
    bool allValid = true;
    bool filled[std::size(Slots)] = {};
    for (const ScrambledText& text : stored) {
        const Slot* slot = nullptr;
        for (const Slot& s : Slots) {
            if (std::strcmp(s.role, text.role) == 0) {
                slot = &s;
            }
        }
        const auto plain = Unscramble(text.data, text.size, text.key);
        const QString value =
            plain ? QString::fromUtf8(plain->data(), qsizetype(plain->size())) : QString();
        if (!slot || !plain || value.toUcs4().size() > MaxTextLength) {
            allValid = false;
            continue;
        }
        texts.*(slot->entry) = value;
        filled[slot - Slots] = true;
    }
    for (const bool f : filled) {
        allValid = allValid && f;
    }
    return allValid;
}

} // namespace zw::info
