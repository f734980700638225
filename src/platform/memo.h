#pragma once

#include "platform/plain_layout.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace zw::platform {

// A multi-line text field that presents its text the way the program counts
// it: a character is a code point, every line break is CR LF and counts two,
// and positions (selection start and length) count the same way. A lone CR
// or LF that comes in becomes a line break.
//
// It holds at most MaxLength characters: an edit that would make the text
// longer (typed, pasted, dropped or committed by an input method) is refused
// as a whole, with a beep.
//
// A key pressed with Alt (and without AltGr) is a command, never text: the
// mnemonic of a disabled button types nothing. Tab types a tab; Ctrl+Tab and
// Ctrl+Shift+Tab move the focus to the next or previous control.
//
// Undo is the single-level undo of a simple edit control: Undo() takes back
// the last change (a run of typing counts as one change), and a second Undo()
// takes back the undo. Setting the whole text with SetText() forgets it.
class Memo : public QPlainTextEdit {
    Q_OBJECT
  public:
    static constexpr int MaxLength = 65525;

    explicit Memo(QWidget* parent = nullptr);

    // The whole text, line breaks as CR LF.
    QString Text() const;
    // Text() as code points, as Text().toStdU32String() gives it, without
    // the QString in between.
    std::u32string CodePoints() const;
    // Replaces the whole text (CR LF, lone CR and lone LF all break lines);
    // the caret goes to the start, the undo is forgotten, and Change() fires,
    // also when the new text equals the old: it is a new text all the same.
    void SetText(const QString& text);
    // The length of Text() in characters.
    int Length() const;

    int SelStart() const;
    int SelLength() const;
    // Selects length characters from start; positions inside a line break or
    // beyond the end are moved to the nearest valid place before them.
    void SetSel(int start, int length = 0);
    // The same, leaving the view where it is: the field does not scroll to
    // the caret.
    void SetSelKeepingView(int start, int length = 0);
    // The selected text, line breaks as CR LF.
    QString SelText() const;
    // Replaces the selection by text (every kind of line break breaks the
    // line), as an edit of the field: the caret stands behind the inserted
    // text, nothing is selected, the undo is forgotten and Change() fires,
    // also when the text stays the same. Refused as a whole, with a beep, when the text
    // would grow beyond MaxLength; returns whether it was made.
    bool ReplaceSel(const QString& text);

    // A text of at least this many characters is laid out plainly, without
    // shaping, when the field's font shows it the same that way (see
    // PlainLayout): a new text then shows in about half the time. Shorter
    // texts take too little to lay out for it to matter.
    static constexpr int PlainFrom = 4096;
    // Whether the text is laid out plainly (also while it has a long line).
    bool LaidOutPlainly() const;

    // Word wrap at the field's right edge, on or off (use this, not
    // setLineWrapMode). While it is off, a line longer than LongLine
    // characters is still shown broken at the edge, and such a text is shown
    // without kerning or ligatures: laid out in one row and shaped, every key
    // typed on it would take several frames. Such a line is also shown in
    // pieces of about a thousand characters, each starting a row, since the
    // field lays out the whole of a piece again on every key. The text keeps
    // its lines: positions, selections, copies, keys and undo see the line.
    void SetWordWrap(bool on);
    bool WordWrap() const { return wordWrap_; }
    static constexpr int LongLine = 10000;

    // The lines as shown: the text's lines, or while word wrap is on, the
    // pieces the field breaks them into at its right edge.
    QStringList Lines() const;

    // Whether the last change can be taken back, and taking it back.
    bool CanUndo() const { return canUndo_; }
    void Undo();

    bool Modified() const;
    void SetModified(bool modified);

  signals:
    // After every change of the text, typed or set.
    void Change();

  protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Paste and drop.
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // Copy, cut and drag.
    QMimeData* createMimeDataFromSelection() const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    enum class EditKind { None, Typing, Backspace, ForwardDelete };
    struct Difference {
        int prefix;  // characters equal at the start
        int removed; // characters of the old text replaced
        int added;   // characters of the new text in their place
    };

    static Difference Compare(const QString& before, const QString& after);
    // Whether raw holds a line longer than LongLine.
    static bool HasLongLine(QStringView raw);
    // Shows raw_ as its line lengths and characters call for.
    void FitDisplayToLines();
    // Whether text, the field's whole new text, can be laid out plainly.
    bool CanLayOutPlainly(QStringView text);
    void ApplyDisplay();

    // Scrolls, without laying out, so that bringing docPosition into view
    // lays out no more than it shows.
    void MoveViewTowards(int docPosition);
    void OnContentsChange(int position, int removed, int added);
    // Takes a change of the document into raw_; nothing when what the text
    // holds stayed the same (a change of the look only).
    std::optional<Difference> FollowDocument(int position, int removed, int added);
    // Sets raw_ and what is kept with it.
    void SetRaw(QString raw);
    // The document's text from position from to position to, breaks as '\n',
    // as it stood before its last change.
    QString ShownText(int from, int to) const;
    // Positions in the document and in raw_: a soft break is a block end
    // in the document that stands for nothing in the text. A place in raw_
    // where a soft break stands lies behind it unless afterSoftBreak is false.
    int RawPosition(int docPosition) const;
    int DocumentPosition(int rawPosition, bool afterSoftBreak = true) const;
    bool IsSoftBreak(int docPosition) const;
    // raw as the document shows it, with the soft breaks of its long lines,
    // whose positions go to softs.
    static QString WithSoftBreaks(const QString& raw, std::vector<int>& softs);
    QString WithoutSoftBreaks(QString shown) const;
    // Splits and joins the pieces of the long lines after an edit.
    void FitPieces();
    // After a key moved the caret: it steps over a soft break as over
    // nothing, and stands where it would in the unbroken line.
    void StepOverSoftBreak(QKeyEvent* event, int positionBefore);
    struct Line {
        int start; // in raw_
        int end;   // where its break stands, or the end of raw_
    };
    Line LineAt(int rawPosition) const;
    int ToModel(int docPosition) const;
    int ToDocument(int modelPosition) const;

    QString raw_;               // the text, breaks as '\n'
    int length_ = 0;            // TextLength(raw_), asked for on every key
    std::vector<int> softs_;    // positions of the soft breaks in the document, ascending
    bool adjusting_ = false;    // soft breaks being set or taken away
    QElapsedTimer doubleClick_; // since the last double click: a third click follows it
    QString undoRaw_;           // the text before the last change
    bool canUndo_ = false;
    bool wordWrap_ = true;                 // as the field starts
    bool longLines_ = false;               // shown as a text with a long line
    bool plainLayout_ = false;             // laid out plainly: see PlainFrom
    bool needsShaping_ = false;            // a change brought characters that need shaping
    std::optional<PlainLayout> plainFont_; // for the field's font, once asked for
    bool internal_ = false;                // a change made by this class itself, taken in by it
    bool ownEdit_ = false;                 // an edit of this class itself: followed, but no typing
    EditKind lastEdit_ = EditKind::None;
    int lastEditEnd_ = 0; // position in raw_ where the last typing run stands
};

} // namespace zw::platform
