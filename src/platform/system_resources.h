#pragma once

#include <QString>

#include <optional>

namespace zw::platform {

// The free system resources in percent (0 to 100): the memory the system can
// still give to programs (MemAvailable) of all its memory (MemTotal), as
// /proc/meminfo reports them; none when it cannot be read.
std::optional<int> FreeSystemResources();

// The same from the text of a meminfo file.
std::optional<int> FreeMemoryPercent(const QString& meminfo);

} // namespace zw::platform
