#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zw::platform {

// A settings file in the classic initialisation-file format ("[Section]"
// lines and "key=value" lines), read and written with the rules of the
// Windows profile functions:
// - lines end in CR LF, LF or a lone CR; a last line without a break counts;
// - blanks and tabs (0x09-0x0D, 0x1A, space) are trimmed at both ends of keys
//   and values, and one enclosing pair of matching double or single quotes is
//   removed from a value of at least two characters;
// - section and key names match regardless of case; the first of duplicate
//   sections and of duplicate keys wins;
// - a line that starts with ';' is a comment, and a line without '=' is no key.
// The file is read once, in UTF-8 or, when it is not valid UTF-8, in the
// Windows code page. Writing changes only the lines of the keys written
// (existing keys in place, new keys at the end of their section, new
// sections at the end of the file) and keeps every other line as it was;
// Save() writes the whole file at once, in UTF-8, or leaves the old one intact.
class ProfileFile {
  public:
    // Reads the file at path; a missing or unreadable file reads as empty.
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    // The value of key in section, or defaultValue when there is none.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;

    // Sets key in section to value, exactly as given. A value holding CR, LF
    // or NUL would break the file's lines into keys of their own: it is
    // refused, the key keeps its old value, and the result is false.
    bool writeString(const QString& section, const QString& key, const QString& value);

    // Writes the whole file through a temporary file that replaces the old one
    // only when every byte was written. Returns false on any failure.
    bool save();

  private:
    struct Line {
        QString text;
        QString eol; // "\r\n", "\n", "\r" or empty for a last line without a break
    };
    // Where a section's lines lie: its header line, and the line behind its
    // last line.
    struct SectionSpan {
        int header = -1;
        int end = -1;
    };

    SectionSpan findSection(const QString& section) const;
    int findKey(const SectionSpan& span, const QString& key) const;

    QString path_;
    std::vector<Line> lines_;
    bool utf8Bom_ = false;
};

// The blank set of the profile functions trimmed from keys and values.
bool IsProfileBlank(QChar c);

} // namespace zw::platform
