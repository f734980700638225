#include "platform/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <thread>

using namespace zw::platform;

namespace {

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

TEST(PumpHook, LetsEventsThroughOnlyOnceItsPauseIsOver) {
    Receiver receiver;
    auto pump = MakePumpHook();
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    for (int i = 0; i < 1000; ++i) {
        pump(); // all within the first few milliseconds
    }
    EXPECT_EQ(receiver.received, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pump();
    EXPECT_EQ(receiver.received, 1);
    // And the pause starts over.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    pump();
    EXPECT_EQ(receiver.received, 1);
}

TEST(FormStyle, StayOnTopKeepsAShownWindowShownAndInPlace) {
    QWidget window;
    window.resize(200, 100);
    window.move(40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint position = window.pos();
    SetFormStyle(&window, FormStyle::StayOnTop);
    EXPECT_EQ(GetFormStyle(&window), FormStyle::StayOnTop);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), position);
    SetFormStyle(&window, FormStyle::Normal);
    EXPECT_EQ(GetFormStyle(&window), FormStyle::Normal);
    EXPECT_TRUE(window.isVisible());

    QWidget hidden;
    SetFormStyle(&hidden, FormStyle::StayOnTop);
    EXPECT_FALSE(hidden.isVisible());
}

TEST(GermanTranslation, StandardDialogsSpeakGerman) {
    ASSERT_TRUE(InstallGermanTranslation(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
}
