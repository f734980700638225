// The text's ways in and out: the clipboard buttons, the paste button that
// follows the clipboard, and loading and saving text files.
#include "shell/main_window.h"

#include "platform/line_breaks.h"
#include "platform/memo.h"
#include "platform/message_dlg.h"
#include "platform/safe_write.h"
#include "platform/system_clipboard.h"
#include "shell/program.h"

#include <QLocale>
#include <QPushButton>

#include <optional>

namespace zw::shell {

using platform::mbNo;
using platform::mbOK;
using platform::mbYes;
using platform::MsgDlgType;
using platform::TextEncoding;

namespace {

// The save dialog's name box holds this many characters.
constexpr int MaxProposedNameLength = 79;

// A number of bytes as a German reader writes it: 32.758.
QString Bytes(qint64 count) {
    return QLocale(QLocale::German, QLocale::Germany).toString(count);
}

// The file name cut to what the name box holds; the folder stays whole.
QString CutToNameBox(const QString& path) {
    // Without a slash lastIndexOf gives -1, so the name starts at 0 and the whole path counts as
    // the name.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (name.size() <= MaxProposedNameLength) {
        return path;
    }
    int keep = MaxProposedNameLength;
    // The name is longer than 79 units here, so index 79 exists and is the first unit to be
    // dropped. If it is the second half of a surrogate pair, the first half sits at 78 and has to
    // go too, which leaves 78 units.
    if (name[keep].isLowSurrogate()) {
        --keep; // never half a character
    }
    return path.left(slash + 1) + name.left(keep);
}

QString EncodingQuestion(char32_t character) {
    // At least four hex digits, as in the usual U+ notation: 0x142 becomes 0142, while the five
    // digits of 0x1F600 stay as they are.
    const QString code = QString::number(uint(character), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("Der Text enthält das Zeichen „%1“ (U+%2), das in der "
                          "Zeichenkodierung Windows-1252 nicht gespeichert werden kann.\r\n\r\n"
                          "Soll der Text stattdessen in UTF-8 gespeichert werden?")
        .arg(QString::fromUcs4(&character, 1), code);
}

} // namespace

// To be called once per window: a second call would connect each button again, and one click would
// then run its handler twice.
void TForm1::SetUpClipboardAndFiles() {
    OpenDialog1.SetTitle(QStringLiteral("Öffnen"));
    OpenDialog1.SetOptions(platform::ofHideReadOnly | platform::ofFileMustExist);
    SaveDialog1.SetTitle(QStringLiteral("Speichern"));
    // This filter is set once and stays, unlike the load dialog's, which BitBtn6Click sets anew
    // before each opening.
    SaveDialog1.SetFilter(DesignedFileFilter);
    SaveDialog1.SetOptions(platform::ofOverwritePrompt | platform::ofHideReadOnly |
                           platform::ofPathMustExist | platform::ofNoReadOnlyReturn);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TForm1::BitBtn7Click);
    // The right button tests the clipboard again above all while the button
    // is greyed: another program may have put a text there meanwhile.
    platform::OnMouseDown(
        BitBtn2, [this](Qt::MouseButton button) { BitBtn2MouseDown(button); },
        platform::MouseDownWhen::EnabledOrDisabled);
}

// An empty name is the sign for "no file" that SaveFile and ProposedFileName test. Memo1Change
// also comes here whenever the text becomes empty.
void TForm1::ForgetCurrentFile() {
    CurrentFileName.clear();
    CurrentFileEncoding = TextEncoding::Windows1252;
}

// The number is taken modulo 65536, so 65537 with width 4 gives 0001 and -1 gives 65535. The width
// is a minimum: longer numbers are not cut.
QString TForm1::ZeroPad(int number, int width) {
    return QString::number(static_cast<quint16>(number)).rightJustified(width, QLatin1Char('0'));
}

void TForm1::CopyTextToClipboard() {
    platform::SetClipboardText(Memo1->Text());
}

void TForm1::BitBtn1Click() {
    KeepCaret();
    CopyTextToClipboard();
    // Enabled without asking the clipboard. Should a later paste find no text there, BitBtn2Click
    // greys the button again.
    BitBtn2->setEnabled(true);
    RestoreCaret();
}

