#include "common/paint_counter.h"
#include "platform/memo.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

using zw::platform::Memo;

namespace {

QString Lines(int count, const QString& line) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << line;
    }
    return lines.join("\r\n");
}

// Wider than the field, so that both bars have something to show.
const QString Digits = QString("0123456789").repeated(8);
const QString OtherDigits = QString("9876543210").repeated(8);

class SteadyScrollBarTest : public testing::Test {
  protected:
    void SetUp() override {
        // As the main window sets up its field.
        memo.SetWordWrap(false);
        memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo.resize(300, 200);
        memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
        counter.Watch(vertical());
        counter.Watch(horizontal());
    }
    QScrollBar* vertical() { return memo.verticalScrollBar(); }
    QScrollBar* horizontal() { return memo.horizontalScrollBar(); }

    // Lets every pending paint happen, then counts afresh.
    void Settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void SettleAndReset() {
        Settle();
        counter.Reset();
    }

    // Whether what the window shows of the bar is what the bar paints now.
    void ExpectShowsItsState(QScrollBar* bar, const char* which) {
        const QPoint at = bar->mapTo(bar->window(), QPoint(0, 0));
        const QImage shown =
            bar->screen()
                ->grabWindow(bar->window()->winId(), at.x(), at.y(), bar->width(), bar->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size()) << which;
        EXPECT_TRUE(shown == fresh) << which << " shows an old state";
    }
    void ExpectBothShowTheirState() {
        ExpectShowsItsState(vertical(), "the vertical bar");
        ExpectShowsItsState(horizontal(), "the horizontal bar");
    }

    Memo memo;
    PaintCounter counter;
};

} // namespace

// Setting a text empties the field first; a bar is painted again only when
// it ends other than it was, and then shows its new state.
TEST_F(SteadyScrollBarTest, ABarIsRepaintedAfterANewTextOnlyWhenItChanged) {
    const QString text = Lines(100, Digits);
    struct Case {
        const char* name;
        std::function<void()> before; // on the field showing text
        QString next;
        bool verticalChanges;
        bool horizontalChanges;
        std::function<void()> after = [] {}; // at once, in the same event
    };
    const Case cases[] = {
        {"the same text", [] {}, text, false, false},
        {"another text of the same lines", [] {}, Lines(100, OtherDigits), false, false},
        {"more lines", [] {}, Lines(150, Digits), true, false},
        {"fewer lines", [] {}, Lines(20, Digits), true, false},
        {"wider lines", [] {}, Lines(100, Digits + Digits), false, true},
        {"lines that fit", [] {}, Lines(100, "0"), false, true},
        {"from a view scrolled down", [&] { vertical()->setValue(50); }, text, true, false},
        {"from a view scrolled sideways", [&] { horizontal()->setValue(horizontal()->maximum()); },
         text, false, true},
        // As after a step: the caret placed where it was brings the view back.
        {"from a view scrolled down, put back", [&] { vertical()->setValue(50); }, text, false,
         false, [&] { vertical()->setValue(50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memo.SetText(text);
        Settle();
        c.before();
        SettleAndReset();
        const auto state = [](QScrollBar* bar) {
            return std::tuple(bar->minimum(), bar->maximum(), bar->value(), bar->pageStep());
        };
        const auto verticalBefore = state(vertical());
        const auto horizontalBefore = state(horizontal());

        memo.SetText(c.next);
        c.after();
        Settle();
        ASSERT_EQ(state(vertical()) != verticalBefore, c.verticalChanges);
        ASSERT_EQ(state(horizontal()) != horizontalBefore, c.horizontalChanges);
        EXPECT_EQ(counter.Count(vertical()) > 0, c.verticalChanges);
        EXPECT_EQ(counter.Count(horizontal()) > 0, c.horizontalChanges);
        ExpectBothShowTheirState();
    }
}

// Everything else that changes a bar still repaints it, also right after a
// new text, and the bar then shows what it is.
TEST_F(SteadyScrollBarTest, ABarIsRepaintedWhenItChangesOtherwise) {
    const QString text = Lines(100, Digits);
    const auto sliderCentre = [](QScrollBar* bar) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        return bar->style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
            .center();
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        bool vertical;
        bool horizontal;
        // Qt's own bar shows a pixel of its pressed look other than it
        // paints it afresh.
        bool comparable = true;
    };
    const Case cases[] = {
        {"keys to the end", [&] { QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier); }, true,
         true},
        {"the wheel",
         [&] {
             QWheelEvent wheel(QPointF(50, 50), memo.viewport()->mapToGlobal(QPointF(50, 50)),
                               QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(memo.viewport(), &wheel);
         },
         true, false},
        {"a click in the trough",
         [&] {
             QTest::mouseClick(vertical(), Qt::LeftButton, {},
                               QPoint(vertical()->width() / 2, vertical()->height() - 20));
         },
         true, false},
        {"pressing the slider",
         [&] { QTest::mousePress(horizontal(), Qt::LeftButton, {}, sliderCentre(horizontal())); },
         false, true, false},
        {"releasing it",
         [&] { QTest::mouseRelease(horizontal(), Qt::LeftButton, {}, sliderCentre(horizontal())); },
         false, true, false},
        {"staying on top",
         [&] {
             memo.setWindowFlag(Qt::WindowStaysOnTopHint);
             memo.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
         },
         true, true},
        {"disabling the field", [&] { memo.setEnabled(false); }, true, true},
        {"enabling it", [&] { memo.setEnabled(true); }, true, true},
        {"a dark palette",
         [&] {
             QPalette dark = memo.palette();
             dark.setColor(QPalette::Window, Qt::black);
             dark.setColor(QPalette::Button, Qt::darkGray);
             memo.setPalette(dark);
         },
         true, true},
    };
    memo.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memo.SetText(text);
        SettleAndReset();
        c.act();
        Settle();
        EXPECT_EQ(counter.Count(vertical()) > 0, c.vertical);
        EXPECT_EQ(counter.Count(horizontal()) > 0, c.horizontal);
        if (c.comparable) {
            ExpectBothShowTheirState();
        }
    }
}

// A page step of the vertical bar (a click in its trough) moves the view as
// the plain field moves it: by whole rows, so that the row cut off at the
// bottom comes to the top.
TEST_F(SteadyScrollBarTest, APageStepMovesTheViewAsThePlainFieldDoes) {
    QStringList lines;
    for (int i = 0; i < 60; ++i) {
        lines << QString("Zeile %1 ").arg(i).repeated(1 + i % 7);
    }
    QPlainTextEdit plain;
    plain.setFont(memo.font());
    plain.resize(memo.size());
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    memo.SetWordWrap(true);
    memo.SetText(lines.join("\r\n"));
    plain.setPlainText(lines.join("\n"));
    Settle();
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        memo.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        plain.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(memo.verticalScrollBar()->value(), plain.verticalScrollBar()->value());
        EXPECT_EQ(memo.cursorForPosition(QPoint(1, 1)).position(),
                  plain.cursorForPosition(QPoint(1, 1)).position());
    }
    for (int step = 0; step < 2; ++step) {
        memo.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        plain.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(memo.verticalScrollBar()->value(), plain.verticalScrollBar()->value());
    }
}
