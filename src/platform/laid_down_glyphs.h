#pragma once

// The program's own glyphs at the sizes the main window shows them at the
// start, drawn by the build (zw_glyph_tool) as the program draws them.

#include <QImage>
#include <QString>

namespace zw::platform {

// The glyph called name drawn side × side pixels large, on the build's static
// pixels (copy it to keep it); null when the build drew it at no such size.
QImage LaidDownGlyph(const QString& name, int side);

} // namespace zw::platform