void TForm1::BitBtn2Click() {
    KeepCaret();
    // The clipboard is read at the click, since its content may have changed after the button was
    // last enabled. An empty optional means there is no text; an empty string still counts as one
    // and is pasted.
    if (const std::optional<QString> text = platform::ClipboardText()) {
        PasteText(*text);
    } else {
        BitBtn2->setEnabled(false);
    }
    RestoreCaret();
}

void TForm1::PasteText(const QString& text) {
    const qsizetype length = platform::TextLength(text);
    // Tested before anything is touched, so a refused paste leaves the text, the undo record and
    // the current file as they were.
    if (length > platform::Memo::MaxLength) {
        SafeMessageDlg(QStringLiteral("Der Text in der Zwischenablage ist mit %1 Zeichen zu lang: "
                                      "Das Zettelwerk fasst höchstens %2 Zeichen.")
                           .arg(length)
                           .arg(platform::Memo::MaxLength),
                       MsgDlgType::Error, mbOK, this);
        return;
    }
    // Has to come before the first SetText, which empties the field and with it the text to be
    // recorded.
    TakeSnapshot(QStringLiteral("Text Einfügen"), QStringLiteral("Einfüg."));
    // A pasted text is a new text: it belongs to no file, and saving it
    // writes the Windows code page unless it needs more.
    Memo1->SetText(QString());
    // Called directly, so the file is forgotten even if the field was already empty and emptying
    // it reported no change.
    ForgetCurrentFile();
    Memo1->SetText(text);
    // The caret that BitBtn2Click kept belongs to the old text, so it is replaced before the
    // caller's RestoreCaret.
    KeptCaret = 0;
    // This and the next line must follow SetText: its change handling enables BitBtn17 and sets
    // EditedSinceStep, as if the text had been typed.
    DisableTypingUndo();
    EditedSinceStep = false;
}

void TForm1::BitBtn2MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        UpdatePasteButton();
    }
}

void TForm1::BitBtn3Click() {
    // No KeepCaret: the step keeps the caret of the last button action.
    TakeSnapshot(QStringLiteral("Text Löschen"), QStringLiteral("Lösch."));
    // With the length at 0, Memo1Change also forgets the current file and greys the buttons that
    // need a text.
    Memo1->SetText(QString()); // runs the change handling at once
    DisableTypingUndo();
    EditedSinceStep = false;
    KeptCaret = 0;
    RestoreCaret();
}

void TForm1::BitBtn6Click() {
    KeepCaret();
    // The load dialog's filter is the setting, whatever changed it last.
    OpenDialog1.SetFilter(program_.Settings.Dateimaske);
    LiftStayOnTop(this);
    const bool chosen = OpenDialog1.Execute(this);
    // Done before the choice is looked at, so a cancelled dialog also gets its matching restore.
    RestoreStayOnTop(this);
    if (chosen) {
        TakeSnapshot(QStringLiteral("Text Laden"), QStringLiteral("Laden"));
        LoadFile(OpenDialog1.FileName());
    }
    RestoreCaret();
}

