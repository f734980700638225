// What a screen reader and the keyboard find in every window: names in words,
// hints as descriptions, a tab order through the rows, and colours that stay
// readable on a dark desktop.
#include "shell/main_window.h"

#include "common/main_window_fixture.h"
#include "platform/find_dialog.h"
#include "platform/memo.h"
#include "shell/program.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace zw::shell;

namespace {

// Checks the program's windows from outside: through the texts QAccessible gives out, through
// simulated Tab presses, and through the pixels of grabbed controls. The free functions judge a
// single control (is it operable, is its name in words, how strong is its contrast), while the
// fixture lists the windows and walks the tab order. The find and replace dialogs are built on the
// form, so the fixture makes them after it and drops them before it ends. Tests that need a window
// on the screen show it without running it modally and hide it before going on to the next.
std::string Of(const QWidget* w) {
    const QWidget* window = w->window();
    return (window != w ? window->objectName() + QLatin1Char('.') : QString()).toStdString() +
           w->objectName().toStdString();
}

// Empty both when the control has no accessible interface and when the interface has no such text;
// for the tests the two are the same failure.
QString AccessibleText(QWidget* w, QAccessible::Text which) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(which) : QString();
}

// A control a person operates: what takes the focus, and every button; the
// parts of a composite control speak through it.
bool Operable(const QWidget* w) {
    // Looks at the direct parent alone, for example for the line edit inside a spin box. A widget
    // without a parent passes, since qobject_cast of null gives null.
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent)) {
        return false;
    }
    // Buttons count even with Qt::NoFocus: they can still be clicked, so they need a name.
    return qobject_cast<const QAbstractButton*>(w) || w->focusPolicy() != Qt::NoFocus;
}

// Says in words what it is: letters, no arrows or stars, no abbreviation
// (a word ending in a full stop); a closing ellipsis is no abbreviation.
bool InWords(QString name) {
    // "Laden..." is judged as "Laden"; with the dots left on, its last word would look like an
    // abbreviation.
    if (name.endsWith(QLatin1String("..."))) {
        name.chop(3);
    }
    // This also turns down an empty name, as any_of over nothing is false.
    if (!std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); })) {
        return false;
    }
    if (name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('>')) ||
        name.contains(QLatin1Char('*'))) {
        return false;
    }
    // "Nr. 5" fails because of the word "Nr.", while a full stop inside a word, as in "3.5",
    // passes.
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.endsWith(QLatin1Char('.'))) {
            return false;
        }
    }
    return true;
}

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them: 1 for equal colours, 21 for black on white.
double Luminance(QRgb rgb) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        // Very dark values take the linear branch, the others the power curve: 10 / 255 is 0.0392
        // and still linear, 11 / 255 is 0.0431 and no longer.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black gives 0.
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Taking the larger value as numerator makes the order of the arguments irrelevant. The 0.05
    // keeps the divisor above zero: white against black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How far what the control draws stands out from its background (the colour
// most of it shows): the contrast of the pixel that differs most.
double ShownContrast(QWidget* w) {
    // Format_RGB32 has no transparency, so every pixel reads as opaque and equal colours fall
    // under one key.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the colour met first stays, and the order of a QHash is not fixed; the result
        // is dependable where one colour clearly covers the most pixels.
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // 1.0 is the lowest possible ratio: a control drawn in a single colour, or an empty image,
    // keeps it and fails every threshold used below.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // The strongest pixel decides, so the blended edges of smoothed letters do not pull the
        // result down. An icon in the control counts just as its text does.
        best = std::max(best, Contrast(it.key(), background));
    }
    return best;
}

