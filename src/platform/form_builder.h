#pragma once

// Windows are built from tables: one row per control, as a form designer lays
// them out, and one description of the window itself. A window writes its
// rows and calls BuildForm, or BuildControls for the controls of one panel;
// the builder makes each control, names it, places it and gives it its
// caption, hint, font, start state and glyph. An edit field is a one-line
// entry (SingleLineEdit) of at most 255 characters. A button, check box or
// radio button takes the focus from Tab and from the left mouse button only
// (NoClickFocus: from Tab only), a right or middle press never moves it, and
// a focused one always shows its focus mark:
//
//   const platform::ControlRow rows[] = {
//       {BitBtn1, "BitBtn1", {16, 12, 105, 34}, u"&Kopieren", u"Text kopieren", Off,
//        "edit-copy"},
//       {Kind::Label, "Label1", {16, 50, 90, 17}, u"Zeilenlänge:"},
//   };
//   platform::BuildControls(Panel1, rows);
//
// The first column is either the window's member that receives the control
// (a QFrame*, QLabel*, QLineEdit*, QPushButton*, QCheckBox* or QRadioButton*;
// its type is the control's kind) or just a kind, for a control the window
// finds by its name if it needs it at all. A table that fills members is
// written where the window builds itself; a table of kinds may be a constant.
//
// What a screen reader says: a control's accessible name is its caption
// without the & (and follows the caption when it changes), its description
// its hint. A control whose caption does not say in words what it does (an
// arrow, an abbreviation, a picture, an entry) gets its name from a small
// table of SpokenName rows (NameControls).

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <span>
#include <type_traits>

class QCheckBox;
class QFont;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zw::platform {

// The fonts of the form design.
enum class DesignFont {
    Inherited,       // the font of the window or panel the control sits in
    SansSerif13,     // "MS Sans Serif", 13 pixels
    SansSerif13Bold, // the same in bold
    Courier10,       // "Courier", 10 points
    Courier10Bold,   // the same in bold
};

// The font called design, with a style hint, so that a system without the
// family takes a similar one.
QFont DesignedFont(DesignFont design);

// Start states and roles of a control; combine them with |.
enum ControlFlag : unsigned {
    On = 0,                  // enabled and visible: what a row without flags is
    Off = 1u << 0,           // disabled at start
    Hidden = 1u << 1,        // invisible at start
    DefaultButton = 1u << 2, // the dialog's button that Return presses, at every show
    Raised = 1u << 3,        // a panel with a raised bevel
    Sunken = 1u << 4,        // a panel with a sunken bevel
    Centred = 1u << 5,       // a label's caption centred in its bounds
    RightAligned = 1u << 6,  // a label's caption at the right, centred in height
    ReadOnly = 1u << 7,      // an edit field the user cannot change
    // A button the mouse never gives the focus (its action hands the focus
    // back to where the user works); Tab still reaches it.
    NoClickFocus = 1u << 8,
};

// Where a control sits in its parent, in pixels.
struct Bounds {
    int left, top, width, height;
};

// What a row builds: a control of a kind, and the member of the window (if
// any) that receives it.
class Control {
  public:
    enum class Kind { Panel, Label, Edit, Button, CheckBox, RadioButton };

    constexpr Control(Kind kind) : kind_(kind) {}

    template <typename Widget>
    requires(std::is_same_v<Widget, QFrame> || std::is_same_v<Widget, QLabel> ||
             std::is_same_v<Widget, QLineEdit> || std::is_same_v<Widget, QPushButton> ||
             std::is_same_v<Widget, QCheckBox> || std::is_same_v<Widget, QRadioButton>)
        Control(Widget*& member)
        : kind_(KindOf<Widget>()), member_(&member), keep_(&Keep<Widget>) {}

    Kind kind() const { return kind_; }

    // Hands the built control to the member, if the row names one.
    void Keep(QWidget* control) const {
        if (keep_) {
            keep_(member_, control);
        }
    }

  private:
    template <typename Widget> static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<Widget, QFrame>) {
            return Kind::Panel;
        } else if constexpr (std::is_same_v<Widget, QLabel>) {
            return Kind::Label;
        } else if constexpr (std::is_same_v<Widget, QLineEdit>) {
            return Kind::Edit;
        } else if constexpr (std::is_same_v<Widget, QPushButton>) {
            return Kind::Button;
        } else if constexpr (std::is_same_v<Widget, QCheckBox>) {
            return Kind::CheckBox;
        } else {
            return Kind::RadioButton;
        }
    }

    template <typename Widget> static void Keep(void* member, QWidget* control) {
        *static_cast<Widget**>(member) = static_cast<Widget*>(control);
    }

    Kind kind_;
    void* member_ = nullptr;
    void (*keep_)(void*, QWidget*) = nullptr;
};

// One control as designed.
struct ControlRow {
    Control control;
    const char* name; // the designer's name; becomes the control's objectName
    Bounds bounds;
    // With its & mnemonic; an edit field's text; a panel's caption stands in
    // its middle.
    const char16_t* caption = u"";
    const char16_t* hint = u""; // the tooltip; empty: none
    unsigned flags = On;        // ControlFlag bits
    // A button's glyph: a name of the icon theme, looked up through Glyph. A
    // label's picture: a resource file, shown at its own size in the label's
    // top-left corner.
    const char* glyph = nullptr;
    DesignFont font = DesignFont::Inherited;
};

// A window as designed.
struct FormDesign {
    const char* name;        // becomes the window's objectName
    const char16_t* caption; // the window title
    // The size of the window's inside; a window with a size cannot be
    // resized. 0 × 0 leaves the size to the window.
    int width = 0, height = 0;
    DesignFont font = DesignFont::Inherited; // what its controls inherit
};

// Builds every row's control into parent, in the order of the table (later
// rows lie above earlier ones), and hands each to its member.
void BuildControls(QWidget* parent, std::span<const ControlRow> rows);

// Names, captions, sizes and fonts the window form as designed, then builds
// its controls into it.
void BuildForm(QWidget* form, const FormDesign& design, std::span<const ControlRow> rows = {});

// The accessible name of the control called control (its objectName), in
// full words.
struct SpokenName {
    const char* control;
    const char16_t* name;
};

// Gives each named control among the descendants of form the accessible name
// of its row; the name then stays when the caption changes. A row whose
// control does not exist is a fault of the table and is reported as a
// warning.
void NameControls(QWidget* form, std::span<const SpokenName> names);

// Tab and Shift+Tab go through the controls in this order.
void OrderTabs(std::span<QWidget* const> controls);

// The glyph called name: the icon theme's icon of that name where the desktop
// names a theme (other than the bare hicolor) that has one, else the
// program's own picture of it (OwnGlyph). Each name is
// looked up once and kept for the run, since asking the theme is slow. Null
// for a name that neither knows.
QIcon Glyph(const QString& name);

// The program's own picture for the glyph name, drawn from its resources at
// whatever size and in whatever mode it is shown; null for a name it has no
// picture of.
QIcon OwnGlyph(const QString& name);

// The program's own picture for the glyph name at size (in the window's
// pixels), drawn for the screen's pixels, so that it stays sharp where the
// desktop scales its windows; null for a name it has no picture of.
QPixmap OwnPicture(const QString& name, const QSize& size);

} // namespace zw::platform
