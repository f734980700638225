#include "platform/memo.h"

#include "platform/application.h"
#include "platform/line_breaks.h"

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
    // The field keeps its own single-level undo; the document's would be a
    // second, deeper one.
    setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, &Memo::OnContentsChange);
}

QString Memo::Text() const {
    return WithCrLf(raw_);
}

void Memo::SetText(const QString& text) {
    const QString normalized = Normalized(text);
    internal_ = true;
    // Emptied first: the view goes to the top while there is nothing to lay
    // out, and only the new text is laid out, in its display.
    setPlainText(QString());
    if (HasLongLine(normalized) != longLines_) {
        longLines_ = !longLines_;
        ApplyDisplay();
    }
    if (!normalized.isEmpty()) {
        // Written as one edit into the empty document, with the field's
        // caret let go meanwhile (as setting the text whole lets it go).
        // Setting the text whole would lay out lines before the document
        // knows its new lines, throw that away and lay them out again; a
        // caret carried along to the end would have every line from the top
        // down to it laid out only to repaint where it stood.
        setTextCursor(QTextCursor());
        QTextCursor insertion(document());
        insertion.beginEditBlock();
        insertion.insertText(normalized);
        insertion.endEditBlock();
        setTextCursor(QTextCursor(document()));
        document()->setModified(false);
    }
    internal_ = false;
    SetRaw(FromDocument(document()->toRawText()));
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
    return raw_.mid(from, to - from);
}

int Memo::RawPosition(int docPosition) const {
    return docPosition;
}

int Memo::DocumentPosition(int rawPosition) const {
    return rawPosition;
}

int Memo::ToModel(int docPosition) const {
    return ModelLength(QStringView(raw_).left(RawPosition(docPosition)));
}

int Memo::ToDocument(int modelPosition) const {
    int counted = 0;
    int i = 0;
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
    // The view moves first, without any layout, to a screenful of lines above
    // the caret; the caret is still below it, so the field's own scrolling
    // ends where it would have, having laid out only what it shows.
    const int lineHeight = std::max(1, fontMetrics().lineSpacing() - 1);
    const int screen = viewport()->height() / lineHeight + 2;
    const int target = document()->findBlock(docPosition).blockNumber();
    const int top = firstVisibleBlock().blockNumber();
    if (target - top <= 2 * screen) {
        return;
    }
    const QTextBlock above = document()->findBlockByNumber(target - screen);
    // Without updates the view takes its new top without measuring the
    // lines in between; enabling them again repaints it all.
    viewport()->setUpdatesEnabled(false);
    verticalScrollBar()->setValue(above.firstLineNumber());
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

void Memo::FitDisplayToLines() {
    if (HasLongLine(raw_) != longLines_) {
        longLines_ = !longLines_;
        ApplyDisplay();
        ensureCursorVisible();
    }
}

void Memo::ApplyDisplay() {
    QFont shown = font();
    if (longLines_) {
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
    if (event->type() == QEvent::FontChange && longLines_) {
        ApplyDisplay(); // the field gave the document its plain font
    }
}

QStringList Memo::Lines() const {
    QStringList lines;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!wordWrap_ || !layout) {
            lines << text;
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
    ownEdit_ = true;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(undoRaw_);
    ownEdit_ = false;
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
    if (internal_) {
        return;
    }
    const QString before = raw_;
    const std::optional<Difference> change = FollowDocument(position, removed, added);
    if (!change) {
        return; // only the formatting changed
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
    if (HasLongLine(raw_) != longLines_) {
        // Not while the document is still reporting its change.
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
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::mousePressEvent(QMouseEvent* event) {
    lastEdit_ = EditKind::None; // a click moves the caret: the next typing is a new change
    QPlainTextEdit::mousePressEvent(event);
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
    ensureCursorVisible();
}

} // namespace zw::platform
