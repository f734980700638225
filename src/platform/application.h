#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QApplication;
class QHelpEvent;
class QKeyEvent;
class QWidget;

namespace zw::platform {

// --- Application title -----------------------------------------------------

// The program's title as a whole (the numbered window title once known). Kept
// apart from Qt's application name, which identifies the process (lock files
// of the instance registry check it).
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// --- Standard dialogs in German ---------------------------------------------

// Makes German the default locale and loads Qt's own German translation for
// the standard dialogs and buttons. Returns false when the translation is
// not installed.
bool InstallGermanTranslation(QApplication& app);

// --- Activation --------------------------------------------------------------

// Reports when the program as a whole becomes active (one of its windows gets
// the focus from another program) and when it loses that to another program.
// Switching between the program's own windows reports nothing.
class ActivationWatcher : public QObject {
    Q_OBJECT
  public:
    explicit ActivationWatcher(QObject* parent = nullptr);

  signals:
    void Activated();
    void Deactivated();

  private:
    bool active_;
};

// --- Hints -------------------------------------------------------------------

// The pause before a hint shows, for the whole program.
void SetHintPause(int milliseconds);
int HintPause();

// Switches the hints of every control of a top-level window on or off.
// Windows start with hints on.
void SetShowHints(QWidget* window, bool on);
bool ShowsHints(const QWidget* window);

// Hides a hint that is showing.
void CancelHint();

// Called for every hint about to be shown (the hint's control and event); it
// may show the hint itself and return true, or return false to leave it to
// the default. An empty handler removes it.
using HintHandler = std::function<bool(QWidget* control, QHelpEvent* event)>;
void SetHintHandler(HintHandler handler);

// --- Keys ----------------------------------------------------------------------

// Whether a key is pressed with Alt and without AltGr: a command (a mnemonic,
// a menu key) that must never be taken for typed text.
bool IsCommandKey(const QKeyEvent& event);

// --- Window style --------------------------------------------------------------

enum class FormStyle { Normal, StayOnTop };

// Sets whether a top-level window stays above other windows. A shown window
// stays shown, at its place.
void SetFormStyle(QWidget* window, FormStyle style);
FormStyle GetFormStyle(const QWidget* window);

// Takes a window out of the user's reach, and gives it back: every control
// inside it is disabled (each keeps its own state for when it is enabled
// again), while the windows it owns, its dialogs, stay usable. Qt's own
// disabling of a window would disable those dialogs too.
void SetWindowEnabled(QWidget* window, bool on);
bool WindowEnabled(const QWidget* window);

// --- Busy cursor ---------------------------------------------------------------

// The hourglass over the whole program while busy. Setting the same state
// twice is harmless.
void SetBusyCursor(bool busy);

// --- Screen --------------------------------------------------------------------

// The part of the primary screen that windows may use.
QRect ScreenArea();

enum class MouseDownWhen { Enabled, EnabledOrDisabled };

// Calls handler with the button whenever a mouse button goes down on control
// while it is enabled, or also while it is disabled (greyed, it takes no
// click); the control's own handling goes on as usual.
void OnMouseDown(QWidget* control, std::function<void(Qt::MouseButton)> handler,
                 MouseDownWhen when = MouseDownWhen::Enabled);

// --- Processing pending events during long work -------------------------------

// A hook that lets pending window events through at most every 15 ms, the
// first time 15 ms after it was made: make one for each step, as the step
// begins. Only every 256th call reads the clock, so a call costs next to
// nothing and the events wait at most those calls beyond their due time.
// beforeFirstEvents, when given, runs once, right before the events first
// come through (a step that ends sooner never runs it). now, when given,
// stands in for the steady clock.
using PumpClock = std::function<std::chrono::steady_clock::time_point()>;
std::function<void()> MakePumpHook(std::function<void()> beforeFirstEvents = {},
                                   PumpClock now = {});

// --- Starting a further copy ---------------------------------------------------

// Starts the running program file again with the given arguments, without a
// shell in between. Returns whether the start succeeded.
bool StartProgramCopy(const QStringList& arguments);

} // namespace zw::platform
