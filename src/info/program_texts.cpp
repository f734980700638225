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
