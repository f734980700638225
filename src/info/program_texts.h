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
};

// The texts as this program file stores them (generated at build time from
// resources/program_texts.txt).
std::span<const ScrambledText> StoredProgramTexts();

// Unscrambles stored into texts. Returns false when any text fails its check,
// is longer than 255 characters, bears an unknown role, or when a role has no
// text; the texts that passed are filled all the same.
bool LoadProgramTexts(std::span<const ScrambledText> stored, ProgramTexts& texts);

} // namespace zw::info
