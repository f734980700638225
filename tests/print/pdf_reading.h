#pragma once

// What a printed PDF holds, read back with the tools of poppler-utils.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zw::testing {

// The output of a tool run on file; a failure of the tool fails the test.
inline QString RunPdfTool(const QString& tool, QStringList arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Where the characters of a monospaced font stand on a page: the left edge
// of the printable area and the width of one character, both in points.
struct CharacterGrid {
    double left = 0;
    double advance = 1;
};

// The printed lines of each page that hold text, in order, each rebuilt from
// the positions of its words (pdftotext -bbox) on grid: a word stands in the
// column its left edge falls on, blanks fill the columns before it. So every
// blank the printer put in front of or between words counts, as it would on
// paper.
inline std::vector<QStringList> PdfPages(const QString& file, const CharacterGrid& grid) {
    const QString xhtml = RunPdfTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    std::vector<QStringList> pages;
    // Per page: the words of each line by their height on the page.
    std::vector<std::pair<double, std::vector<std::pair<double, QString>>>> lines;
    const auto endPage = [&] {
        std::sort(lines.begin(), lines.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList page;
        for (auto& [y, words] : lines) {
            std::sort(words.begin(), words.end());
            QString line;
            for (const auto& [x, word] : words) {
                const auto column = qsizetype(std::lround((x - grid.left) / grid.advance));
                line += QString(std::max<qsizetype>(column - line.size(), line.isEmpty() ? 0 : 1),
                                QLatin1Char(' '));
                line += word;
            }
            page << line;
        }
        pages.push_back(page);
        lines.clear();
    };
    QXmlStreamReader reader(xhtml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QStringLiteral("page")) {
            endPage();
        } else if (reader.isStartElement() && reader.name() == QStringLiteral("word")) {
            const double x = reader.attributes().value(QStringLiteral("xMin")).toDouble();
            const double y = reader.attributes().value(QStringLiteral("yMin")).toDouble();
            const QString word = reader.readElementText();
            auto line = std::find_if(lines.begin(), lines.end(),
                                     [y](const auto& l) { return std::abs(l.first - y) < 0.5; });
            if (line == lines.end()) {
                lines.push_back({y, {}});
                line = lines.end() - 1;
            }
            line->second.push_back({x, word});
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return pages;
}

// Every page's printed lines one after the other.
inline QStringList PdfTextLines(const QString& file, const CharacterGrid& grid) {
    QStringList all;
    for (const QStringList& page : PdfPages(file, grid)) {
        all += page;
    }
    return all;
}

inline int PdfPageCount(const QString& file) {
    const QString info = RunPdfTool(QStringLiteral("pdfinfo"), {file});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            return line.mid(6).trimmed().toInt();
        }
    }
    ADD_FAILURE() << "pdfinfo names no page count for " << file.toStdString();
    return 0;
}

// The names of the fonts the PDF uses, as pdffonts lists them.
inline QStringList PdfFontNames(const QString& file) {
    const QStringList lines =
        RunPdfTool(QStringLiteral("pdffonts"), {file}).split(QLatin1Char('\n'));
    QStringList names;
    // Two heading lines, then one font per line, its name first.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names;
}

} // namespace zw::testing
