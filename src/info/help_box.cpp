/*
 * Builds the help window's controls and fills its text field with one of six pages at a time.
 * ShowHelpPage alone changes the page: the arrow buttons pass it the neighbour of CurrentPage, and
 * activating the window passes the options' page while that dialog is visible. The page text is
 * put together from the program's Texts, so these must be filled before the window is constructed.
 */
#include "info/help_box.h"

#include "dialogs/options_box.h"
#include "info/program_texts.h"
#include "platform/form_builder.h"
#include "platform/memo.h"
#include "shell/program.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zw::info {

using platform::ControlRow;
using platform::DesignFont;
using enum platform::ControlFlag;

THelpBox::THelpBox(shell::Program& program) : QWidget(nullptr, Qt::Window), program_(program) {
    platform::BuildForm(this, {"HelpBox", u"Zettelwerk - Hilfe"});

    Memo1 = new platform::Memo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(17);
    Memo1->setFont(font);

    const ControlRow bar[] = {{Panel3, "Panel3", {0, 0, 593, 47}, u"", u"", Raised}};
    // The bar comes first because it becomes the parent of the buttons built next; their positions
    // count from its corner.
    platform::BuildControls(this, bar);
    const ControlRow buttons[] = {
        {BitBtn1, "BitBtn1", {8, 7, 150, 33}, u"Zum &Zettelwerk", u"", On, "zettelwerk"},
        {BitBtn2, "BitBtn2", {166, 7, 150, 33}, u"Hilfe &schließen", u"", On, "window-close"},
        {Panel1,
         "Panel1",
         {340, 10, 120, 27},
         u"Seite 0 / 6",
         u"",
         Centred,
         nullptr,
         DesignFont::SansSerif13Bold},
        {BitBtn3, "BitBtn3", {478, 7, 43, 33}, u"", u"Vorige Seite"},
        {BitBtn4, "BitBtn4", {529, 7, 43, 33}, u"", u"Nächste Seite"},
    };
    platform::BuildControls(Panel3, buttons);
    static constexpr platform::SpokenName names[] = {
        {"Memo1", u"Hilfetext"},
        {"BitBtn3", u"Vorige Seite"},
        {"BitBtn4", u"Nächste Seite"},
    };
    platform::NameControls(this, names);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Red arrows on every desktop: the theme's arrows have other colours.
    BitBtn3->setIcon(platform::OwnGlyph(QStringLiteral("go-previous")));
    BitBtn4->setIcon(platform::OwnGlyph(QStringLiteral("go-next")));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The text field takes all height left over, while the bar below keeps the height it was built
    // with.
    column->addWidget(Memo1, 1);
    Panel3->setFixedHeight(Panel3->height());
    column->addWidget(Panel3);

    connect(BitBtn1, &QPushButton::clicked, this, &THelpBox::BitBtn1Click);
    // Hiding leaves the window and CurrentPage alive, so the next ShowHelpWindow finds the same
    // page.
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::hide);
    connect(BitBtn3, &QPushButton::clicked, this, &THelpBox::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &THelpBox::BitBtn4Click);
    // Comes last because it reads the sizes and positions of the finished controls.
    FormCreate();
}

void THelpBox::FormCreate() {
    // The limits follow the controls as laid out.
    MinWidth = BitBtn4->x() + BitBtn4->width() + BitBtn4->width() / 2;
    // With the design sizes the limits are 529 + 43 + 21 = 593 wide and 4 * 47 = 188 high, and the
    // window opens 16 * 33 + 16 = 544 high.
    MinHeight = 4 * Panel3->height();
    setMinimumSize(MinWidth, MinHeight);
    resize(MinWidth, 16 * BitBtn1->height() + BitBtn1->height() / 2);
    // After a failed start no page is built: CurrentPage stays 0 and the label keeps "Seite 0 /
    // 6".
    if (!program_.StartFailed) {
        ShowHelpPage(1);
    }
}

void THelpBox::ShowHelpPage(int n) {
    if (n == CurrentPage || n < 1 || n > PageCount) {
        return;
    }
    Panel1->setText(QStringLiteral("Seite %1 / %2").arg(n).arg(PageCount));
    Memo1->SetText(BuildHelpPage(program_.Texts, n));
    // The page buttons as the page calls for; pages 3 and 4 are reached only
    // from pages where both are enabled already.
    switch (n) {
    case 1:
        BitBtn3->setEnabled(false);
        BitBtn4->setEnabled(true);
        break;
    // Coming from page 1, the next button is enabled already; likewise page 5 only has to undo
    // what page 6 disabled.
    case 2:
        BitBtn3->setEnabled(true);
        break;
    case 5:
        BitBtn4->setEnabled(true);
        break;
    case PageCount:
        BitBtn4->setEnabled(false);
        break;
    default:
        break;
    }
    CurrentPage = n;
}

void THelpBox::ShowHelpWindow() {
    // A plain show() would leave a minimised window minimised.
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

bool THelpBox::event(QEvent* event) {
    // The base class handles the event first; its answer is returned unchanged, whether or not the
    // page is switched.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return handled;
}

// Runs at each activation, so a reader who had turned to another page is brought back to page 4
// while the options dialog is visible. Both arrows are enabled here because ShowHelpPage leaves
// them alone for page 4, and the jump may come from page 1 or 6, where one is disabled.
void THelpBox::FormActivate() {
    if (OptionsBoxVisible()) {
        ShowHelpPage(OptionsPage);
        BitBtn3->setEnabled(true);
        BitBtn4->setEnabled(true);
    }
}

void THelpBox::BitBtn1Click() {
    // Back to where the help was asked for; the help stays open.
    QWidget* target = OptionsBoxVisible() ? static_cast<QWidget*>(program_.OptionsBox.get())
                                          : program_.MainForm().Window();
    target->show();
    target->raise();
    target->activateWindow();
}

void THelpBox::BitBtn3Click() {
    if (CurrentPage > 1) {
        ShowHelpPage(CurrentPage - 1);
    }
}

void THelpBox::BitBtn4Click() {
    if (CurrentPage < PageCount) {
        ShowHelpPage(CurrentPage + 1);
    }
}

bool THelpBox::OptionsBoxVisible() const {
    // The dialog may not exist yet, so the pointer is tested before it is asked.
    return program_.OptionsBox && program_.OptionsBox->isVisible();
}

} // namespace zw::info
