#pragma once

#include <QScrollBar>

#include <optional>

class QPlainTextEdit;

namespace zw::platform {

// A scroll bar of a text field that can be held while the field is emptied
// and refilled. Its range, value and steps go on changing, with every signal,
// but it is not repainted until it is released and the event at hand has
// been handled (the caret placed in the new text may scroll the view back
// where it was), and then only if it would show something other than it
// last showed; the field lays out its bars again only if the bar then has
// something to scroll where it had nothing, or the other way round. A bar
// that ends as it was is not painted again.
class SteadyScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    // Gives field steady bars in place of its own, where this Qt lets the
    // field's links to its bars be made again; returns whether it did.
    static bool Install(QPlainTextEdit* field);

    // Holds may nest; after the last Release(), the bar repaints and the
    // field lays it out, if need be, before the window is next painted.
    void Hold();
    void Release();

  protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    SteadyScrollBar(Qt::Orientation orientation, QPlainTextEdit* field);

    // What the bar's look depends on among what a refill can change.
    struct State {
        int minimum;
        int maximum;
        int value;
        int position;
        int pageStep;
        bool enabled;
        bool visible;
        bool operator==(const State&) const = default;
    };
    State Current() const;
    bool Held() const { return holds_ > 0 || settling_; }
    // Ends the hold, once the event at hand has been handled.
    void Settle();
    bool Scrolls() const { return minimum() < maximum(); }
    // Whether the field shows the bar only while it has something to scroll.
    bool ShownAsNeeded() const;
    void OnRangeChanged();
    void LayOutField(Qt::ConnectionType connection);

    QPlainTextEdit* field_;
    int holds_ = 0;
    bool settling_ = false;      // released, Settle() to come
    bool changed_ = false;       // a change of the look came while held
    bool ranged_ = false;        // a change of the range came while held
    bool scrolled_ = false;      // Scrolls() when held
    std::optional<State> shown_; // as last painted whole
};

// Holds the field's bars, where they are steady ones, for its lifetime.
class ScrollBarHold {
  public:
    ScrollBarHold(QScrollBar* horizontal, QScrollBar* vertical);
    ~ScrollBarHold();
    ScrollBarHold(const ScrollBarHold&) = delete;
    ScrollBarHold& operator=(const ScrollBarHold&) = delete;

  private:
    SteadyScrollBar* bars_[2];
};

} // namespace zw::platform
