/*
 * Provides the program-wide window services on top of Qt, from the title and hints to event
 * pumping during long work. State lives in function-local statics, in dynamic properties of the
 * widgets and in the captures of the pump hook. Hints pass through two objects made on first use:
 * a proxy style that answers the delay, and an event filter on the application that swallows
 * tooltip events or hands them to the handler. Both need a QApplication to exist first.
 */
#include "platform/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <utility>

namespace zw::platform {

namespace {

QString& TitleStore() {
    static QString title;
    return title;
}

const char* const HintsOffProperty = "zwHintsOff";
const char* const WindowOffProperty = "zwWindowOff";

// Answers the tooltip wake-up delay with the program's hint pause.
class HintPauseStyle : public QProxyStyle {
  public:
    explicit HintPauseStyle(QStyle* base) : QProxyStyle(base) {}
    int pause = 600;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return pause;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Keeps hints away from windows that have them switched off and passes the
// others to the program's hint handler.
class HintFilter : public QObject {
  public:
    using QObject::QObject;
    HintHandler handler;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sits on the application and so sees events of objects that are no widgets,
        // for which the cast below would be invalid.
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
            return false;
        }
        auto* control = static_cast<QWidget*>(watched);
        // Returning true swallows the event, so neither the control nor Qt's default shows a hint.
        if (!ShowsHints(control->window())) {
            return true;
        }
        return handler && handler(control, static_cast<QHelpEvent*>(event));
    }
};

HintPauseStyle* PauseStyle() {
    // The application owns the style and may delete it, for instance on a later setStyle(). The
    // QPointer then turns null and the next call builds a new style, with the pause back at 600.
    static QPointer<QStyle> installed;
    if (!installed) {
        // The base is a fresh copy made by name, because the proxy takes ownership of its base
        // while setStyle() disposes of the application's current style.
        auto* style = new HintPauseStyle(QStyleFactory::create(QApplication::style()->name()));
        QApplication::setStyle(style);
        installed = style;
    }
    return static_cast<HintPauseStyle*>(installed.data());
}

HintFilter* Filter() {
    static QPointer<HintFilter> installed;
    if (!installed) {
        installed = new HintFilter(qApp);
        qApp->installEventFilter(installed);
    }
    return installed.data();
}

} // namespace

void SetApplicationTitle(const QString& title) {
    TitleStore() = title;
}
QString ApplicationTitle() {
    return TitleStore();
}

bool InstallGermanTranslation(QApplication& app) {
    // Numbers, dates and the names of file types in German too, whatever
    // the system's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

ActivationWatcher::ActivationWatcher(QObject* parent)
    : QObject(parent), active_(QGuiApplication::applicationState() == Qt::ApplicationActive) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                const bool active = state == Qt::ApplicationActive;
                // Qt has several states besides active. A change from inactive to hidden, say,
                // leaves the flag false and emits nothing.
                if (active == active_) {
                    return;
                }
                active_ = active;
                if (active) {
                    emit Activated();
                } else {
                    emit Deactivated();
                }
            });
}

void SetHintPause(int milliseconds) {
    PauseStyle()->pause = milliseconds;
}
int HintPause() {
    return PauseStyle()->pause;
}

void SetShowHints(QWidget* window, bool on) {
    Filter();
    window->window()->setProperty(HintsOffProperty, !on);
    if (!on) {
        CancelHint();
    }
}

bool ShowsHints(const QWidget* window) {
    // A property that was never set reads as false, which is why windows start with hints on.
    return !window->window()->property(HintsOffProperty).toBool();
}

void CancelHint() {
    QToolTip::hideText();
}

void SetHintHandler(HintHandler handler) {
    Filter()->handler = std::move(handler);
}

bool IsCommandKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::GroupSwitchModifier);
}

