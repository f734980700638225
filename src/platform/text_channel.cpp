/*
 * Lays text out on printer pages and keeps the position on the paper itself, in x_, top_ and
 * lineHeight_. write() splits its text at tabs, writePiece() breaks what lies between them to the
 * width, and both end a line through newPrintedLine(). That one only notes that a page is due;
 * startLineIfDue() begins the page once something is to go onto it. Text written while no document
 * is open is dropped, and a page that fails is remembered until close() reports it.
 */
#include "platform/text_channel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zw::platform {

namespace {

// Where each character of text begins, and its end: a character outside the
// basic plane takes two places and is never split.
std::vector<qsizetype> CharacterStarts(QStringView text) {
    // One entry more than there are characters, so starts[n] is the length of the first n
    // characters in UTF-16 units: a letter followed by a surrogate pair gives 0, 1, 3.
    std::vector<qsizetype> starts;
    starts.reserve(std::size_t(text.size()) + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            starts.push_back(i);
        }
    }
    starts.push_back(text.size());
    return starts;
}

QString Describe(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

} // namespace

// The printer is kept by reference and must outlive the channel, whose destructor may still end
// the document on it.
TextChannel::TextChannel(QPrinter& printer, std::function<void()> pump)
    : printer_(printer), pump_(std::move(pump)) {}

TextChannel::~TextChannel() {
    close();
}

bool TextChannel::open(const QString& title) {
    // A document still open is ended first; an error from that is cleared by the next line.
    close();
    error_.clear();
    failed_ = false;
    printer_.setDocName(title);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        painter_.reset();
        error_ = QStringLiteral("Der Drucker \"%1\" hat das Dokument nicht angenommen.")
                     .arg(Describe(printer_));
        return false;
    }
    // A new painter knows nothing of a setFont() made before open(), so font and colour are handed
    // to it here.
    painter_->setFont(font_);
    painter_->setPen(color_);
    x_ = 0;
    top_ = 0;
    lineHeight_ = 0;
    pageDue_ = false;
    return true;
}

bool TextChannel::isOpen() const {
    return painter_ != nullptr;
}

void TextChannel::setFont(const QFont& font, const QColor& color) {
    font_ = font;
    color_ = color;
    if (painter_) {
        painter_->setFont(font_);
        painter_->setPen(color_);
    }
}

void TextChannel::write(QStringView text) {
    if (!painter_) {
        return;
    }
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    // At least 1, as the position is divided by it below.
    const double tabWidth = std::max(1.0, 8 * metrics.averageCharWidth());
    qsizetype from = 0;
    // With "<=", a text that ends in a tab takes one more round, with an empty piece, and leaves
    // by the break.
    while (from <= text.size()) {
        qsizetype tab = text.indexOf(u'\t', from);
        if (tab < 0) {
            tab = text.size();
        }
        writePiece(text.mid(from, tab - from));
        if (tab == text.size()) {
            break;
        }
        // A tab can be the first thing on a line, so it too begins a due page and counts towards
        // the line's height.
        startLineIfDue();
        lineHeight_ = std::max(lineHeight_, metrics.lineSpacing());
        // The next stop strictly to the right: with stops every 40, both 50 and 40 lead to 80. The
        // small addend makes a position that rounding left just short of 40 count as 40, not move
        // by a hair.
        const double stop = (std::floor(x_ / tabWidth + 1e-9) + 1) * tabWidth;
        if (stop > printer_.width()) {
            newPrintedLine();
        } else {
            x_ = stop;
        }
        from = tab + 1;
    }
}

void TextChannel::writePiece(QStringView piece) {
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    const double width = printer_.width();
    while (!piece.isEmpty()) {
        startLineIfDue();
        lineHeight_ = std::max(lineHeight_, metrics.lineSpacing());
        // The most characters that fit before the right edge.
        const std::vector<qsizetype> starts = CharacterStarts(piece);
        const auto fits = [&](std::size_t count) {
            return x_ + metrics.horizontalAdvance(piece.left(starts[count]).toString()) <=
                   width + 1e-6;
        };
        // Binary search for the largest count that fits, taking the width to grow with the count.
        // The middle is rounded up so that low = middle makes progress: from 3 and 4 it tries 4,
        // where rounding down would try 3 for ever.
        std::size_t low = 0;
        std::size_t high = starts.size() - 1;
        while (low < high) {
            const std::size_t middle = (low + high + 1) / 2;
            if (fits(middle)) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        if (low == 0) {
            // Not one character fits behind what is on the line, so the piece is tried again from
            // the left edge; x_ is then 0 and this branch cannot repeat.
            if (x_ > 0) {
                newPrintedLine();
                continue;
            }
            low = 1; // paper narrower than one character
        }
        const QString part = piece.left(starts[low]).toString();
        // drawText() takes the baseline, so the ascent is added; fonts of different size on one
        // line share their top, not their baseline.
        painter_->drawText(QPointF(x_, top_ + metrics.ascent()), part);
        x_ += metrics.horizontalAdvance(part);
        piece = piece.mid(starts[low]);
        // Text that exactly fills the line leaves the position at its end; a new line here would
        // make the following endLine() print an empty one.
        if (!piece.isEmpty()) {
            newPrintedLine();
        }
    }
}

void TextChannel::endLine() {
    if (!painter_) {
        return;
    }
    // An empty line takes its place on the new page too, with the height of the current font.
    startLineIfDue();
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    lineHeight_ = std::max(lineHeight_, metrics.lineSpacing());
    newPrintedLine();
    if (pump_) {
        pump_();
    }
}

void TextChannel::newPrintedLine() {
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    top_ += lineHeight_;
    x_ = 0;
    lineHeight_ = 0;
    // Judged by the font set now. With a spacing of 15 on a height of 800, a line at 780 still
    // fits, and one at 795 makes a page due.
    if (top_ + metrics.lineSpacing() > printer_.height()) {
        pageDue_ = true;
    }
}

void TextChannel::startLineIfDue() {
    if (!pageDue_) {
        return;
    }
    pageDue_ = false;
    top_ = 0;
    if (!printer_.newPage()) {
        failed_ = true;
    }
}

bool TextChannel::close() {
    if (!painter_) {
        return true;
    }
    const bool ended = painter_->end();
    // Gone before the result is judged: after a failure the channel is closed as well, and a
    // second close() returns true.
    painter_.reset();
    if (!ended || failed_ || printer_.printerState() == QPrinter::Error) {
        error_ = QStringLiteral("Beim Drucken auf \"%1\" ist ein Fehler aufgetreten.")
                     .arg(Describe(printer_));
        return false;
    }
    return true;
}

QString TextChannel::errorString() const {
    return error_;
}

} // namespace zw::platform
