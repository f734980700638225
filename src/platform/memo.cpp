#include "platform/memo.h"

#include "platform/application.h"
#include "platform/line_breaks.h"
#include "platform/steady_scroll_bar.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace zw::platform {

namespace {

QString Normalized(QString text) {
    return WithDocumentBreaks(std::move(text));
}

int ModelLength(QStringView raw) {
    return int(TextLength(raw));
}

// The document's text as raw_ holds it: every break of a line or block is
// '\n', one for one, so that positions stay as the document counts them.
QString FromDocument(QString text) {
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\r')) {
            c = QLatin1Char('\n');
        }
    }
    return text;
}

// Whether the document holds text, written into it, as it is (breaks as '\n'
// taken as the document's own): it takes the frame marks U+FDD0 and U+FDD1
// for block ends, every other character it keeps.
bool DocumentKeeps(QStringView text) {
    // Gone through whole and without branches, which the compiler does many
    // characters at a time: the marks are rare.
    const char16_t* const p = text.utf16();
    int marks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        marks |= int((p[i] & 0xFFFE) == 0xFDD0);
    }
    return marks == 0;
}

// A line longer than Memo::LongLine is shown in pieces of about this many
// characters, each a block of the document of its own: the document lays out
// a whole block again on every change, and one of 65 525 characters would
// take several frames per key. Pieces longer than twice this are split, and
// one shorter than an eighth of it joins its neighbour.
constexpr int Piece = 1024;

// Where a piece of raw that starts at from ends, raw having more than Piece
// characters beyond from: behind a space (where a row would break too), or
// between two characters that stand apart when there is no space near.
int PieceEnd(QStringView raw, int from) {
    const int ideal = from + Piece;
    for (int i = ideal; i > from + Piece / 2; --i) {
        if (raw[i - 1].isSpace()) {
            return i;
        }
    }
    int i = ideal;
    while (i > from + 1 && (raw[i].isLowSurrogate() || raw[i].isMark())) {
        --i;
    }
    return i;
}

// The field's document layout keeps the glyphs of every line it lays out.
// The plain layout throws them away once it has measured a line, and
// painting the line shapes its text a second time: for a new text in view,
// that was about a third of its painting.
class GlyphKeepingLayout : public QPlainTextDocumentLayout {
  public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        // Every layout of a line but a typed change within it is asked for
        // here first; the line keeps the setting after that.
        if (block.isValid() && block.layout()->lineCount() == 0) {
            block.layout()->setCacheEnabled(true);
        }
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }
};

} // namespace

Memo::Difference Memo::Compare(const QString& before, const QString& after) {
    const int shorter = std::min(before.size(), after.size());
    int prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) {
        ++prefix;
    }
    int suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    return {prefix, int(before.size()) - prefix - suffix, int(after.size()) - prefix - suffix};
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    auto* shown = new QTextDocument(this);
    shown->setDocumentLayout(new GlyphKeepingLayout(shown));
    setDocument(shown);
    // The field keeps its own single-level undo; the document's would be a
    // second, deeper one.
    setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, &Memo::OnContentsChange);
    // Bars that SetText can hold: emptying the field sends their ranges to
    // nothing and back, and both bars would be painted again though they end
    // as they were.
    SteadyScrollBar::Install(this);
}

QString Memo::Text() const {
    return WithCrLf(raw_);
}

std::u32string Memo::CodePoints() const {
    return CodePointsWithCrLf(raw_);
}

void Memo::SetText(const QString& text) {
    const QString normalized = Normalized(text);
    const ScrollBarHold bars(horizontalScrollBar(), verticalScrollBar());
    internal_ = true;
    // Emptied first: the view goes to the top while there is nothing to lay
    // out, and only the new text is laid out, in its display.
    setPlainText(QString());
    const bool longLines = HasLongLine(normalized);
    const bool plain = CanLayOutPlainly(normalized);
    needsShaping_ = false;
    if (longLines != longLines_ || plain != plainLayout_) {
        longLines_ = longLines;
        plainLayout_ = plain;
        ApplyDisplay();
    }
    softs_.clear();
    std::vector<int> softs;
    const QString shown = longLines_ ? WithSoftBreaks(normalized, softs) : normalized;
    if (!shown.isEmpty()) {
        // Written as one edit into the empty document, with the field's
        // caret let go meanwhile (as setting the text whole lets it go).
        // Setting the text whole would lay out lines before the document
        // knows its new lines, throw that away and lay them out again; a
        // caret carried along to the end would have every line from the top
        // down to it laid out only to repaint where it stood.
        setTextCursor(QTextCursor());
        QTextCursor insertion(document());
        insertion.beginEditBlock();
        insertion.insertText(shown);
        insertion.endEditBlock();
        setTextCursor(QTextCursor(document()));
        document()->setModified(false);
    }
    softs_ = std::move(softs);
    internal_ = false;
    // Read back only where the document may have made something else of it.
    SetRaw(DocumentKeeps(normalized) ? normalized
                                     : WithoutSoftBreaks(FromDocument(document()->toRawText())));
    canUndo_ = false;
    lastEdit_ = EditKind::None;
    emit Change();
}

