#pragma once

// A font of the system under another family name, for as long as a test
// needs it: the way to have a "Courier New" without installing one.

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QString>

#include <cstdint>

namespace zw::testing {

namespace detail {

inline std::uint16_t Read16(const QByteArray& data, qsizetype at) {
    return std::uint16_t((std::uint8_t(data[at]) << 8) | std::uint8_t(data[at + 1]));
}

inline std::uint32_t Read32(const QByteArray& data, qsizetype at) {
    return (std::uint32_t(Read16(data, at)) << 16) | Read16(data, at + 2);
}

inline void Write16(QByteArray& data, qsizetype at, std::uint16_t value) {
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xFF);
}

} // namespace detail

// The TrueType font in data with every family, full and PostScript name
// record replaced by family (written over the old names, so family must not
// be longer than they are). Empty when data holds no name table or a name
// is too short.
inline QByteArray RenamedTrueType(QByteArray data, const QString& family) {
    using namespace detail;
    if (data.size() < 12) {
        return {};
    }
    const std::uint16_t tables = Read16(data, 4);
    for (std::uint16_t t = 0; t < tables; ++t) {
        const qsizetype record = 12 + 16 * qsizetype(t);
        if (record + 16 > data.size() || data.mid(record, 4) != "name") {
            continue;
        }
        const qsizetype table = Read32(data, record + 8);
        const std::uint16_t count = Read16(data, table + 2);
        const qsizetype strings = table + Read16(data, table + 4);
        for (std::uint16_t n = 0; n < count; ++n) {
            const qsizetype entry = table + 6 + 12 * qsizetype(n);
            const std::uint16_t platform = Read16(data, entry);
            const std::uint16_t nameId = Read16(data, entry + 6);
            if (nameId != 1 && nameId != 4 && nameId != 6 && nameId != 16) {
                continue;
            }
            const QString name = nameId == 6 ? QString(family).remove(QLatin1Char(' ')) : family;
            QByteArray bytes;
            if (platform == 1) {
                bytes = name.toLatin1();
            } else {
                for (QChar c : name) {
                    bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
                }
            }
            const qsizetype length = Read16(data, entry + 8);
            if (bytes.size() > length) {
                return {};
            }
            data.replace(strings + Read16(data, entry + 10), bytes.size(), bytes);
            Write16(data, entry + 8, std::uint16_t(bytes.size()));
        }
        return data;
    }
    return {};
}

// Adds the font file to the program's fonts under family, and takes it away
// again at the end of its life. Works() says whether the system now has it.
class RenamedFont {
  public:
    RenamedFont(const QString& file, const QString& family) : family_(family) {
        QFile font(file);
        if (font.open(QIODevice::ReadOnly)) {
            const QByteArray renamed = RenamedTrueType(font.readAll(), family);
            if (!renamed.isEmpty()) {
                id_ = QFontDatabase::addApplicationFontFromData(renamed);
            }
        }
    }
    ~RenamedFont() {
        if (id_ >= 0) {
            QFontDatabase::removeApplicationFont(id_);
        }
    }
    RenamedFont(const RenamedFont&) = delete;
    RenamedFont& operator=(const RenamedFont&) = delete;

    bool Works() const { return id_ >= 0 && QFontDatabase::families().contains(family_); }

  private:
    QString family_;
    int id_ = -1;
};

} // namespace zw::testing
