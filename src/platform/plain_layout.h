#pragma once

#include <QFont>
#include <QStringView>

#include <vector>

namespace zw::platform {

// The characters a font shows exactly alike whether a line is shaped or laid
// out plainly, one glyph per character from the font's own table. Shaping a
// screenful of lines costs more than the rest of showing a new text, and for
// plain European text in a font without kerning or contextual forms it
// changes nothing: such a text can be laid out plainly.
//
// A font qualifies only when it kerns no pair, has no contextual
// substitutions, and a sample of every character (and the usual ligature
// pairs) comes out the same both ways; then the characters it holds itself
// of Latin, its punctuation and the currency signs are covered. Combining
// marks, format characters and everything a fallback font would show are
// never covered.
class PlainLayout {
  public:
    explicit PlainLayout(const QFont& font);

    // Whether every character of text is covered; a line break is.
    bool Covers(QStringView text) const;

  private:
    std::vector<bool> covered_; // by code unit, up to the last one that can be
};

} // namespace zw::platform
