/*
 * Tallies paint events per widget in one event filter: a test names its widgets to Watch, calls
 * Reset, acts and reads Count.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <map>

// Counts the paint events that reach the watched widgets.
class PaintCounter : public QObject {
  public:
    void Watch(QWidget* widget) {
        widget->installEventFilter(this);
        counts_[widget] = 0;
    }
    int Count(QWidget* widget) const { return counts_.at(widget); }
    void Reset() {
        for (auto& [widget, count] : counts_) {
            count = 0;
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++counts_[watched];
        }
        // False hands the event on, so the widget still paints itself.
        return false;
    }

  private:
    std::map<QObject*, int> counts_;
};
