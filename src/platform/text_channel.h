#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace zw::platform {

// Plain text onto a printer, as a line printer puts it on paper: one printer
// document from open to close, written piece by piece at the current position.
//
// - The first line starts at the top-left corner of the printable area; each
//   line after endLine starts at its left edge.
// - A piece that does not fit before the right edge of the printable area
//   continues at the left edge of the next printed line, broken at any
//   character (never inside one), and at least one character stands on every
//   printed line, however narrow the paper.
// - A tab moves to the next tab stop, every eight average character widths of
//   the current font from the left edge; a stop beyond the right edge starts
//   the next printed line.
// - A new page begins by itself when the next line would not fit below the
//   last one; no page is begun for nothing but the end of the document.
// - The line height is the largest line spacing of the fonts used on the line.
class TextChannel {
  public:
    // pump, if given, is called after every printed line, so that the window
    // keeps painting during a long document.
    explicit TextChannel(QPrinter& printer, std::function<void()> pump = {});
    // Closes the document if it is still open.
    ~TextChannel();
    TextChannel(const TextChannel&) = delete;
    TextChannel& operator=(const TextChannel&) = delete;

    // Starts the printer document under title (the name the spooler shows).
    // False when the printer refuses it; errorString() then says why.
    bool open(const QString& title);
    bool isOpen() const;

    // The font and colour of what is written from now on; the font's size is
    // in points of the paper.
    void setFont(const QFont& font, const QColor& color = Qt::black);

    // Writes text at the current position; line breaks in it are ordinary
    // characters of no width.
    void write(QStringView text);
    // Ends the current line: the next piece starts at the left edge below.
    void endLine();

    // Ends the document and hands it to the spooler. False when the printer
    // reported an error while printing; errorString() then says why. Closing
    // a channel that is not open does nothing and returns true.
    bool close();
    QString errorString() const;

  private:
    void startLineIfDue();
    void newPrintedLine();
    void writePiece(QStringView piece);

    QPrinter& printer_;
    std::function<void()> pump_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    QColor color_ = Qt::black;
    QString error_;
    double x_ = 0;          // position on the current line, from the left edge
    double top_ = 0;        // top of the current line
    double lineHeight_ = 0; // of the fonts used on the current line so far
    bool pageDue_ = false;  // the next line goes onto a new page
    bool failed_ = false;
};

} // namespace zw::platform
