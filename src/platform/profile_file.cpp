/*
 * Keeps a settings file in memory as a list of lines, each with its own line break, so that
 * untouched lines can be written back unchanged. The constructor fills the list, and reads and
 * writes both go through findSection and then findKey to reach a line. No keys are indexed: each
 * call scans the lines again, so indexes and spans hold only until the next insertion. writeString
 * changes memory alone, and save() must follow for the file to change.
 */
#include "profile_file.h"

#include "platform/safe_write.h"
#include "platform/windows_codec.h"

#include <QFile>
#include <QStringDecoder>

namespace zw::platform {

namespace {

// Used for added lines and for a last line that lacked a break; other lines keep theirs.
const QString kCrLf = QStringLiteral("\r\n");

QString Trimmed(QStringView s) {
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && IsProfileBlank(s[first])) {
        ++first;
    }
    while (last > first && IsProfileBlank(s[last - 1])) {
        --last;
    }
    return s.mid(first, last - first).toString();
}

QString Unquoted(const QString& value) {
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == u'"' || q == u'\'') && value.back() == q) {
            return value.mid(1, value.size() - 2);
        }
    }
    return value;
}

// The section name of a "[name]" line, or a null string for other lines.
QString SectionName(const QString& line) {
    const QString t = Trimmed(line);
    if (!t.startsWith(u'[')) {
        return {};
    }
    // Without a closing bracket the length is -1, which takes the rest of the line: "[Main" names
    // the section Main.
    const qsizetype close = t.indexOf(u']');
    return Trimmed(QStringView(t).mid(1, close < 0 ? -1 : close - 1));
}

bool IsComment(const QString& line) {
    return Trimmed(line).startsWith(u';');
}

} // namespace

bool IsProfileBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 0x09 && u <= 0x0D) || u == 0x1A;
}

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        utf8Bom_ = true;
        bytes.remove(0, 3);
    }
    // Stateless makes a sequence cut off at the end of the data count as an error instead of being
    // held for a next call. The error is known only after the conversion to QString, so hasError()
    // must come after decode().
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = DecodeWindows1252(bytes);
    }
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype i = start;
        while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') {
            ++i;
        }
        Line line{text.mid(start, i - start), {}};
        if (i < text.size()) {
            const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
            line.eol = text.mid(i, crlf ? 2 : 1);
        }
        // Adding the break's length moves past empty lines too, so the loop always advances. For
        // "a=1\r\nb" the first line ends at 3, the next starts at 5, and "b" is stored with an
        // empty break.
        start = i + line.eol.size();
        lines_.push_back(std::move(line));
    }
}

ProfileFile::SectionSpan ProfileFile::findSection(const QString& section) const {
    SectionSpan span;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        const QString name = SectionName(lines_[i].text);
        if (name.isNull()) {
            continue;
        }
        // Any later header closes the span, even one of the same name, so keys under a repeated
        // section are not found.
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (name.compare(section, Qt::CaseInsensitive) == 0) {
            span.header = i;
        }
    }
    if (span.header >= 0) {
        span.end = static_cast<int>(lines_.size());
    }
    return span;
}

int ProfileFile::findKey(const SectionSpan& span, const QString& key) const {
    for (int i = span.header + 1; i < span.end; ++i) {
        const QString& text = lines_[i].text;
        if (IsComment(text)) {
            continue;
        }
        const qsizetype eq = text.indexOf(u'=');
        if (eq >= 0 && Trimmed(QStringView(text).left(eq)).compare(key, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    const SectionSpan span = findSection(section);
    if (span.header < 0) {
        return defaultValue;
    }
    const int line = findKey(span, key);
    if (line < 0) {
        return defaultValue;
    }
    const QString& text = lines_[line].text;
    // Only the first '=' splits the line, and trimming comes before unquoting, so blanks inside
    // quotes survive. The line name = "x=1" reads as x=1.
    return Unquoted(Trimmed(QStringView(text).mid(text.indexOf(u'=') + 1)));
}

bool ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    for (const QChar c : value) {
        if (c == u'\r' || c == u'\n' || c == u'\0') {
            return false;
        }
    }
    SectionSpan span = findSection(section);
    if (span.header < 0) {
        // Without this break the new header would be joined to the old last line on saving.
        if (!lines_.empty() && lines_.back().eol.isEmpty()) {
            lines_.back().eol = kCrLf;
        }
        lines_.push_back({u'[' + section + u']', kCrLf});
        lines_.push_back({key + u'=' + value, kCrLf});
        return true;
    }
    const int line = findKey(span, key);
    if (line >= 0) {
        QString& text = lines_[line].text;
        // The key keeps its spelling in the file but loses the blanks around it: "  Width = 5" set
        // to 7 becomes "Width=7". The line's break is not touched.
        text = Trimmed(QStringView(text).left(text.indexOf(u'='))) + u'=' + value;
        return true;
    }
    // Behind the section's last non-blank line, so that blank lines that
    // separate it from the next section stay where they are.
    int at = span.end;
    // With the header at 3, keys at 4 and 5, a blank line at 6 and the next header at 7, the new
    // key goes in at 6. The lower bound puts the first key of an empty section directly below its
    // header.
    while (at > span.header + 1 && Trimmed(lines_[at - 1].text).isEmpty()) {
        --at;
    }
    if (lines_[at - 1].eol.isEmpty()) {
        lines_[at - 1].eol = kCrLf;
    }
    lines_.insert(lines_.begin() + at, Line{key + u'=' + value, kCrLf});
    return true;
}

bool ProfileFile::save() {
    QString text;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.eol;
    }
    QByteArray bytes = text.toUtf8();
    // The mark was cut off before decoding, so it has to be put back here for a file that had one.
    if (utf8Bom_) {
        bytes.prepend("\xEF\xBB\xBF");
    }
    return WriteFileSafely(path_, bytes).status == WriteStatus::Written;
}

} // namespace zw::platform