int Memo::Length() const {
    return length_;
}

void Memo::SetRaw(QString raw) {
    raw_ = std::move(raw);
    length_ = ModelLength(raw_);
}

QString Memo::ShownText(int from, int to) const {
    QString shown;
    int at = RawPosition(from);
    const auto first = std::lower_bound(softs_.begin(), softs_.end(), from);
    for (auto soft = first; soft != softs_.end() && *soft < to; ++soft) {
        const int softRaw = *soft - int(soft - softs_.begin());
        shown += QStringView(raw_).mid(at, softRaw - at);
        shown += QLatin1Char('\n');
        at = softRaw;
    }
    shown += QStringView(raw_).mid(at, RawPosition(to) - at);
    return shown;
}

int Memo::RawPosition(int docPosition) const {
    return docPosition -
           int(std::lower_bound(softs_.begin(), softs_.end(), docPosition) - softs_.begin());
}

int Memo::DocumentPosition(int rawPosition, bool afterSoftBreak) const {
    // The soft breaks' places in raw_ ascend as their positions do.
    int low = 0;
    int high = int(softs_.size());
    while (low < high) {
        const int middle = (low + high) / 2;
        const int softRaw = softs_[middle] - middle;
        if (softRaw < rawPosition || (afterSoftBreak && softRaw == rawPosition)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return rawPosition + low;
}

bool Memo::IsSoftBreak(int docPosition) const {
    return std::binary_search(softs_.begin(), softs_.end(), docPosition);
}

QString Memo::WithSoftBreaks(const QString& raw, std::vector<int>& softs) {
    QString shown;
    shown.reserve(raw.size() + raw.size() / Piece);
    softs.clear();
    int lineStart = 0;
    while (lineStart <= raw.size()) {
        int lineEnd = int(raw.indexOf(QLatin1Char('\n'), lineStart));
        if (lineEnd < 0) {
            lineEnd = int(raw.size());
        }
        int at = lineStart;
        if (lineEnd - lineStart > LongLine) {
            while (lineEnd - at > 2 * Piece) {
                const int end = PieceEnd(raw, at);
                shown += QStringView(raw).mid(at, end - at);
                softs.push_back(int(shown.size()));
                shown += QLatin1Char('\n');
                at = end;
            }
        }
        shown += QStringView(raw).mid(at, lineEnd - at);
        if (lineEnd < raw.size()) {
            shown += QLatin1Char('\n');
        }
        lineStart = lineEnd + 1;
    }
    return shown;
}

QString Memo::WithoutSoftBreaks(QString shown) const {
    for (auto soft = softs_.rbegin(); soft != softs_.rend(); ++soft) {
        shown.remove(*soft, 1);
    }
    return shown;
}

void Memo::FitPieces() {
    // The soft breaks as places in raw_, as they are and as they should be:
    // those that stand are kept, so that the rows of the rest stay put.
    std::vector<int> current(softs_.size());
    for (std::size_t i = 0; i < softs_.size(); ++i) {
        current[i] = softs_[i] - int(i);
    }
    std::vector<int> wanted;
    std::size_t next = 0;
    int lineStart = 0;
    while (lineStart <= raw_.size()) {
        int lineEnd = int(raw_.indexOf(QLatin1Char('\n'), lineStart));
        if (lineEnd < 0) {
            lineEnd = int(raw_.size());
        }
        const std::size_t lineFirst = wanted.size();
        int at = lineStart;
        const auto take = [&](int end) {
            while (end - at > 2 * Piece) {
                at = PieceEnd(raw_, at);
                wanted.push_back(at);
            }
        };
        const bool longLine = lineEnd - lineStart > LongLine;
        for (; next < current.size() && current[next] <= lineEnd; ++next) {
            const int soft = current[next];
            if (!longLine || soft - at < Piece / 8 || soft >= lineEnd) {
                continue; // an empty or tiny piece joins the next one
            }
            take(soft);
            wanted.push_back(soft);
            at = soft;
        }
        if (longLine) {
            take(lineEnd);
            if (lineEnd - at < Piece / 8 && wanted.size() > lineFirst) {
                wanted.pop_back(); // the tiny last piece joins the one before
            }
        }
        lineStart = lineEnd + 1;
    }
    if (wanted == current) {
        return;
    }
    // Edited from the end, so that the positions before each edit stay.
    const bool modified = document()->isModified();
    adjusting_ = true;
    QTextCursor edit(document());
    edit.beginEditBlock();
    std::size_t w = wanted.size();
    std::size_t c = current.size();
    while (w > 0 || c > 0) {
        if (w > 0 && c > 0 && wanted[w - 1] == current[c - 1]) {
            --w;
            --c;
        } else if (c > 0 && (w == 0 || current[c - 1] > wanted[w - 1])) {
            --c;
            edit.setPosition(current[c] + int(c)); // the soft break itself
            edit.deleteChar();
        } else {
            --w;
            // Behind the soft breaks before it, which are not edited yet.
            const int before =
                int(std::lower_bound(current.begin(), current.begin() + c, wanted[w]) -
                    current.begin());
            edit.setPosition(wanted[w] + before);
            edit.insertBlock();
        }
    }
    edit.endEditBlock();
    adjusting_ = false;
    document()->setModified(modified);
    softs_.resize(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        softs_[i] = wanted[i] + int(i);
    }
}

int Memo::ToModel(int docPosition) const {
    return ModelLength(QStringView(raw_).left(RawPosition(docPosition)));
}

int Memo::ToDocument(int modelPosition) const {
    int counted = 0;
    int i = 0;
    // Whole blocks first, counted without branches, as long as the position
    // lies beyond them; a block never ends between the halves of a pair.
    constexpr int Block = 256;
    const char16_t* const text = reinterpret_cast<const char16_t*>(raw_.utf16());
    const int size = int(raw_.size());
    while (i + Block < size) {
        int end = i + Block;
        if (QChar::isHighSurrogate(text[end - 1]) && QChar::isLowSurrogate(text[end])) {
            --end;
        }
        int blockWidth = end - i;
        for (int j = i + 1; j < end; ++j) {
            blockWidth += int(text[j] == u'\n') - (int(QChar::isLowSurrogate(text[j])) &
                                                   int(QChar::isHighSurrogate(text[j - 1])));
        }
        blockWidth += int(text[i] == u'\n');
        if (counted + blockWidth > modelPosition) {
            break;
        }
        counted += blockWidth;
        i = end;
    }
    while (i < raw_.size()) {
        const int width = raw_[i] == QLatin1Char('\n') ? 2 : 1;
        if (counted + width > modelPosition) {
            break;
        }
        counted += width;
        const bool pair =
            raw_[i].isHighSurrogate() && i + 1 < raw_.size() && raw_[i + 1].isLowSurrogate();
        i += pair ? 2 : 1;
    }
    return DocumentPosition(i);
}

int Memo::SelStart() const {
    return ToModel(textCursor().selectionStart());
}

int Memo::SelLength() const {
    const QTextCursor cursor = textCursor();
    const int from = RawPosition(cursor.selectionStart());
    return ModelLength(QStringView(raw_).mid(from, RawPosition(cursor.selectionEnd()) - from));
}

void Memo::SetSel(int start, int length) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(ToDocument(start));
    if (length > 0) {
        cursor.setPosition(ToDocument(start + length), QTextCursor::KeepAnchor);
    }
    MoveViewTowards(cursor.position());
    setTextCursor(cursor);
    lastEdit_ = EditKind::None;
}

void Memo::MoveViewTowards(int docPosition) {
    // A caret far below the view: bringing it into view, the field lays out
    // every line from the view's top down to it only to learn that it lies
    // below, and then scrolls until the caret's line is the view's last one.
    // The view moves first, without any further layout, to the lines a
    // screen above the caret; the caret is still below it, so the field's own
    // scrolling ends where it would have, having laid out only what it
    // shows. The lines above the caret are measured, not counted: a wrapped
    // line, or a piece of a long one, fills several rows.
    const QTextBlock target = document()->findBlock(docPosition);
    const QTextBlock top = firstVisibleBlock();
    if (!target.isValid() || !top.isValid() || target.blockNumber() <= top.blockNumber()) {
        return;
    }
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const qreal screen = viewport()->height() + fontMetrics().lineSpacing();
    qreal above = 0;
    QTextBlock block = target;
    while (above < screen) {
        block = block.previous();
        if (!block.isValid() || block.blockNumber() <= top.blockNumber() + 1) {
            return; // within about a screen of the view: the field's own way costs no more
        }
        above += layout->blockBoundingRect(block).height();
    }
    // Without updates the view takes its new top without measuring the
    // lines in between; enabling them again repaints it all.
    viewport()->setUpdatesEnabled(false);
    verticalScrollBar()->setValue(block.firstLineNumber());
    viewport()->setUpdatesEnabled(true);
}

void Memo::SetSelKeepingView(int start, int length) {
    const int horizontal = horizontalScrollBar()->value();
    const int vertical = verticalScrollBar()->value();
    SetSel(start, length);
    horizontalScrollBar()->setValue(horizontal);
    verticalScrollBar()->setValue(vertical);
}

QString Memo::SelText() const {
    const QTextCursor cursor = textCursor();
    const int from = RawPosition(cursor.selectionStart());
    return WithCrLf(raw_.mid(from, RawPosition(cursor.selectionEnd()) - from));
}

QMimeData* Memo::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    const auto soft = std::lower_bound(softs_.begin(), softs_.end(), cursor.selectionStart());
    if (soft == softs_.end() || *soft >= cursor.selectionEnd()) {
        return QPlainTextEdit::createMimeDataFromSelection();
    }
    // The document would break the line where it is only shown broken.
    auto* data = new QMimeData;
    const int from = RawPosition(cursor.selectionStart());
    data->setText(raw_.mid(from, RawPosition(cursor.selectionEnd()) - from));
    return data;
}