// A dark desktop palette, as a desktop's dark colour scheme gives it.
QPalette DarkPalette() {
    QPalette dark;
    // Disabled is left out here because it gets its own grey below; the calls without a group set
    // a colour for all groups at once.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::WindowText, QColor(0xff, 0xff, 0xff));
        dark.setColor(group, QPalette::Text, QColor(0xff, 0xff, 0xff));
        dark.setColor(group, QPalette::ButtonText, QColor(0xff, 0xff, 0xff));
    }
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    dark.setColor(QPalette::Light, QColor(0x97, 0x97, 0x97));
    dark.setColor(QPalette::Midlight, QColor(0x5e, 0x5c, 0x5b));
    dark.setColor(QPalette::Dark, QColor(0x30, 0x2f, 0x2e));
    dark.setColor(QPalette::Mid, QColor(0x4a, 0x49, 0x47));
    dark.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
    dark.setColor(QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf9));
    dark.setColor(QPalette::Link, QColor(0x09, 0x86, 0xd3));
    dark.setColor(QPalette::LinkVisited, QColor(0xa7, 0x0b, 0x06));
    dark.setColor(QPalette::ToolTipBase, QColor(0x3f, 0x3f, 0x36));
    dark.setColor(QPalette::ToolTipText, QColor(0xff, 0xff, 0xff));
    dark.setColor(QPalette::PlaceholderText, QColor(0xff, 0xff, 0xff, 0x80));
    return dark;
}

class AccessibilityTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Needs form, so it comes after the base class has set up.
        find = std::make_unique<zw::platform::FindDialog>(form);
        replace = std::make_unique<zw::platform::ReplaceDialog>(form);
    }
    void TearDown() override {
        // Both dialogs go before End(): a Qt parent deletes its children, and the unique_ptrs
        // would then delete them a second time.
        find.reset();
        replace.reset();
        End();
    }

    // Every window a person meets: the program's own and the find and replace
    // dialogs.
    std::vector<QWidget*> Windows() const {
        // The pointers are borrowed. The form itself is in the list too, which is why the tests
        // compare each window with form before showing or hiding it.
        std::vector<QWidget*> windows;
        for (const ProgramWindow& window : AllWindows()) {
            windows.push_back(window.window);
        }
        windows.push_back(find.get());
        windows.push_back(replace.get());
        return windows;
    }

    // Shows window without waiting for anyone's answer, as its first Tab
    // would find it.
    static void ShowModeless(QWidget* window) {
        window->show();
        window->activateWindow();
        // ASSERT_TRUE returns from this helper alone; the calling test records the failure and
        // runs on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << Of(window);
    }

    static void PressTab(QWidget* focused) {
        // The text field keeps Tab for the text; Ctrl+Tab leaves it.
        const bool field = qobject_cast<zw::platform::Memo*>(focused) != nullptr;
        QTest::keyClick(focused, Qt::Key_Tab, field ? Qt::ControlModifier : Qt::NoModifier);
    }

    // The controls Tab reaches from the focused one, once round, in order.
    static std::vector<QWidget*> TabRound(QWidget* window) {
        std::vector<QWidget*> visited;
        // Without a focused widget there is nowhere to start, and the empty result makes the
        // caller's checks fail.
        QWidget* first = QApplication::focusWidget();
        if (!first) {
            return visited;
        }
        visited.push_back(first);
        // The limit ends a walk whose chain never comes back to the first control. Such a walk
        // collects controls twice, which a caller can tell by comparing with a set.
        for (int i = 0; i < 200; ++i) {
            PressTab(QApplication::focusWidget());
            QWidget* now = QApplication::focusWidget();
            // Ends when the focus is lost, when the round is closed, or when Tab has led into
            // another window; that last widget is not recorded.
            if (!now || now == first || now->window() != window) {
                break;
            }
            visited.push_back(now);
        }
        return visited;
    }

    std::unique_ptr<zw::platform::FindDialog> find;
    std::unique_ptr<zw::platform::ReplaceDialog> replace;
};

} // namespace

