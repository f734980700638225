#include "platform/plain_layout.h"

#include <QByteArray>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <initializer_list>

namespace zw::platform {

namespace {

// The characters that can be covered: Latin with its supplements and
// extensions, the dashes, quotation marks and other punctuation, the currency
// signs and the trade mark sign. Not the soft hyphen or the format
// characters, which are shown by rules of their own, nor the fraction slash,
// which fonts may compose with the digits around it.
constexpr char16_t Last = 0x2122;

bool CanBeCovered(char16_t c) {
    if (c == u'\t' || (c >= 0x20 && c <= 0x7e)) {
        return true;
    }
    if (c >= 0xa0 && c <= 0x24f) {
        return c != 0xad;
    }
    return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205e && c != 0x2044) ||
           (c >= 0x20a0 && c <= 0x20bf) || c == Last;
}

quint16 Word(const QByteArray& data, qsizetype at) {
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

// The feature tags of an OpenType layout table (GSUB or GPOS); an empty list
// when the font has none or it cannot be read.
std::vector<QByteArray> FeatureTags(const QByteArray& table) {
    std::vector<QByteArray> tags;
    if (table.size() < 10) {
        return tags;
    }
    const qsizetype list = Word(table, 6);
    if (list + 2 > table.size()) {
        return tags;
    }
    const int count = Word(table, list);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = list + 2 + 6 * qsizetype(i);
        if (record + 6 > table.size()) {
            break;
        }
        tags.push_back(table.mid(record, 4));
    }
    return tags;
}

bool HasAny(const std::vector<QByteArray>& tags, std::initializer_list<const char*> wanted) {
    return std::any_of(tags.begin(), tags.end(), [&](const QByteArray& tag) {
        return std::any_of(wanted.begin(), wanted.end(),
                           [&](const char* name) { return tag == name; });
    });
}

// Whether the font moves or replaces glyphs by their neighbours beyond what a
// sample can show: pair kerning, or contextual and required substitutions.
bool ShapesByContext(const QRawFont& font) {
    if (!font.fontTable("kern").isEmpty()) {
        return true;
    }
    if (HasAny(FeatureTags(font.fontTable("GPOS")), {"kern", "dist", "curs"})) {
        return true;
    }
    return HasAny(FeatureTags(font.fontTable("GSUB")), {"calt", "clig", "rclt", "rlig"});
}

// The glyphs of text in font as laid out in one row: glyph, font and place.
QString GlyphsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    QString described;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        described += run.rawFont().familyName() + QLatin1Char(':');
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            described += QStringLiteral("%1@%2,%3;")
                             .arg(glyphs[i])
                             .arg(positions[i].x(), 0, 'g', 9)
                             .arg(positions[i].y(), 0, 'g', 9);
        }
    }
    return described;
}

} // namespace

PlainLayout::PlainLayout(const QFont& font) {
    QFont shaped = font;
    shaped.setStyleStrategy(
        QFont::StyleStrategy(shaped.styleStrategy() & ~int(QFont::PreferNoShaping)));
    const QRawFont raw = QRawFont::fromFont(shaped);
    if (!raw.isValid() || ShapesByContext(raw)) {
        return;
    }
    std::vector<bool> covered(std::size_t(Last) + 1, false);
    QString sample;
    for (char16_t c = 0; c <= Last; ++c) {
        if (CanBeCovered(c) && raw.supportsCharacter(QChar(c))) {
            covered[c] = true;
            sample += QChar(c);
        }
    }
    // The pairs that fonts join most often, for fonts that do.
    sample += QStringLiteral(" ff fi fl ffi ffl ft fj st ct Th -> => != == <= >= www ...");
    QFont plain = shaped;
    plain.setStyleStrategy(
        QFont::StyleStrategy(plain.styleStrategy() | int(QFont::PreferNoShaping)));
    if (GlyphsOf(sample, shaped) != GlyphsOf(sample, plain)) {
        return;
    }
    covered_ = std::move(covered);
}

bool PlainLayout::Covers(QStringView text) const {
    if (covered_.empty()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [&](QChar c) {
        const char16_t unit = c.unicode();
        return unit == u'\n' || (unit <= Last && covered_[unit]);
    });
}

} // namespace zw::platform