bool Memo::ReplaceSel(const QString& text) {
    const QString inserted = Normalized(text);
    if (Length() - SelLength() + ModelLength(inserted) > MaxLength) {
        QApplication::beep();
        return false;
    }
    QTextCursor cursor = textCursor();
    ownEdit_ = true;
    cursor.insertText(inserted);
    ownEdit_ = false;
    setTextCursor(cursor);
    canUndo_ = false;
    lastEdit_ = EditKind::None;
    FitDisplayToLines();
    ensureCursorVisible();
    emit Change();
    return true;
}

void Memo::SetWordWrap(bool on) {
    wordWrap_ = on;
    ApplyDisplay();
}

bool Memo::HasLongLine(QStringView raw) {
    qsizetype lineStart = 0;
    while (lineStart + LongLine < raw.size()) {
        const qsizetype lineEnd = raw.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0) {
            return true;
        }
        if (lineEnd - lineStart > LongLine) {
            return true;
        }
        lineStart = lineEnd + 1;
    }
    return false;
}

bool Memo::LaidOutPlainly() const {
    return (document()->defaultFont().styleStrategy() & QFont::PreferNoShaping) != 0;
}

bool Memo::CanLayOutPlainly(QStringView text) {
    if (text.size() < PlainFrom) {
        return false;
    }
    if (!plainFont_) {
        plainFont_.emplace(font());
    }
    return plainFont_->Covers(text);
}

