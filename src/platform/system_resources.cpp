/*
 * Reduces two lines of the kernel's memory report to one whole percentage. The file is read in one
 * step and its text worked on in another; an absent, malformed or unreadable value ends as an
 * empty result, not as a number.
 */
#include "platform/system_resources.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

namespace zw::platform {

namespace {

// The number in kB behind key, e.g. "MemTotal:       16318004 kB".
std::optional<qint64> Field(const QString& meminfo, QLatin1StringView key) {
    for (const QString& line : meminfo.split(QLatin1Char('\n'))) {
        // The colon must follow key at once, so a longer name that merely begins with key is
        // passed over.
        if (!line.startsWith(key) || line.size() <= key.size() ||
            line.at(key.size()) != QLatin1Char(':')) {
            continue;
        }
        const QStringList parts =
            line.mid(key.size() + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = false;
        const qint64 value = parts.isEmpty() ? 0 : parts.first().toLongLong(&ok);
        if (ok && value >= 0) {
            return value;
        }
        // The first line that carries key decides: a bad number there ends the search.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> FreeMemoryPercent(const QString& meminfo) {
    const auto total = Field(meminfo, QLatin1StringView("MemTotal"));
    const auto available = Field(meminfo, QLatin1StringView("MemAvailable"));
    if (!total || !available || *total <= 0) {
        return std::nullopt;
    }
    // Capped at the total, so the result cannot pass 100. Multiplied before the whole-number
    // division, which would otherwise give 0 for anything below the total: 4000000 of 16000000
    // gives 25.
    return int(std::min<qint64>(*available, *total) * 100 / *total);
}

std::optional<int> FreeSystemResources() {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // The file reports no size; it is read to its end.
    return FreeMemoryPercent(QString::fromLatin1(file.readAll()));
}

} // namespace zw::platform
