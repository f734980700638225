// The designed layout of the main window: every control with its place, size,
// caption, hint and start state, as tables.
#include "shell/main_window.h"

#include "platform/memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zw::shell {

namespace {

struct BitBtnRow {
    QPushButton* TForm1::*control;
    const char* name;
    int left, top, width, height;
    const char16_t* caption;
    const char16_t* hint;
    bool enabled;
    const char* icon; // freedesktop icon name
    QStyle::StandardPixmap fallback;
};

constexpr auto NoFallback = QStyle::SP_CustomBase;

// The buttons of Panel1.
const BitBtnRow BitBtns[] = {
    {&TForm1::BitBtn1, "BitBtn1", 16, 12, 105, 34, u"&Kopieren",
     u"Text in die Windows-Zwischenablage kopieren", false, "edit-copy", NoFallback},
    {&TForm1::BitBtn2, "BitBtn2", 128, 12, 105, 34, u"&Einfügen",
     u"Text aus der Windows-Zwischenablage einfügen", false, "edit-paste", NoFallback},
    {&TForm1::BitBtn3, "BitBtn3", 240, 12, 105, 34, u"&Löschen", u"Text löschen", false,
     "edit-delete", QStyle::SP_TrashIcon},
    {&TForm1::BitBtn10, "BitBtn10", 352, 12, 113, 34, u"R&ückgän.",
     u"Letzten Bearbeitungsschritt rückgängig machen", false, "edit-undo", QStyle::SP_ArrowBack},
    {&TForm1::BitBtn17, "BitBtn17", 472, 12, 97, 34, u"&Änd.Rü.",
     u"Letzte Änderung (Eingabe über die Tastatur) rückgängig machen", false, "edit-clear",
     QStyle::SP_LineEditClearButton},
    {&TForm1::BitBtn6, "BitBtn6", 16, 52, 97, 34, u"L&aden...", u"Text aus Datei laden", true,
     "document-open", QStyle::SP_DialogOpenButton},
    {&TForm1::BitBtn7, "BitBtn7", 120, 52, 129, 34, u"S&peichern...", u"Text in Datei speichern",
     false, "document-save", QStyle::SP_DialogSaveButton},
    {&TForm1::BitBtn9, "BitBtn9", 256, 52, 113, 34, u"&Drucken...", u"Text drucken", false,
     "document-print", NoFallback},
    {&TForm1::BitBtn5, "BitBtn5", 376, 52, 81, 34, u"&Info...", u"Informationen und Hilfe", true,
     "help-browser", QStyle::SP_DialogHelpButton},
    {&TForm1::BitBtn8, "BitBtn8", 464, 52, 105, 34, u"Ori&ginal",
     u"Fenster auf Originalgröße bringen", false, "zoom-original", QStyle::SP_TitleBarNormalButton},
    {&TForm1::BitBtn15, "BitBtn15", 16, 92, 105, 34, u"Suc&hen...", u"Im Text suchen", false,
     "edit-find", QStyle::SP_FileDialogContentsView},
    {&TForm1::BitBtn16, "BitBtn16", 128, 92, 113, 34, u"Erset&zen...",
     u"Im Text suchen und ersetzen", false, "edit-find-replace", NoFallback},
    {&TForm1::BitBtn18, "BitBtn18", 336, 92, 113, 34, u"&Optionen...", u"Programmeinstellungen",
     true, "preferences-system", QStyle::SP_FileDialogDetailedView},
    {&TForm1::BitBtn4, "BitBtn4", 456, 92, 113, 34, u"&Schließen", u"Programm beenden", true,
     "window-close", QStyle::SP_DialogCloseButton},
    {&TForm1::BitBtn11, "BitBtn11", 258, 134, 73, 28, u"&Quote", u"Textquote erzeugen", false,
     nullptr, NoFallback},
    {&TForm1::BitBtn12, "BitBtn12", 330, 134, 57, 28, u"&Un.", u"Textquote entfernen", false,
     nullptr, NoFallback},
    {&TForm1::BitBtn13, "BitBtn13", 258, 164, 73, 28, u"U&mbr.", u"Text umbrechen", false, nullptr,
     NoFallback},
    {&TForm1::BitBtn14, "BitBtn14", 330, 164, 57, 28, u"En&t.", u"Textumbrüche entfernen", false,
     nullptr, NoFallback},
};

struct ButtonRow {
    QPushButton* TForm1::*control;
    const char* name;
    int left, top, width, height;
    const char16_t* caption;
    const char16_t* hint;
};

// The seven conversion buttons in Panel7. The WIN label stands in the middle;
// each arrow points from the form a conversion reads to the one it writes.
const ButtonRow ConversionButtons[] = {
    {&TForm1::Button1, "Button1", 42, 4, 19, 24, u"<", u"HTML-Umlaute <- WINDOWS-Umlaute"},
    {&TForm1::Button2, "Button2", 61, 4, 19, 24, u">", u"HTML-Umlaute -> WINDOWS-Umlaute"},
    {&TForm1::Button3, "Button3", 121, 4, 19, 24, u"<", u"WINDOWS-Umlaute <- DOS-Umlaute"},
    {&TForm1::Button4, "Button4", 140, 4, 19, 24, u">", u"WINDOWS-Umlaute -> DOS-Umlaute"},
    {&TForm1::Button5, "Button5", 130, 30, 19, 24, u">", u"WINDOWS-Umlaute -> ohne Umlaute"},
    {&TForm1::Button6, "Button6", 42, 30, 19, 24, u"<", u"MIME-Umlaute <- WINDOWS-Umlaute"},
    {&TForm1::Button7, "Button7", 61, 30, 19, 24, u">", u"MIME-Umlaute -> WINDOWS-Umlaute"},
};

// The two global-replace buttons in Panel11.
const ButtonRow ReplaceButtons[] = {
    {&TForm1::Button8, "Button8", 3, 4, 30, 24, u"*>", u"Frei definierbares globales Ersetzen A>B"},
    {&TForm1::Button9, "Button9", 3, 30, 30, 24, u"*<",
     u"Frei definierbares globales Ersetzen B>A (rückwärts)"},
};

struct LabelRow {
    QLabel* TForm1::*control;
    const char* name;
    int left, top, width, height;
    const char16_t* caption;
};

// The five format labels in Panel7.
const LabelRow FormatLabels[] = {
    {&TForm1::Label3, "Label3", 3, 4, 38, 24, u"HTML"},
    {&TForm1::Label4, "Label4", 81, 4, 39, 50, u"WIN"},
    {&TForm1::Label5, "Label5", 160, 4, 38, 24, u"DOS"},
    {&TForm1::Label6, "Label6", 160, 30, 38, 24, u"ohne"},
    {&TForm1::Label7, "Label7", 3, 30, 38, 24, u"MIME"},
};

struct CheckBoxRow {
    QCheckBox* TForm1::*control;
    const char* name;
    int left, top;
    const char16_t* caption;
    const char16_t* hint;
};

// The six options in Panel8.
const CheckBoxRow OptionBoxes[] = {
    {&TForm1::CheckBox6, "CheckBox6", 6, 6, u"&Clipb.",
     u"Clipboardverknüpfung: Änderungen am Text werden immer sofort auf das "
     u"Windows-Clipboard übertragen"},
    {&TForm1::CheckBox3, "CheckBox3", 63, 6, u"P&rop.",
     u"Proportionalschrift oder Schrift mit fester Breite"},
    {&TForm1::CheckBox4, "CheckBox4", 120, 6, u"Klei&n.", u"Kleine oder große Schrift"},
    {&TForm1::CheckBox5, "CheckBox5", 6, 32, u"&Fens.", u"Fensterumbruch am rechten Rand"},
    {&TForm1::CheckBox2, "CheckBox2", 63, 32, u"&Vord.", u"Fenster immer im Vordergrund lassen"},
    {&TForm1::CheckBox1, "CheckBox1", 120, 32, u"Hin&w.", u"Hinweise an-  und ausschalten"},
};
constexpr int OptionBoxWidth = 55;
constexpr int OptionBoxHeight = 20;

QString Text(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The font of the buttons and options.
QFont SansSerif13() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

QFont CourierBold() {
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

QFrame* MakePanel(QWidget* parent, const char* name, QFrame::Shadow shadow = QFrame::Raised) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | shadow);
    return panel;
}

QIcon Glyph(const BitBtnRow& row, const QStyle* style) {
    if (!row.icon) {
        return {};
    }
    QIcon icon = QIcon::fromTheme(QLatin1String(row.icon));
    if (icon.isNull() && row.fallback != NoFallback) {
        icon = style->standardIcon(row.fallback);
    }
    return icon;
}

// A picture with the glyph and its greyed form side by side, as a two-state
// button glyph is kept.
QPixmap TwoStateGlyph(const QIcon& icon) {
    QPixmap picture(32, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    icon.paint(&painter, QRect(0, 0, 16, 16), Qt::AlignCenter, QIcon::Normal);
    icon.paint(&painter, QRect(16, 0, 16, 16), Qt::AlignCenter, QIcon::Disabled);
    return picture;
}

// The glyph pair crossed out in red: undo that cannot be had.
QPixmap CrossedOut(QPixmap picture) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC0, 0, 0), 2));
    for (int left : {0, 16}) {
        painter.drawLine(left + 2, 14, left + 14, 2);
    }
    return picture;
}

} // namespace