// Only the Loaded case changes the field and the current file. The other three report the failure
// and leave the text, its file name and its encoding alone, so the old text can still be saved
// under its own name.
void TForm1::LoadFile(const QString& path) {
    const platform::LoadedText loaded = platform::LoadTextFile(path);
    switch (loaded.status) {
    case platform::LoadStatus::Loaded:
        Memo1->SetText(loaded.content.text);
        DisableTypingUndo();
        EditedSinceStep = false;
        KeptCaret = 0;
        if (loaded.content.cutAtZero) {
            // Saving the stub under the file's name would destroy the rest.
            ForgetCurrentFile();
            SafeMessageDlg(QStringLiteral("Die Datei %1 enthält ein Nullzeichen. Der Text endet "
                                          "davor; was dahinter steht, wurde nicht geladen.\r\n"
                                          "Beim Speichern wird diese Datei nicht vorgeschlagen.")
                               .arg(path),
                           MsgDlgType::Warning, mbOK, this);
            return;
        }
        // Set after SetText, because loading an empty file can make the change handling call
        // ForgetCurrentFile, which would wipe the name again.
        CurrentFileName = path;
        CurrentFileEncoding = loaded.content.encoding;
        return;
    case platform::LoadStatus::CannotOpen:
        SafeMessageDlg(QStringLiteral("Das Laden der Datei ") + path +
                           QStringLiteral("\r\nist mysteriöserweise fehlgeschlagen...!?!\r\n") +
                           loaded.error,
                       MsgDlgType::Warning, mbOK, this);
        return;
    case platform::LoadStatus::TooLarge:
        // One arg call fills all three places at once, so a path that itself contains %2 is not
        // filled in a second time.
        SafeMessageDlg(QStringLiteral("Text ist größer als 32 KB\r\nDie Datei %1 hat %2 Bytes; "
                                      "geladen werden höchstens %3 Bytes.")
                           .arg(path, Bytes(loaded.size), Bytes(platform::MaxTextFileSize)),
                       MsgDlgType::Error, mbOK, this);
        return;
    case platform::LoadStatus::ReadFailed:
        SafeMessageDlg(QStringLiteral("Die Datei %1 konnte nicht gelesen werden:\r\n%2")
                           .arg(path, loaded.error),
                       MsgDlgType::Error, mbOK, this);
        return;
    }
}

void TForm1::BitBtn7Click() {
    KeepCaret();
    // Worked out anew at each click, since the text may have come from another file or lost its
    // file since the last save.
    SaveDialog1.SetFileName(ProposedFileName());
    LiftStayOnTop(this);
    const bool chosen = SaveDialog1.Execute(this);
    RestoreStayOnTop(this);
    if (chosen) {
        SaveFile(SaveDialog1.FileName());
    }
    RestoreCaret();
}

QString TForm1::ProposedFileName() {
    // Memo1Change clears ReadmeInserted on each change, so the flag has to be set after the
    // readme's text is in the field. While it holds and the text is unmodified, the readme's name
    // goes before the current file's.
    if (ReadmeInserted && !Memo1->Modified()) {
        return CutToNameBox(ReadmeFileName);
    }
    if (!CurrentFileName.isEmpty()) {
        return CutToNameBox(CurrentFileName);
    }
    // The random number stays below 10000 and so fits the four digits: 42 proposes text0042.txt.
    return QStringLiteral("text") + ZeroPad(int(program_.Random.bounded(10000)), 4) +
           QStringLiteral(".txt");
}

void TForm1::SaveFile(const QString& path) {
    const QString text = Memo1->Text();
    // A text from no file is written in the Windows code page.
    TextEncoding encoding =
        CurrentFileName.isEmpty() ? TextEncoding::Windows1252 : CurrentFileEncoding;
    platform::EncodedText encoded = platform::EncodeText(text, encoding);
    // Windows-1252 has a place for € but none for ł (U+0142), which leads to the question. Any
    // answer but Yes returns before the file is written and leaves the current name and encoding
    // unchanged.
    if (encoded.unencodable) {
        if (SafeMessageDlg(EncodingQuestion(*encoded.unencodable), MsgDlgType::Confirmation,
                           mbYes | mbNo, this) != platform::mrYes) {
            return;
        }
        encoding = TextEncoding::Utf8;
        encoded = platform::EncodeText(text, encoding);
    }
    const platform::WriteResult written = platform::WriteFileSafely(path, encoded.bytes);
    if (written.status != platform::WriteStatus::Written) {
        SafeMessageDlg(QStringLiteral("Das Speichern der Datei ") + path +
                           QStringLiteral("\r\nist mysteriöserweise fehlgeschlagen...!?! "
                                          "(evtl. Platte voll?)\r\n") +
                           written.reason,
                       MsgDlgType::Error, mbOK, this);
        return;
    }
    // Reached only after a successful write, so a failed save does not tie the text to the new
    // path. The encoding is kept as well: a text switched to UTF-8 here is saved as UTF-8 next
    // time without a question.
    CurrentFileName = path;
    CurrentFileEncoding = encoding;
}

} // namespace zw::shell
