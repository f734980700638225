// Random settings files through the program's reader and writer: what was
// read is written and read again unchanged, and every line the program does
// not own stays in the file as it was, in its order.
#include "common/window_limits.h"
#include "platform/profile_file.h"
#include "shell/settings_file.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace zw::shell;
using zw::platform::ProfileFile;

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

// The lines of a file with their breaks (CR LF, LF or a lone CR).
std::vector<QByteArray> Lines(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
            lines.push_back(bytes.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < bytes.size()) {
        lines.push_back(bytes.mid(start));
    }
    return lines;
}

// A line's key as the reader sees it: trimmed of blanks, tabs and 0x1A.
QByteArray Key(const QByteArray& line) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) {
        return {};
    }
    QByteArray key = line.left(eq);
    const auto blank = [](char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A; };
    while (!key.isEmpty() && blank(key.front())) {
        key.remove(0, 1);
    }
    while (!key.isEmpty() && blank(key.back())) {
        key.chop(1);
    }
    return key.toLower();
}

// The keys the program writes, in lower case.
const std::vector<QByteArray>& OwnedKeys(const QString& folder) {
    static const std::vector<QByteArray> keys = [&] {
        const QString path = folder + QStringLiteral("/owned.INI");
        ProfileFile file(path);
        WriteSettings(file, Settings{}, EndPlacement{});
        Check(file.save(), "writing the default settings failed");
        QFile f(path);
        Check(f.open(QIODevice::ReadOnly), "the default settings cannot be read");
        std::vector<QByteArray> found;
        for (const QByteArray& line : Lines(f.readAll())) {
            if (!Key(line).isEmpty()) {
                found.push_back(Key(line));
            }
        }
        return found;
    }();
    return keys;
}

bool Owned(const QByteArray& line, const std::vector<QByteArray>& keys) {
    const QByteArray key = Key(line);
    for (const QByteArray& k : keys) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

// A line without its break.
QByteArray Body(QByteArray line) {
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    return line;
}

bool IsUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    Check(f.open(QIODevice::ReadOnly), "the written file cannot be read");
    return f.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    Check(folder.isValid(), "no temporary folder");
    const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = folder.filePath(QStringLiteral("zettelwerk.INI"));
    {
        QFile f(path);
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        f.write(original);
    }

    Settings first;
    ProfileFile file(path);
    const StartPlacement placed = ReadSettings(file, first, zw::testing::BaseWindowLimits());
    WriteSettings(file, first,
                  EndPlacement{placed.PositionX, placed.PositionY, placed.Breite, placed.Hoehe});
    Check(file.save(), "saving the settings failed");

    Settings second;
    const StartPlacement again =
        ReadSettings(ProfileFile(path), second, zw::testing::BaseWindowLimits());
    Check(second == first, "a setting changed on its way through the file");
    Check(again.Breite == placed.Breite && again.Hoehe == placed.Hoehe &&
              again.PositionX == placed.PositionX && again.PositionY == placed.PositionY,
          "the window's place changed on its way through the file");

    // Lines the program does not own stay byte for byte and in order (the
    // file is rewritten in UTF-8, so only a UTF-8 input keeps its bytes).
    if (IsUtf8(original)) {
        const auto& keys = OwnedKeys(folder.path());
        const std::vector<QByteArray> written = Lines(ReadAll(path));
        std::size_t at = 0;
        for (const QByteArray& line : Lines(original)) {
            if (Owned(line, keys)) {
                continue;
            }
            while (at < written.size() && Body(written[at]) != Body(line)) {
                ++at;
            }
            Check(at < written.size(), "a line the program does not own was lost or changed");
            ++at;
        }
    }
    return 0;
}