void Memo::FitDisplayToLines() {
    if (needsShaping_) {
        // Shown unshaped, the new characters could stand wrong or apart.
        needsShaping_ = false;
        plainLayout_ = false;
        ApplyDisplay();
    }
    if (HasLongLine(raw_) != longLines_) {
        longLines_ = !longLines_;
        ApplyDisplay();
        FitPieces();
        ensureCursorVisible();
    } else if (longLines_) {
        FitPieces();
    }
}

void Memo::ApplyDisplay() {
    QFont shown = font();
    if (longLines_ || plainLayout_) {
        shown.setStyleStrategy(
            QFont::StyleStrategy(shown.styleStrategy() | QFont::PreferNoShaping));
    }
    const bool wasInternal = internal_;
    internal_ = true;
    if (document()->defaultFont() != shown) {
        document()->setDefaultFont(shown);
    }
    setLineWrapMode(wordWrap_ || longLines_ ? WidgetWidth : NoWrap);
    internal_ = wasInternal;
}

void Memo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        plainFont_.reset();
        plainLayout_ = CanLayOutPlainly(raw_);
        needsShaping_ = false;
        if (longLines_ || plainLayout_) {
            ApplyDisplay(); // the field gave the document its plain font
        }
    }
}

QStringList Memo::Lines() const {
    QStringList lines;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!wordWrap_ || !layout) {
            if (!lines.isEmpty() && IsSoftBreak(block.position() - 1)) {
                lines.last() += text; // a piece of a long line
            } else {
                lines << text;
            }
            continue;
        }
        layout->ensureBlockLayout(block);
        const QTextLayout* blockLayout = block.layout();
        if (blockLayout->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    // As in a simple edit control, an empty last line is no line.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

void Memo::Undo() {
    if (!canUndo_) {
        return;
    }
    const QString current = raw_;
    const Difference d = Compare(current, undoRaw_);
    // Shown anew as a whole: followed, the old text's soft breaks could pass
    // for the line breaks that come back in their places.
    std::vector<int> softs;
    const QString shown = HasLongLine(undoRaw_) ? WithSoftBreaks(undoRaw_, softs) : undoRaw_;
    internal_ = true;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(shown);
    internal_ = false;
    softs_ = std::move(softs);
    SetRaw(WithoutSoftBreaks(FromDocument(document()->toRawText())));
    needsShaping_ = plainLayout_ && !plainFont_->Covers(raw_);
    undoRaw_ = current;
    lastEdit_ = EditKind::None;
    // The caret stands behind what came back.
    QTextCursor caret = textCursor();
    caret.setPosition(DocumentPosition(std::min<int>(d.prefix + d.added, raw_.size())));
    setTextCursor(caret);
    FitDisplayToLines();
    if (raw_ != current) {
        emit Change();
    }
}

bool Memo::Modified() const {
    return document()->isModified();
}
void Memo::SetModified(bool modified) {
    document()->setModified(modified);
}

std::optional<Memo::Difference> Memo::FollowDocument(int position, int removed, int added) {
    const int oldSize = DocumentPosition(int(raw_.size()));
    const int newSize = document()->characterCount() - 1;
    // A report may count the document's closing paragraph end, or cover more
    // than changed; what cannot be so is compared as a whole.
    removed = std::min(removed, oldSize - position);
    added = std::min(added, newSize - position);
    if (position < 0 || removed < 0 || added < 0 || oldSize - removed + added != newSize) {
        position = 0;
        removed = oldSize;
        added = newSize;
    }
    QTextCursor range(document());
    range.setPosition(position);
    range.setPosition(position + added, QTextCursor::KeepAnchor);
    const Difference d =
        Compare(ShownText(position, position + removed), FromDocument(range.selectedText()));
    if (d.removed == 0 && d.added == 0) {
        return std::nullopt;
    }
    const int from = RawPosition(position + d.prefix);
    const int to = RawPosition(position + d.prefix + d.removed);
    range.setPosition(position + d.prefix);
    range.setPosition(position + d.prefix + d.added, QTextCursor::KeepAnchor);
    const QString inserted = FromDocument(range.selectedText());
    // The soft breaks in what went are gone; those behind it move.
    const auto first = std::lower_bound(softs_.begin(), softs_.end(), position + d.prefix);
    const auto last = std::lower_bound(first, softs_.end(), position + d.prefix + d.removed);
    for (auto soft = last; soft != softs_.end(); ++soft) {
        *soft += d.added - d.removed;
    }
    softs_.erase(first, last);
    // Counted one character wider on each side: the count of a character
    // depends on the one before it (a surrogate pair counts one).
    const int windowStart = std::max(0, from - 1);
    const int windowEnd = std::min<int>(raw_.size(), to + 1);
    const qsizetype before =
        TextLength(QStringView(raw_).mid(windowStart, windowEnd - windowStart));
    raw_.replace(from, to - from, inserted);
    const int newWindowEnd = windowEnd + int(inserted.size()) - (to - from);
    length_ +=
        int(TextLength(QStringView(raw_).mid(windowStart, newWindowEnd - windowStart)) - before);
    return Difference{from, to - from, int(inserted.size())};
}

void Memo::OnContentsChange(int position, int removed, int added) {
    if (internal_ || adjusting_) {
        return;
    }
    const QString before = raw_;
    const std::optional<Difference> change = FollowDocument(position, removed, added);
    if (!change) {
        return; // only the formatting changed
    }
    if (plainLayout_ && !plainFont_->Covers(QStringView(raw_).mid(change->prefix, change->added))) {
        needsShaping_ = true;
    }
    if (ownEdit_) {
        return;
    }
    const Difference d = *change;
    const bool continuesTyping =
        lastEdit_ == EditKind::Typing && d.removed == 0 && d.added > 0 && d.prefix == lastEditEnd_;
    const bool continuesDeleting =
        (lastEdit_ == EditKind::Backspace || lastEdit_ == EditKind::ForwardDelete) &&
        d.added == 0 && d.removed > 0 &&
        (d.prefix + d.removed == lastEditEnd_ || d.prefix == lastEditEnd_);
    if (!continuesTyping && !continuesDeleting) {
        undoRaw_ = before;
        canUndo_ = true;
    }
    if (d.added > 0) {
        lastEdit_ = EditKind::Typing;
        lastEditEnd_ = d.prefix + d.added;
    } else {
        lastEdit_ = EditKind::Backspace;
        lastEditEnd_ = d.prefix;
    }
    if (needsShaping_ || longLines_ || HasLongLine(raw_)) {
        // Not while the document is still reporting its change. A key, a
        // paste or a commit fits it at once when it is through; this is for
        // the other edits (a drop, the context menu).
        QMetaObject::invokeMethod(this, &Memo::FitDisplayToLines, Qt::QueuedConnection);
    }
    emit Change();
}

void Memo::keyPressEvent(QKeyEvent* event) {
    // Tab belongs to the text; Ctrl+Tab and Ctrl+Shift+Tab leave the field, so
    // that the keyboard alone reaches every control.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        const bool forward =
            event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(forward);
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        Undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        return; // a second Undo() is the redo
    }
    const QString typed = event->text();
    const bool inserts = !typed.isEmpty() && (typed[0].isPrint() || typed[0] == QLatin1Char('\r') ||
                                              typed[0] == QLatin1Char('\t'));
    if (inserts && IsCommandKey(*event)) {
        event->ignore();
        return;
    }
    if (inserts && !isReadOnly() &&
        Length() - SelLength() + ModelLength(Normalized(typed)) > MaxLength) {
        QApplication::beep();
        return;
    }
    if (!inserts && event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete &&
        !event->matches(QKeySequence::Paste) && !event->matches(QKeySequence::Cut)) {
        lastEdit_ = EditKind::None; // moving the caret ends a run of typing
    }
    if (!softs_.empty() && !isReadOnly() &&
        (event->matches(QKeySequence::DeleteEndOfLine) ||
         event->matches(QKeySequence::DeleteCompleteLine))) {
        // The document would delete to the end of the piece only.
        const Line line = LineAt(RawPosition(textCursor().position()));
        QTextCursor cursor = textCursor();
        if (event->matches(QKeySequence::DeleteCompleteLine)) {
            cursor.setPosition(DocumentPosition(line.start));
        }
        cursor.setPosition(DocumentPosition(line.end, false), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        setTextCursor(cursor);
        FitDisplayToLines();
        return;
    }
    QTextCursor cursor = textCursor();
    if (!softs_.empty() && !cursor.hasSelection()) {
        // A deleting key at a soft break deletes the character beyond it.
        const int at = cursor.position();
        if (event->key() == Qt::Key_Backspace && IsSoftBreak(at - 1)) {
            cursor.setPosition(at - 1);
            setTextCursor(cursor);
        } else if (event->key() == Qt::Key_Delete && IsSoftBreak(at)) {
            cursor.setPosition(at + 1);
            setTextCursor(cursor);
        }
    }
    const int before = textCursor().position();
    QPlainTextEdit::keyPressEvent(event);
    if (!softs_.empty()) {
        StepOverSoftBreak(event, before);
    }
    FitDisplayToLines();
}

Memo::Line Memo::LineAt(int rawPosition) const {
    const int start =
        rawPosition == 0 ? 0 : int(raw_.lastIndexOf(QLatin1Char('\n'), rawPosition - 1)) + 1;
    const int end = int(raw_.indexOf(QLatin1Char('\n'), rawPosition));
    return {start, end < 0 ? int(raw_.size()) : end};
}

void Memo::StepOverSoftBreak(QKeyEvent* event, int positionBefore) {
    using K = QKeySequence;
    const auto matchesAny = [&](std::initializer_list<K::StandardKey> keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](K::StandardKey key) { return event->matches(key); });
    };
    // Keys that end at the end of a row, where the unbroken line would
    // stand before the space that ends it.
    const bool toRowEnd =
        matchesAny({K::MoveToEndOfLine, K::SelectEndOfLine, K::MoveToNextLine, K::SelectNextLine,
                    K::MoveToPreviousLine, K::SelectPreviousLine, K::MoveToNextPage,
                    K::SelectNextPage, K::MoveToPreviousPage, K::SelectPreviousPage});
    const bool sideways = matchesAny(
        {K::MoveToNextChar, K::MoveToPreviousChar, K::MoveToNextWord, K::MoveToPreviousWord,
         K::SelectNextChar, K::SelectPreviousChar, K::SelectNextWord, K::SelectPreviousWord});
    if (!toRowEnd && !sideways) {
        return;
    }
    QTextCursor cursor = textCursor();
    if (cursor.position() != positionBefore &&
        RawPosition(cursor.position()) == RawPosition(positionBefore)) {
        QPlainTextEdit::keyPressEvent(event); // only a soft break was passed
        cursor = textCursor();
    }
    const int at = cursor.position();
    if (!IsSoftBreak(at)) {
        return;
    }
    // At the end of a piece: the unbroken line shows this place at the start
    // of the next row.
    int to = at + 1;
    if (toRowEnd) {
        to = at > 0 && document()->characterAt(at - 1).isSpace() ? at - 1 : at;
    }
    if (to == at) {
        return;
    }
    if (cursor.hasSelection()) {
        const int anchor = cursor.anchor();
        cursor.setPosition(anchor);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(to);
    }
    setTextCursor(cursor);
}

