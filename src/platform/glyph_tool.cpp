// Build tool: draws the program's glyphs at the sizes the main window shows
// them at the start and writes the C++ source of LaidDownGlyph with their
// pixels, so that the start and the window's first painting read no picture
// and draw nothing. Each is drawn as DrawnGlyph draws it (form_builder.cpp),
// so that it stays the same to the bit.
// Usage: zw_glyph_tool OUTPUT.cpp NAME:SIDE=PICTURE.svg ...
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp NAME:SIDE=PICTURE.svg ...\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// Written by the build from the program's glyph pictures.\n"
           "#include \"platform/laid_down_glyphs.h\"\n\n"
           "#include <QString>\n\n"
           "namespace zw::platform {\n\nnamespace {\n\n";
    QStringList names;
    QList<int> sides;
    for (int i = 2; i < argc; ++i) {
        const QString drawingArgument = QString::fromLocal8Bit(argv[i]);
        const qsizetype colon = drawingArgument.indexOf(QLatin1Char(':'));
        const qsizetype equals = drawingArgument.indexOf(QLatin1Char('='));
        bool sideRead = false;
        const int side = colon > 0 && equals > colon
                             ? drawingArgument.mid(colon + 1, equals - colon - 1).toInt(&sideRead)
                             : 0;
        QSvgRenderer drawing(equals > 0 ? drawingArgument.mid(equals + 1) : QString());
        if (!sideRead || side <= 0 || !drawing.isValid()) {
            std::fprintf(stderr, "%s: cannot draw %s\n", argv[0], argv[i]);
            return 1;
        }
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            drawing.render(&painter);
        }
        out << "alignas(8) const uchar Pixels" << names.size() << "[] = {\n";
        char byte[8];
        for (int y = 0; y < side; ++y) {
            const uchar* row = picture.constScanLine(y);
            for (qsizetype x = 0; x < picture.bytesPerLine(); ++x) {
                std::snprintf(byte, sizeof byte, "%u,", unsigned(row[x]));
                out << byte << ((x + 1) % 16 == 0 ? "\n" : " ");
            }
        }
        out << "};\n\n";
        names.append(drawingArgument.left(colon));
        sides.append(side);
    }
    out << "struct Drawn {\n    const char* name;\n    int side;\n    const uchar* pixels;\n};\n\n"
           "const Drawn Glyphs[] = {\n";
    for (qsizetype i = 0; i < names.size(); ++i) {
        out << "    {\"" << names[i].toStdString() << "\", " << sides[i] << ", Pixels" << i
            << "},\n";
    }
    out << "};\n\n} // namespace\n\n"
           "QImage LaidDownGlyph(const QString& name, int side) {\n"
           "    for (const Drawn& glyph : Glyphs) {\n"
           "        if (glyph.side == side && name == QLatin1String(glyph.name)) {\n"
           "            return QImage(glyph.pixels, side, side, side * 4,\n"
           "                          QImage::Format_ARGB32_Premultiplied);\n"
           "        }\n"
           "    }\n"
           "    return {};\n"
           "}\n\n} // namespace zw::platform\n";
    out.close();
    return out ? 0 : 1;
}
