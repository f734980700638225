/*
 * Tests the platform's application helpers: the hook that lets waiting events through during long
 * work, the stay-on-top style of windows and the German translation. The hook accepts a
 * preparation callback and a clock, so its pause and its counting of calls can be checked with
 * exact numbers; a second test uses the real clock. A receiver object counts the posted events
 * that have reached it.
 */
#include "platform/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <QMimeDatabase>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace zw::platform;

namespace {

// A posted event waits in Qt's queue until events are processed, so the count rises only when the
// hook has let them through.
class Receiver : public QObject {
  public:
    int received = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            ++received;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

// Calls the hook as a step's primitives do, many times in a row; returns
// whether the posted events got through.
bool PumpRun(const std::function<void()>& pump, const Receiver& receiver, int calls = 1000) {
    // The default of 1000 calls holds at least three reads of the clock at one per 256 calls,
    // wherever the hook's count stood before.
    for (int i = 0; i < calls; ++i) {
        pump();
    }
    return receiver.received > 0;
}

TEST(PumpHook, LetsEventsThroughOnlyOnceItsPauseIsOverAndPreparesForThemOnce) {
    // A clock of the test's own, so that a busy machine cannot stretch the pause.
    auto time = std::chrono::steady_clock::time_point{};
    const auto later = [&](int milliseconds) { time += std::chrono::milliseconds(milliseconds); };
    Receiver receiver;
    int prepared = 0;
    int receivedWhenPrepared = -1;
    auto pump = MakePumpHook(
        [&] {
            ++prepared;
            receivedWhenPrepared = receiver.received;
        },
        [&] { return time; });
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    later(14);
    // 4 * 256 calls read the clock four times, at 14 ms each time, and leave the count at a full
    // round. That is why the next 255 calls can't read it and the one after them does.
    EXPECT_FALSE(PumpRun(pump, receiver, 4 * 256)) << "within the pause";
    EXPECT_EQ(prepared, 0);
    later(1);
    EXPECT_FALSE(PumpRun(pump, receiver, 255)) << "the clock is read only every 256th call";
    EXPECT_TRUE(PumpRun(pump, receiver, 1));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(receivedWhenPrepared, 0) << "prepared before the events came through";
    // And the pause starts over; the preparation is not repeated.
    receiver.received = 0;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    later(14);
    EXPECT_FALSE(PumpRun(pump, receiver));
    later(1);
    EXPECT_TRUE(PumpRun(pump, receiver));
    EXPECT_EQ(prepared, 1);
}

TEST(PumpHook, TheRealClockLetsEventsThroughAfterThePause) {
    Receiver receiver;
    auto pump = MakePumpHook();
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // 20 ms is longer than the 15 ms pause, and 256 calls are just enough for one read of the
    // clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(PumpRun(pump, receiver, 256));
}

TEST(FormStyle, StayOnTopKeepsAShownWindowShownAndInPlace) {
    QWidget window;
    window.resize(200, 100);
    window.move(40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint position = window.pos();
    // Qt hides a shown window when its window flags change, so the style change has to show it
    // again at its old position.
    SetFormStyle(&window, FormStyle::StayOnTop);
    EXPECT_EQ(GetFormStyle(&window), FormStyle::StayOnTop);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), position);
    SetFormStyle(&window, FormStyle::Normal);
    EXPECT_EQ(GetFormStyle(&window), FormStyle::Normal);
    EXPECT_TRUE(window.isVisible());

    QWidget hidden;
    // A window that wasn't shown before must not appear just because its style changes.
    SetFormStyle(&hidden, FormStyle::StayOnTop);
    EXPECT_FALSE(hidden.isVisible());
}

TEST(GermanTranslation, StandardDialogsSpeakGerman) {
    ASSERT_TRUE(InstallGermanTranslation(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    // The names of file types follow the default locale.
    EXPECT_EQ(QMimeDatabase().mimeTypeForName("text/plain").comment(), "Einfaches Textdokument");
}
