/*
 * Builds the find and the replace dialog and turns their button presses into signals. One
 * protected constructor lays out both, with the replace row and buttons added on request;
 * ReplaceDialog then looks those extra controls up by object name. The search options live in the
 * controls themselves, so Options() and SetOptions() read and write the check boxes and radio
 * buttons directly. Only the replace flag is kept apart, in raising_, which is set just while a
 * Replace signal is being delivered.
 */
#include "platform/find_dialog.h"

#include "platform/single_line_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zw::platform {

namespace {

// The name given here is also the key by which ReplaceDialog finds its two buttons again.
QPushButton* MakeButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Return in an entry always means "&Weitersuchen".
    button->setAutoDefault(false);
    return button;
}

SingleLineEdit* MakeEntry(const char* name, QLabel* label, QWidget* parent) {
    auto* edit = new SingleLineEdit(FindDialog::MaxTextLength, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(220);
    // The buddy makes the label's mnemonic work: Alt+N on "Suchen &nach:" moves the focus to the
    // entry.
    label->setBuddy(edit);
    return edit;
}

} // namespace

FindDialog::FindDialog(QWidget* owner) : FindDialog(owner, false) {}

// The order in which the controls are created is also their Tab order: entries, check boxes,
// directions, buttons. The replace controls go into local variables because the members of
// ReplaceDialog do not exist yet while this base constructor runs.
FindDialog::FindDialog(QWidget* owner, bool withReplace) : QDialog(owner) {
    setObjectName(withReplace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(withReplace ? QStringLiteral("Ersetzen") : QStringLiteral("Suchen"));
    setModal(false);

    auto* fields = new QGridLayout;
    FindLabel = new QLabel(QStringLiteral("Suchen &nach:"), this);
    FindLabel->setObjectName(QStringLiteral("FindLabel"));
    FindEdit = MakeEntry("FindEdit", FindLabel, this);
    fields->addWidget(FindLabel, 0, 0);
    fields->addWidget(FindEdit, 0, 1);
    if (withReplace) {
        auto* label = new QLabel(QStringLiteral("Ersetzen &durch:"), this);
        label->setObjectName(QStringLiteral("ReplaceLabel"));
        fields->addWidget(label, 1, 0);
        fields->addWidget(MakeEntry("ReplaceEdit", label, this), 1, 1);
    }

    auto* checks = new QVBoxLayout;
    WholeWordBox = new QCheckBox(QStringLiteral("Nur &ganzes Wort suchen"), this);
    WholeWordBox->setObjectName(QStringLiteral("WholeWordBox"));
    MatchCaseBox = new QCheckBox(QStringLiteral("Groß-/&Kleinschreibung beachten"), this);
    MatchCaseBox->setObjectName(QStringLiteral("MatchCaseBox"));
    checks->addStretch(1);
    checks->addWidget(WholeWordBox);
    checks->addWidget(MatchCaseBox);

    DirectionBox = new QGroupBox(QStringLiteral("Richtung"), this);
    DirectionBox->setObjectName(QStringLiteral("DirectionBox"));
    // Both radio buttons have DirectionBox as parent, which makes them exclude each other.
    UpButton = new QRadioButton(QStringLiteral("Nach &oben"), DirectionBox);
    UpButton->setObjectName(QStringLiteral("UpButton"));
    DownButton = new QRadioButton(QStringLiteral("Nach &unten"), DirectionBox);
    DownButton->setObjectName(QStringLiteral("DownButton"));
    auto* directions = new QHBoxLayout(DirectionBox);
    directions->addWidget(UpButton);
    directions->addWidget(DownButton);

    auto* options = new QHBoxLayout;
    options->addLayout(checks);
    options->addWidget(DirectionBox, 0, Qt::AlignBottom);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch(1);

    auto* buttons = new QVBoxLayout;
    FindNextButton = MakeButton(QStringLiteral("&Weitersuchen"), "FindNextButton", this);
    FindNextButton->setDefault(true);
    buttons->addWidget(FindNextButton);
    if (withReplace) {
        buttons->addWidget(MakeButton(QStringLiteral("&Ersetzen"), "ReplaceButton", this));
        buttons->addWidget(MakeButton(QStringLiteral("&Alle ersetzen"), "ReplaceAllButton", this));
    }
    CancelButton = MakeButton(QStringLiteral("Abbrechen"), "CancelButton", this);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);

    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left, 1);
    whole->addLayout(buttons);
    // The window takes exactly the size its contents need and cannot be resized.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    // Needs the controls above. Without it neither direction would be checked at first.
    SetOptions(frDown);
    connect(FindNextButton, &QPushButton::clicked, this, [this] { emit Find(this); });
    // reject() only hides the dialog, so its text and options are still there at the next
    // Execute().
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindDialog::FindText() const {
    return FindEdit->text();
}

void FindDialog::SetFindText(const QString& text) {
    FindEdit->setText(text);
}

// Starts from raising_, which is 0 outside a replace event. With "Nach &unten" and match case
// checked the result is 1 + 2 = 3; while "&Alle ersetzen" is being reported it is 16 + 1 + 2 = 19.
FindOptions FindDialog::Options() const {
    FindOptions options = raising_;
    if (DownButton->isChecked()) {
        options |= frDown;
    }
    if (MatchCaseBox->isChecked()) {
        options |= frMatchCase;
    }
    if (WholeWordBox->isChecked()) {
        options |= frWholeWord;
    }
    return options;
}

// Checks the wanted direction instead of clearing the other, since Qt does not let the checked
// button of an exclusive group be unchecked. Without frDown the direction is up; frReplace and
// frReplaceAll are ignored here.
void FindDialog::SetOptions(FindOptions options) {
    (options & frDown ? DownButton : UpButton)->setChecked(true);
    MatchCaseBox->setChecked(options & frMatchCase);
    WholeWordBox->setChecked(options & frWholeWord);
}

void FindDialog::Execute() {
    show();
    raise();
    activateWindow();
    // With the old text selected, typing replaces it at once.
    FindEdit->setFocus();
    FindEdit->selectAll();
}

// Options() carries the flag only until RaiseReplace() returns, so a slot has to be connected
// directly; a queued one would run after raising_ is back to 0.
void FindDialog::RaiseWith(FindOption button) {
    raising_ = button;
    RaiseReplace();
    raising_ = FindOption(0);
}

// The names must match those given in the FindDialog constructor, or findChild() returns null. The
// lookup cannot move into the base, because the nullptr initialisers of these members run after it
// and would wipe the pointers.
ReplaceDialog::ReplaceDialog(QWidget* owner) : FindDialog(owner, true) {
    ReplaceLabel = findChild<QLabel*>(QStringLiteral("ReplaceLabel"));
    ReplaceEdit = findChild<SingleLineEdit*>(QStringLiteral("ReplaceEdit"));
    ReplaceButton = findChild<QPushButton*>(QStringLiteral("ReplaceButton"));
    ReplaceAllButton = findChild<QPushButton*>(QStringLiteral("ReplaceAllButton"));
    connect(ReplaceButton, &QPushButton::clicked, this, [this] { RaiseWith(frReplace); });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { RaiseWith(frReplaceAll); });
}

QString ReplaceDialog::ReplaceText() const {
    return ReplaceEdit->text();
}

void ReplaceDialog::SetReplaceText(const QString& text) {
    ReplaceEdit->setText(text);
}

// Reached through RaiseWith(), which has set the button's flag by then.
void ReplaceDialog::RaiseReplace() {
    emit Replace(this);
}

} // namespace zw::platform