TEST_F(AccessibilityTest, EveryControlOfEveryWindowIsNamedInWordsWithItsHintAsDescription) {
    Show();
    int operable = 0;
    // Both states of the hints box are tried: a control that has a tool tip must give it as its
    // description, whether hints are on or off.
    for (const bool hints : {true, false}) {
        form->CheckBox1->setChecked(hints);
        for (QWidget* window : Windows()) {
            EXPECT_FALSE(AccessibleText(window, QAccessible::Name).isEmpty()) << Of(window);
            // The search is recursive and does not stop at child windows, so controls of a dialog
            // parented to this window turn up here as well.
            for (QWidget* control : window->findChildren<QWidget*>()) {
                const QString name = AccessibleText(control, QAccessible::Name);
                if (Operable(control)) {
                    ++operable;
                    EXPECT_TRUE(InWords(name))
                        << Of(control) << " is called \"" << name.toStdString() << "\"";
                }
                if (!control->toolTip().isEmpty()) {
                    EXPECT_EQ(AccessibleText(control, QAccessible::Description), control->toolTip())
                        << Of(control) << " with hints " << hints;
                }
            }
        }
    }
    // The counter runs through both passes of the hints loop, hence twice 40. Without this check a
    // walk that finds nothing would pass.
    EXPECT_GT(operable, 2 * 40) << "the walk missed the controls";
    // Neither takes the focus, and a screen reader needs both.
    EXPECT_EQ(AccessibleText(form->Memo1, QAccessible::Name), "Textfeld");
    EXPECT_EQ(AccessibleText(form->Memo1, QAccessible::Description),
              "Feld zum Eingeben des Textes");
    EXPECT_EQ(AccessibleText(form->Image1, QAccessible::Name), "Programmsymbol");
}

TEST_F(AccessibilityTest, TheLengthAndTheUndoButtonAreToldAsTheyChange) {
    Show();
    auto name = [](QWidget* control) {
        return AccessibleText(control, QAccessible::Name).toStdString();
    };
    Given(QString());
    EXPECT_EQ(name(form->Label2), "Länge des Textes: 0 Zeichen");
    Given(QStringLiteral("Grüße\r\nzurück"));
    // 5 letters, 2 for the line break and 6 letters make 13.
    EXPECT_EQ(name(form->Label2), "Länge des Textes: 13 Zeichen");

    // Each step changes the text, so each is recorded.
    struct Case {
        // A pointer to member, so that the table can name buttons without an object;
        // form->*c.button picks the real one.
        QPushButton* TForm1::*button;
        const char* undo;
    };
    // The order matters: a row that encodes comes before the row that decodes the same form, so
    // the decoder has something to change.
    const Case cases[] = {
        {&TForm1::Button1, "Rückgängig: HTML aus Windows"},
        {&TForm1::Button2, "Rückgängig: Windows aus HTML"},
        {&TForm1::Button6, "Rückgängig: MIME aus Windows"},
        {&TForm1::Button7, "Rückgängig: Windows aus MIME"},
        {&TForm1::Button4, "Rückgängig: DOS aus Windows"},
        {&TForm1::Button3, "Rückgängig: Windows aus DOS"},
        {&TForm1::Button5, "Rückgängig: ohne Umlaute aus Windows"},
    };
    for (const Case& c : cases) {
        Click(form->*c.button);
        EXPECT_EQ(name(form->BitBtn10), c.undo);
    }
    // A single undo empties the button although several steps went before: only the last step can
    // be taken back.
    Click(form->BitBtn10);
    EXPECT_EQ(form->BitBtn10->text(), NothingToUndo);
    EXPECT_EQ(name(form->BitBtn10), "Rückgängig");
}

TEST_F(AccessibilityTest, TabGoesFromTheFieldThroughTheButtonPanelRowByRow) {
    Show();
    Given(QStringLiteral("Text"));
    form->activateWindow();
    // Focus belongs to the active window; before that, focusWidget() may be null and TabRound
    // would come back empty.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->Memo1->setFocus();
    std::vector<std::string> visited;
    for (QWidget* control : TabRound(form)) {
        visited.push_back(control->objectName().toStdString());
    }
    // Row by row; in the bottom row each small panel row by row before the
    // next. A disabled button is passed over.
    const char* const rows[] = {
        "Memo1",     "BitBtn1",   "BitBtn2",   "BitBtn3",   "BitBtn10",  "BitBtn17",  "BitBtn6",
        "BitBtn7",   "BitBtn9",   "BitBtn5",   "BitBtn8",   "BitBtn15",  "BitBtn16",  "BitBtn18",
        "BitBtn4",   "Button1",   "Button2",   "Button3",   "Button4",   "Button6",   "Button7",
        "Button5",   "Button8",   "Button9",   "BitBtn11",  "BitBtn12",  "BitBtn13",  "BitBtn14",
        "CheckBox6", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox2", "CheckBox1",
    };
    std::vector<std::string> expected;
    for (const char* name : rows) {
        // Asked at run time, with text in the field, because which buttons are enabled depends on
        // the state of the program.
        if (form->findChild<QWidget*>(QLatin1String(name))->isEnabled()) {
            expected.push_back(name);
        }
    }
    // Guards the filter above: at least 26 of the 34 names must be enabled, or the comparison
    // would prove little.
    ASSERT_GT(expected.size(), 25u);
    EXPECT_EQ(visited, expected);
    // Tab types a tab into the text.
    form->Memo1->SetSel(4, 0);
    // The caret stands at 4, behind "Text", so the tab lands at the end.
    QTest::keyClick(form->Memo1, Qt::Key_Tab);
    EXPECT_EQ(form->Memo1->Text(), "Text\t");
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
}