void SetFormStyle(QWidget* window, FormStyle style) {
    const bool onTop = style == FormStyle::StayOnTop;
    // Besides saving work, this keeps an unchanged window away from setWindowFlags(), which hides
    // a window that is showing.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) {
        return;
    }
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    // A shown window keeps its native window and the window manager is told:
    // recreating it would make it flicker and lose its place on the screen.
    if (QWindow* handle = window->windowHandle(); handle && window->isVisible()) {
        // This call only updates the widget's own record, which GetFormStyle reads; setFlags()
        // below passes the change to the native window. Both are needed to keep the two in step.
        window->overrideWindowFlags(flags);
        handle->setFlags(flags);
        return;
    }
    window->setWindowFlags(flags);
}

FormStyle GetFormStyle(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? FormStyle::StayOnTop
                                                                    : FormStyle::Normal;
}

void SetWindowEnabled(QWidget* window, bool on) {
    window->setProperty(WindowOffProperty, !on);
    // Controls further down follow their parent's state through Qt, so direct children suffice.
    // Owned dialogs are children as well, hence the isWindow() test that leaves them usable.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) {
            child->setEnabled(on);
        }
    }
}

bool WindowEnabled(const QWidget* window) {
    return !window->property(WindowOffProperty).toBool();
}

void SetBusyCursor(bool busy) {
    static bool isBusy = false;
    // Qt stacks override cursors, so two sets would need two restores. Acting on changes alone
    // keeps them paired.
    if (busy == isBusy) {
        return;
    }
    isBusy = busy;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

QRect ScreenArea() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->availableGeometry();
    }
    return QRect(0, 0, 1024, 768);
}

namespace {

class MouseDownFilter : public QObject {
  public:
    MouseDownFilter(QObject* parent, std::function<void(Qt::MouseButton)> handler,
                    MouseDownWhen when)
        : QObject(parent), handler_(std::move(handler)), when_(when) {}

  protected:
    // A disabled widget ignores the mouse in its own event handling, but its
    // event filters still see the press.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            (when_ == MouseDownWhen::EnabledOrDisabled ||
             static_cast<QWidget*>(watched)->isEnabled())) {
            handler_(static_cast<QMouseEvent*>(event)->button());
        }
        return false;
    }

  private:
    std::function<void(Qt::MouseButton)> handler_;
    MouseDownWhen when_;
};

} // namespace

void OnMouseDown(QWidget* control, std::function<void(Qt::MouseButton)> handler,
                 MouseDownWhen when) {
    // The filter is a child of the control and is deleted with it. A second call adds a second
    // filter, and both handlers then run.
    control->installEventFilter(new MouseDownFilter(control, std::move(handler), when));
}

std::function<void()> MakePumpHook(std::function<void()> beforeFirstEvents, PumpClock now) {
    if (!now) {
        // Calling an empty std::function would throw, so the steady clock takes its place here.
        now = [] { return std::chrono::steady_clock::now(); };
    }
    static constexpr auto Pause = std::chrono::milliseconds(15);
    // A primitive of the engine takes well under a microsecond; a few hundred
    // of them keep the pause without paying a clock read for each.
    static constexpr unsigned CallsPerClockRead = 256;
    // With a step of 20 ms per 256 calls, calls 1 to 255 return without a clock read and call 256
    // lets events through. The count may wrap: its range is a multiple of 256, so the rhythm
    // stays.
    return [due = now() + Pause, calls = 0u, before = std::move(beforeFirstEvents), now]() mutable {
        if (++calls % CallsPerClockRead != 0 || now() < due) {
            return;
        }
        if (before) {
            // The exchange empties before ahead of the call, so it cannot run twice even if the
            // callback gets back into this hook.
            std::exchange(before, {})();
        }
        QCoreApplication::processEvents();
        // Counted from the end of the event handling, so slow handlers still leave the work its
        // full 15 ms before the next round.
        due = now() + Pause;
    };
}

bool StartProgramCopy(const QStringList& arguments) {
    // The copy is detached and keeps running when this process ends.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

} // namespace zw::platform