void TForm1::BuildLayout() {
    // Desktops without an icon theme of their own still get the glyphs.
    if (QIcon::fallbackThemeName().isEmpty()) {
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    }
    setWindowTitle(QStringLiteral("Zettelwerk"));
    setWindowIcon(QIcon(QStringLiteral(":/zettelwerk/zettelwerk.png")));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Top: the status caption at the left, the length at the right.
    Panel2 = MakePanel(this, "Panel2");
    Panel2->setFixedHeight(23);
    auto* top = new QHBoxLayout(Panel2);
    top->setContentsMargins(6, 0, 0, 0);
    top->setSpacing(0);
    Label1 = new QLabel(QStringLiteral("Text"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = SansSerif13();
    bold.setBold(true);
    Label1->setFont(bold);
    top->addWidget(Label1, 1);
    Panel6 = new QFrame(Panel2);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFixedWidth(90);
    auto* right = new QHBoxLayout(Panel6);
    right->setContentsMargins(0, 0, 8, 0);
    Label2 = new QLabel(QStringLiteral("0"), Panel6);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(SansSerif13());
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setToolTip(QStringLiteral("Länge des Textes"));
    right->addWidget(Label2);
    top->addWidget(Panel6);
    column->addWidget(Panel2);

    // Middle: the text field between two empty margins.
    Panel3 = MakePanel(this, "Panel3");
    auto* middle = new QHBoxLayout(Panel3);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    Panel4 = new QFrame(Panel3);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedWidth(16);
    Panel5 = new QFrame(Panel3);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFixedWidth(16);
    Memo1 = new platform::Memo(Panel3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QStringLiteral("Feld zum Eingeben des Textes"));
    SetMemoFont(QStringLiteral("Courier"), 12);
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(memoColours);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection stays visible when the focus is elsewhere.
    memoColours.setColor(QPalette::Inactive, QPalette::Highlight,
                         memoColours.color(QPalette::Active, QPalette::Highlight));
    memoColours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         memoColours.color(QPalette::Active, QPalette::HighlightedText));
    Memo1->setPalette(memoColours);
    middle->addWidget(Panel4);
    middle->addWidget(Memo1, 1);
    middle->addWidget(Panel5);
    column->addWidget(Panel3, 1);

    // Bottom: every button and option at its designed place.
    Panel1 = MakePanel(this, "Panel1");
    Panel1->setFixedHeight(200);
    column->addWidget(Panel1);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(262, 92, 67, 53);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap(QStringLiteral(":/zettelwerk/zettelwerk.png")));
    Image1->setToolTip(
        QStringLiteral("Ein Doppelklick auf dieses Sysmbol startet ein weiteres Zettelwerk"));

    for (const BitBtnRow& row : BitBtns) {
        auto* button = new QPushButton(Text(row.caption), Panel1);
        button->setObjectName(QLatin1String(row.name));
        button->setGeometry(row.left, row.top, row.width, row.height);
        button->setFont(SansSerif13());
        button->setToolTip(Text(row.hint));
        button->setIcon(Glyph(row, style()));
        button->setEnabled(row.enabled);
        this->*row.control = button;
    }

    Panel7 = MakePanel(Panel1, "Panel7", QFrame::Sunken);
    Panel7->setGeometry(16, 134, 201, 58);
    Panel7->setToolTip(QStringLiteral("Umlaute umwandeln"));
    for (const LabelRow& row : FormatLabels) {
        auto* label = new QLabel(Text(row.caption), Panel7);
        label->setObjectName(QLatin1String(row.name));
        label->setGeometry(row.left, row.top, row.width, row.height);
        label->setFont(SansSerif13());
        label->setAlignment(Qt::AlignCenter);
        // Grey until the field holds text.
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        label->setPalette(colours);
        this->*row.control = label;
    }
    for (const ButtonRow& row : ConversionButtons) {
        auto* button = new QPushButton(Text(row.caption), Panel7);
        button->setObjectName(QLatin1String(row.name));
        button->setGeometry(row.left, row.top, row.width, row.height);
        button->setFont(CourierBold());
        button->setToolTip(Text(row.hint));
        button->setEnabled(false);
        this->*row.control = button;
    }

    Panel11 = MakePanel(Panel1, "Panel11", QFrame::Sunken);
    Panel11->setGeometry(217, 134, 36, 58);
    for (const ButtonRow& row : ReplaceButtons) {
        auto* button = new QPushButton(Text(row.caption), Panel11);
        button->setObjectName(QLatin1String(row.name));
        button->setGeometry(row.left, row.top, row.width, row.height);
        QFont font = CourierBold();
        font.setBold(false);
        button->setFont(font);
        button->setToolTip(Text(row.hint));
        button->setEnabled(false);
        this->*row.control = button;
    }

    Panel8 = MakePanel(Panel1, "Panel8", QFrame::Sunken);
    Panel8->setGeometry(392, 134, 177, 58);
    for (const CheckBoxRow& row : OptionBoxes) {
        auto* box = new QCheckBox(Text(row.caption), Panel8);
        box->setObjectName(QLatin1String(row.name));
        box->setGeometry(row.left, row.top, OptionBoxWidth, OptionBoxHeight);
        box->setFont(SansSerif13());
        box->setToolTip(Text(row.hint));
        this->*row.control = box;
    }

    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(576, 174, 32, 16);
    Image2->setPixmap(CrossedOut(TwoStateGlyph(BitBtn10->icon())));
    Image2->hide();

    // The icon lies under the buttons it touches, so that they get the clicks.
    Image1->lower();
}

} // namespace zw::shell
