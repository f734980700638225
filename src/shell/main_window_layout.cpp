// The designed layout of the main window: every control with its place, size,
// caption, hint and start state, as tables, one panel after the other.
#include "shell/main_window.h"

#include "platform/form_builder.h"
#include "platform/memo.h"
#include "shell/window_icon.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zw::shell {

using platform::ControlRow;
using platform::DesignFont;
using enum platform::ControlFlag;

namespace {

// A picture with the glyph and its greyed form side by side, as a two-state
// button glyph is kept; drawn for the screen's pixels, so that it stays sharp
// where the desktop scales its windows.
QPixmap TwoStateGlyph(const QIcon& icon) {
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture((QSizeF(32, 16) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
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
    // Desktops without an icon theme of their own still get the theme's glyphs.
    if (QIcon::fallbackThemeName().isEmpty()) {
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    }
    // The column below keeps the heights of the top and bottom panels and
    // gives the middle one the rest.
    const ControlRow panels[] = {
        {Panel2, "Panel2", {0, 0, 591, 23}, u"", u"", Raised},
        {Panel3, "Panel3", {0, 23, 591, 287}, u"", u"", Raised},
        {Panel1, "Panel1", {0, 310, 591, 200}, u"", u"", Raised},
    };
    platform::BuildForm(this, {"Form1", u"Zettelwerk"}, panels);
    setWindowIcon(WindowIcon());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel2->setFixedHeight(23);
    Panel1->setFixedHeight(200);
    column->addWidget(Panel2);
    column->addWidget(Panel3, 1);
    column->addWidget(Panel1);

    BuildTopPanel();
    BuildTextPanel();
    BuildButtonPanel();
    NameControls();
}

void TForm1::NameControls() {
    // Arrows, abbreviations and pictures in words; the other controls say
    // their captions.
    static constexpr platform::SpokenName names[] = {
        {"Memo1", u"Textfeld"},
        {"Label2", u"Länge des Textes: 0 Zeichen"},
        {"BitBtn10", u"Rückgängig"},
        {"BitBtn17", u"Änderung rückgängig"},
        {"Image1", u"Programmsymbol"},
        {"Panel7", u"Umlaute umwandeln"},
        {"Button1", u"HTML-Umlaute aus Windows-Umlauten"},
        {"Button2", u"Windows-Umlaute aus HTML-Umlauten"},
        {"Button3", u"Windows-Umlaute aus DOS-Umlauten"},
        {"Button4", u"DOS-Umlaute aus Windows-Umlauten"},
        {"Button5", u"Windows-Umlaute zu ohne Umlaute"},
        {"Button6", u"MIME-Umlaute aus Windows-Umlauten"},
        {"Button7", u"Windows-Umlaute aus MIME-Umlauten"},
        {"Label3", u"HTML-Format"},
        {"Label4", u"Windows-Format"},
        {"Label5", u"DOS-Format"},
        {"Label6", u"Format ohne Umlaute"},
        {"Label7", u"MIME-Format"},
        {"Panel11", u"Globales Ersetzen"},
        {"Button8", u"Globales Ersetzen vorwärts"},
        {"Button9", u"Globales Ersetzen rückwärts"},
        {"BitBtn12", u"Quote entfernen"},
        {"BitBtn13", u"Umbrechen"},
        {"BitBtn14", u"Umbrüche entfernen"},
        {"Panel8", u"Optionen"},
        {"CheckBox6", u"Zwischenablage verknüpfen"},
        {"CheckBox3", u"Proportionalschrift"},
        {"CheckBox4", u"Kleine Schrift"},
        {"CheckBox5", u"Fensterumbruch"},
        {"CheckBox2", u"Immer im Vordergrund"},
        {"CheckBox1", u"Hinweise"},
    };
    platform::NameControls(this, names);
    Memo1->setAccessibleDescription(Memo1->toolTip());

    // Tab goes from the field through the button panel row by row, and
    // through each small panel of the bottom row before the next.
    QWidget* const tabOrder[] = {
        Memo1,     BitBtn1,   BitBtn2,   BitBtn3,   BitBtn10,  BitBtn17,  BitBtn6,
        BitBtn7,   BitBtn9,   BitBtn5,   BitBtn8,   BitBtn15,  BitBtn16,  BitBtn18,
        BitBtn4,   Button1,   Button2,   Button3,   Button4,   Button6,   Button7,
        Button5,   Button8,   Button9,   BitBtn11,  BitBtn12,  BitBtn13,  BitBtn14,
        CheckBox6, CheckBox3, CheckBox4, CheckBox5, CheckBox2, CheckBox1,
    };
    platform::OrderTabs(tabOrder);
}

void TForm1::BuildTopPanel() {
    // The status caption at the left, the length at the right.
    const ControlRow top[] = {
        {Label1, "Label1", {6, 0, 495, 23}, u"Text", u"", On, nullptr, DesignFont::SansSerif13Bold},
        {Panel6, "Panel6", {501, 0, 90, 23}},
    };
    platform::BuildControls(Panel2, top);
    const ControlRow length[] = {
        {Label2,
         "Label2",
         {0, 0, 82, 23},
         u"0",
         u"Länge des Textes",
         RightAligned,
         nullptr,
         DesignFont::SansSerif13},
    };
    platform::BuildControls(Panel6, length);

    auto* row = new QHBoxLayout(Panel2);
    row->setContentsMargins(6, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Label1, 1);
    Panel6->setFixedWidth(90);
    row->addWidget(Panel6);
    auto* right = new QHBoxLayout(Panel6);
    right->setContentsMargins(0, 0, 8, 0);
    right->addWidget(Label2);
}

void TForm1::BuildTextPanel() {
    // The text field between two empty margins.
    const ControlRow margins[] = {
        {Panel4, "Panel4", {0, 0, 16, 287}},
        {Panel5, "Panel5", {575, 0, 16, 287}},
    };
    platform::BuildControls(Panel3, margins);
    Panel4->setFixedWidth(16);
    Panel5->setFixedWidth(16);

    Memo1 = new platform::Memo(Panel3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QStringLiteral("Feld zum Eingeben des Textes"));
    // Its font comes once the settings have set the options (OptionsSet).
    // The text takes the desktop's text colour: black on a light field, light
    // on a dark one.
    QPalette memoColours = Memo1->palette();
    // The selection stays visible when the focus is elsewhere.
    memoColours.setColor(QPalette::Inactive, QPalette::Highlight,
                         memoColours.color(QPalette::Active, QPalette::Highlight));
    memoColours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         memoColours.color(QPalette::Active, QPalette::HighlightedText));
    Memo1->setPalette(memoColours);
    Memo1->SetWordWrap(false);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* row = new QHBoxLayout(Panel3);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Panel4);
    row->addWidget(Memo1, 1);
    row->addWidget(Panel5);
}

void TForm1::BuildButtonPanel() {
    // Every button and option at its designed place; the buttons take the
    // panel's font.
    Panel1->setFont(platform::DesignedFont(DesignFont::SansSerif13));
    const ControlRow buttons[] = {
        {Image1,
         "Image1",
         {262, 92, 67, 53},
         u"",
         u"Ein Doppelklick auf dieses Sysmbol startet ein weiteres Zettelwerk"},
        {BitBtn1,
         "BitBtn1",
         {16, 12, 105, 34},
         u"&Kopieren",
         u"Text in die Zwischenablage kopieren",
         Off | NoClickFocus,
         "edit-copy"},
        {BitBtn2,
         "BitBtn2",
         {128, 12, 105, 34},
         u"&Einfügen",
         u"Text aus der Zwischenablage einfügen",
         Off | NoClickFocus,
         "edit-paste"},
        {BitBtn3,
         "BitBtn3",
         {240, 12, 105, 34},
         u"&Löschen",
         u"Text löschen",
         Off | NoClickFocus,
         "edit-delete"},
        {BitBtn10,
         "BitBtn10",
         {352, 12, 113, 34},
         u"R&ückgän.",
         u"Letzten Bearbeitungsschritt rückgängig machen",
         Off | NoClickFocus,
         "edit-undo"},
        {BitBtn17,
         "BitBtn17",
         {472, 12, 97, 34},
         u"&Änd.Rü.",
         u"Letzte Änderung (Eingabe über die Tastatur) rückgängig machen",
         Off | NoClickFocus,
         "edit-clear"},
        {BitBtn6,
         "BitBtn6",
         {16, 52, 97, 34},
         u"L&aden...",
         u"Text aus Datei laden",
         NoClickFocus,
         "document-open"},
        {BitBtn7,
         "BitBtn7",
         {120, 52, 129, 34},
         u"S&peichern...",
         u"Text in Datei speichern",
         Off | NoClickFocus,
         "document-save"},
        {BitBtn9,
         "BitBtn9",
         {256, 52, 113, 34},
         u"&Drucken...",
         u"Text drucken",
         Off | NoClickFocus,
         "document-print"},
        {BitBtn5,
         "BitBtn5",
         {376, 52, 81, 34},
         u"&Info...",
         u"Informationen und Hilfe",
         NoClickFocus,
         "help-browser"},
        {BitBtn8,
         "BitBtn8",
         {464, 52, 105, 34},
         u"Ori&ginal",
         u"Fenster auf Originalgröße bringen",
         Off | NoClickFocus,
         "zoom-original"},
        {BitBtn15,
         "BitBtn15",
         {16, 92, 105, 34},
         u"Suc&hen...",
         u"Im Text suchen",
         Off | NoClickFocus,
         "edit-find"},
        {BitBtn16,
         "BitBtn16",
         {128, 92, 113, 34},
         u"Erset&zen...",
         u"Im Text suchen und ersetzen",
         Off | NoClickFocus,
         "edit-find-replace"},
        {BitBtn18,
         "BitBtn18",
         {336, 92, 113, 34},
         u"&Optionen...",
         u"Programmeinstellungen",
         NoClickFocus,
         "preferences-system"},
        {BitBtn4,
         "BitBtn4",
         {456, 92, 113, 34},
         u"&Schließen",
         u"Programm beenden",
         NoClickFocus,
         "window-close"},
        {BitBtn11,
         "BitBtn11",
         {258, 134, 73, 28},
         u"&Quote",
         u"Textquote erzeugen",
         Off | NoClickFocus},
        {BitBtn12,
         "BitBtn12",
         {330, 134, 57, 28},
         u"&Un.",
         u"Textquote entfernen",
         Off | NoClickFocus},
        {BitBtn13,
         "BitBtn13",
         {258, 164, 73, 28},
         u"U&mbr.",
         u"Text umbrechen",
         Off | NoClickFocus},
        {BitBtn14,
         "BitBtn14",
         {330, 164, 57, 28},
         u"En&t.",
         u"Textumbrüche entfernen",
         Off | NoClickFocus},
        {Panel7, "Panel7", {16, 134, 201, 58}, u"", u"Umlaute umwandeln", Sunken},
        {Panel11, "Panel11", {217, 134, 36, 58}, u"", u"", Sunken},
        {Panel8, "Panel8", {392, 134, 177, 58}, u"", u"", Sunken},
        // The picture of undo that cannot be had, made from the undo glyph below.
        {Image2, "Image2", {576, 174, 32, 16}, u"", u"", Hidden},
    };
    platform::BuildControls(Panel1, buttons);
    // Sharp also where the desktop scales the window.
    Image1->setPixmap(platform::OwnPicture(QStringLiteral("zettelwerk"), QSize(32, 32)));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BuildConversionPanel();
    BuildReplacePanel();
    BuildOptionPanel();
    Image2->setPixmap(CrossedOut(TwoStateGlyph(BitBtn10->icon())));
    // The icon lies under the buttons it touches, so that they get the clicks.
    Image1->lower();
}

void TForm1::BuildConversionPanel() {
    // The WIN label stands in the middle; each arrow points from the form a
    // conversion reads to the one it writes.
    constexpr auto Arrow = DesignFont::Courier10Bold;
    const ControlRow conversions[] = {
        {Label3, "Label3", {3, 4, 38, 24}, u"HTML", u"", Centred},
        {Label4, "Label4", {81, 4, 39, 50}, u"WIN", u"", Centred},
        {Label5, "Label5", {160, 4, 38, 24}, u"DOS", u"", Centred},
        {Label6, "Label6", {160, 30, 38, 24}, u"ohne", u"", Centred},
        {Label7, "Label7", {3, 30, 38, 24}, u"MIME", u"", Centred},
        {Button1,
         "Button1",
         {42, 4, 19, 24},
         u"<",
         u"HTML-Umlaute <- WINDOWS-Umlaute",
         Off | NoClickFocus,
         nullptr,
         Arrow},
        {Button2,
         "Button2",
         {61, 4, 19, 24},
         u">",
         u"HTML-Umlaute -> WINDOWS-Umlaute",
         Off | NoClickFocus,
         nullptr,
         Arrow},
        {Button3,
         "Button3",
         {121, 4, 19, 24},
         u"<",
         u"WINDOWS-Umlaute <- DOS-Umlaute",
         Off | NoClickFocus,
         nullptr,
         Arrow},
        {Button4,
         "Button4",
         {140, 4, 19, 24},
         u">",
         u"WINDOWS-Umlaute -> DOS-Umlaute",
         Off | NoClickFocus,
         nullptr,
         Arrow},
        {Button5,
         "Button5",
         {130, 30, 19, 24},
         u">",
         u"WINDOWS-Umlaute -> ohne Umlaute",
         Off | NoClickFocus,
         nullptr,
         Arrow},
        {Button6,
         "Button6",
         {42, 30, 19, 24},
         u"<",
         u"MIME-Umlaute <- WINDOWS-Umlaute",
         Off | NoClickFocus,
         nullptr,
         Arrow},
        {Button7,
         "Button7",
         {61, 30, 19, 24},
         u">",
         u"MIME-Umlaute -> WINDOWS-Umlaute",
         Off | NoClickFocus,
         nullptr,
         Arrow},
    };
    platform::BuildControls(Panel7, conversions);
    // The format labels are grey until the field holds text.
    for (QLabel* label : {Label3, Label4, Label5, Label6, Label7}) {
        label->setForegroundRole(GreyText);
    }
}

void TForm1::BuildReplacePanel() {
    const ControlRow replace[] = {
        {Button8,
         "Button8",
         {3, 4, 30, 24},
         u"*>",
         u"Frei definierbares globales Ersetzen A>B",
         Off | NoClickFocus,
         nullptr,
         DesignFont::Courier10},
        {Button9,
         "Button9",
         {3, 30, 30, 24},
         u"*<",
         u"Frei definierbares globales Ersetzen B>A",
         Off | NoClickFocus,
         nullptr,
         DesignFont::Courier10},
    };
    platform::BuildControls(Panel11, replace);
}

void TForm1::BuildOptionPanel() {
    // A little wider than designed, so that the desktop's font shows every
    // caption whole; the boxes touch but do not overlap.
    const ControlRow options[] = {
        {CheckBox6,
         "CheckBox6",
         {6, 6, 57, 20},
         u"&Clipb.",
         u"Clipboardverknüpfung: Änderungen am Text werden immer sofort auf die "
         u"Zwischenablage übertragen"},
        {CheckBox3,
         "CheckBox3",
         {63, 6, 57, 20},
         u"P&rop.",
         u"Proportionalschrift oder Schrift mit fester Breite"},
        {CheckBox4, "CheckBox4", {120, 6, 56, 20}, u"Klei&n.", u"Kleine oder große Schrift"},
        {CheckBox5, "CheckBox5", {6, 32, 57, 20}, u"&Fens.", u"Fensterumbruch am rechten Rand"},
        {CheckBox2,
         "CheckBox2",
         {63, 32, 57, 20},
         u"&Vord.",
         u"Fenster immer im Vordergrund lassen"},
        {CheckBox1, "CheckBox1", {120, 32, 56, 20}, u"Hin&w.", u"Hinweise an-  und ausschalten"},
    };
    platform::BuildControls(Panel8, options);
}

} // namespace zw::shell