void Memo::mouseDoubleClickEvent(QMouseEvent* event) {
    doubleClick_.start();
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void Memo::mousePressEvent(QMouseEvent* event) {
    lastEdit_ = EditKind::None; // a click moves the caret: the next typing is a new change
    QPlainTextEdit::mousePressEvent(event);
    if (!softs_.empty() && event->button() == Qt::LeftButton && doubleClick_.isValid() &&
        doubleClick_.elapsed() < QApplication::doubleClickInterval()) {
        // A third click selects the line with its break, not just a piece.
        const Line line = LineAt(RawPosition(textCursor().position()));
        QTextCursor cursor = textCursor();
        cursor.setPosition(DocumentPosition(line.start));
        cursor.setPosition(DocumentPosition(std::min<int>(line.end + 1, raw_.size()), false),
                           QTextCursor::KeepAnchor);
        setTextCursor(cursor);
        doubleClick_.invalidate();
    }
}

void Memo::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's undo is the field's own single-level undo; there is no redo.
    QMenu* menu = createStandardContextMenu(event->pos());
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-undo")) {
            action->setEnabled(canUndo_ && !isReadOnly());
            connect(action, &QAction::triggered, this, &Memo::Undo);
        } else if (action->objectName() == QLatin1String("edit-redo")) {
            action->setVisible(false);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void Memo::inputMethodEvent(QInputMethodEvent* event) {
    // A commit is text arriving as typing does; the composition shown before
    // it is no text yet.
    if (!event->commitString().isEmpty() && !isReadOnly() &&
        Length() - SelLength() + ModelLength(Normalized(event->commitString())) > MaxLength) {
        QApplication::beep();
        QInputMethodEvent refused(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&refused);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
    FitDisplayToLines();
}

bool Memo::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void Memo::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        return;
    }
    const QString text = Normalized(source->text());
    if (Length() - SelLength() + ModelLength(text) > MaxLength) {
        QApplication::beep();
        return;
    }
    textCursor().insertText(text);
    lastEdit_ = EditKind::None; // a paste is a change of its own
    FitDisplayToLines();
    ensureCursorVisible();
}

} // namespace zw::platform