TEST_F(AccessibilityTest, TheKeyboardReachesEveryControlOfEveryWindowEachMnemonicOnce) {
    Show();
    Given(QStringLiteral("Text"));
    for (QWidget* window : Windows()) {
        if (window != form) {
            ShowModeless(window);
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << Of(window);
        // A window can become active without any control having the focus, and then TabRound would
        // have no start.
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window) {
            // The focus chain is a ring, so the loop ends at the window itself when nothing in it
            // qualifies.
            for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
                // The bit test also accepts StrongFocus and WheelFocus, which contain TabFocus.
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
        }
        const std::vector<QWidget*> round = TabRound(window);
        // The set drops duplicates, so a smaller size than the list's means the walk met a control
        // twice.
        const std::set<QWidget*> reached(round.begin(), round.end());
        EXPECT_EQ(reached.size(), round.size()) << Of(window) << ": a control twice";
        // Made anew for each window: the same mnemonic in two windows is no conflict.
        std::map<int, std::string> mnemonics;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || !control->isEnabled()) {
                continue;
            }
            // A control with a focus proxy hands the focus on and never holds it, so the walk
            // cannot list it.
            if ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
                Operable(control)) {
                EXPECT_TRUE(reached.count(control)) << Of(control) << " is not reached by Tab";
            }
            QString caption;
            // Only captions whose mnemonic does something are read; a label's works through its
            // buddy, so a label without one is left out.
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                caption = button->text();
            } else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy()) {
                caption = label->text();
            }
            // "&Drucken" gives Alt+D; a caption without a mnemonic gives an empty sequence and is
            // passed over.
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (!key.isEmpty()) {
                // When the key is taken, emplace keeps the older entry and points to it, so the
                // message can name both controls.
                const auto [at, fresh] = mnemonics.emplace(key[0].toCombined(), Of(control));
                EXPECT_TRUE(fresh) << Of(control) << " and " << at->second << " share "
                                   << key.toString().toStdString();
            }
        }
        if (window != form) {
            window->hide();
        }
    }
}

