// Build tool: reads the program's icon picture and writes the C++ source of
// WindowIcon with its pixels laid down as the picture reader gives them, so
// that the start reads and decodes no picture file (the first one costs a
// search for Qt's picture readers) and the icon stays the same to the bit.
#include <QImage>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << "// Written by the build from the program's icon picture.\n"
           "#include \"shell/window_icon.h\"\n\n"
           "#include <QImage>\n#include <QPixmap>\n\n"
           "namespace zw::shell {\n\nnamespace {\n\n"
           "constexpr int Width = "
        << picture.width() << ";\nconstexpr int Height = " << picture.height()
        << ";\nconstexpr int BytesPerLine = " << picture.bytesPerLine()
        << ";\nconstexpr auto Format = QImage::Format(" << int(picture.format())
        << ");\n\nalignas(8) const uchar Pixels[BytesPerLine * Height] = {\n";
    char byte[8];
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        for (qsizetype x = 0; x < picture.bytesPerLine(); ++x) {
            std::snprintf(byte, sizeof byte, "%u,", unsigned(row[x]));
            out << byte << ((x + 1) % 16 == 0 ? "\n" : " ");
        }
    }
    out << "};\n\n} // namespace\n\n"
           "QIcon WindowIcon() {\n"
           "    return QIcon(QPixmap::fromImage(QImage(Pixels, Width, Height, BytesPerLine, "
           "Format)));\n"
           "}\n\n} // namespace zw::shell\n";
    out.close();
    return out ? 0 : 1;
}