TEST_F(AccessibilityTest, TextFieldAndEveryLabelStayReadableOnALightAndADarkDesktop) {
    const QPalette light = QApplication::palette();
    // Puts the palette back in its destructor, so that later tests get it however this one ends.
    struct Restore {
        QPalette palette;
        ~Restore() {
            QApplication::setPalette(palette);
            QApplication::processEvents();
        }
    } restore{light};
    struct Case {
        const char* desktop;
        QPalette palette;
    };
    // "light" is the palette the application had when the test began; only the dark one is made
    // here.
    const Case cases[] = {{"light", light}, {"dark", DarkPalette()}};
    Show();
    for (const Case& c : cases) {
        QApplication::setPalette(c.palette);
        // The windows take a new palette from posted events.
        QApplication::processEvents();
        // Grey while the field is empty, then black: both readable, and one
        // told from the other.
        form->Memo1->SetText(QString());
        std::vector<double> grey;
        // Measured while the field is empty and compared by index below, so FormatLabels() has to
        // give the same order both times.
        for (QLabel* label : FormatLabels()) {
            grey.push_back(ShownContrast(label));
        }
        Given(QStringLiteral("Grüße"));
        for (std::size_t i = 0; i < grey.size(); ++i) {
            QLabel* label = FormatLabels()[i];
            const double black = ShownContrast(label);
            EXPECT_GE(grey[i], 3.0) << Of(label) << " greyed on " << c.desktop;
            EXPECT_GE(black, 4.5) << Of(label) << " on " << c.desktop;
            // Both values are measured against the same background, so their quotient is roughly
            // the contrast between grey and black. A grey of 4 calls for a black of at least 6; at
            // a grey of 3 the quotient asks for just the 4.5 of the line above.
            EXPECT_GE(black / grey[i], 1.5) << Of(label) << " on " << c.desktop;
        }
        // The viewport alone is grabbed, so that the frame and the scroll bars cannot supply the
        // contrast.
        EXPECT_GE(ShownContrast(form->Memo1->viewport()), 4.5) << c.desktop;

        for (QWidget* window : Windows()) {
            if (window != form) {
                ShowModeless(window);
            }
            // At least what the guidelines ask of large text: the desktop's
            // own link colour on a dark scheme has about 4.
            for (QLabel* label : window->findChildren<QLabel*>()) {
                // An empty label draws no text and would come out near 1, and a disabled one may
                // be pale.
                if (label->isVisible() && label->isEnabled() && !label->text().isEmpty()) {
                    EXPECT_GE(ShownContrast(label), 3.0) << Of(label) << " on " << c.desktop;
                }
            }
            if (window != form) {
                window->hide();
            }
        }
    }
}

// Also run at the desktop scales 1.5 and 2 (tests/shell/CMakeLists.txt).
TEST_F(AccessibilityTest, EveryCaptionFitsItsControlAtTheDesktopsScale) {
    Show();
    Given(QStringLiteral("Text"));
    int captions = 0;
    for (QWidget* window : Windows()) {
        if (window != form) {
            ShowModeless(window);
        }
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible()) {
                continue;
            }
            QString text;
            QRectF room;
            qreal extra = 0;
            if (auto* button = qobject_cast<QPushButton*>(control)) {
                QStyleOptionButton option;
                option.initFrom(button);
                text = button->text();
                // The style says how much room its borders leave for the contents, so the check
                // follows the style in use.
                room = control->style()->subElementRect(QStyle::SE_PushButtonContents, &option,
                                                        button);
                // An icon takes its width plus 4 for the gap from the room of the text.
                extra = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            } else if (auto* box = qobject_cast<QAbstractButton*>(control)) {
                QStyleOptionButton option;
                option.initFrom(box);
                // Any button that is neither a push button nor a radio button is measured like a
                // check box.
                const bool radio = qobject_cast<QRadioButton*>(box) != nullptr;
                text = box->text();
                room = control->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                              : QStyle::SE_CheckBoxContents,
                                                        &option, box);
            } else if (auto* label = qobject_cast<QLabel*>(control)) {
                // The width of a single line says nothing about text that wraps or carries markup.
                if (label->wordWrap() || Qt::mightBeRichText(label->text())) {
                    continue;
                }
                text = label->text();
                room = label->contentsRect();
                // The indent takes room on the left; a negative one, which leaves the choice to
                // Qt, counts as 0 here.
                room.adjust(label->indent() > 0 ? label->indent() : 0, 0, 0, 0);
            }
            // Removes each ampersand not followed by another: "&Drucken" becomes "Drucken", and "A
            // && B" becomes "A & B", as they are drawn.
            text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            if (text.isEmpty() || text.contains(QLatin1Char('\n'))) {
                continue;
            }
            ++captions;
            const QFontMetricsF metrics(control->font());
            // Half a pixel is allowed for fractional text widths.
            EXPECT_LE(metrics.horizontalAdvance(text) + extra, room.width() + 0.5)
                << Of(control) << " \"" << text.toStdString() << "\" at scale "
                << qApp->devicePixelRatio();
            EXPECT_LE(metrics.height(), room.height() + 0.5) << Of(control);
        }
        if (window != form) {
            window->hide();
        }
    }
    // Keeps the test from passing when the filters above let almost nothing through.
    EXPECT_GT(captions, 40);
}
