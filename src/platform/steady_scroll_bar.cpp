#include "platform/steady_scroll_bar.h"

#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QStyle>

namespace zw::platform {

namespace {

// The field's own slots that its bars are linked to: it lays the bars out
// (showing or hiding them) after a change of a range, and the vertical bar's
// page steps move its view by whole rows.
const char LayOutBars[] = "_q_showOrHideScrollBars()";
const char PageRows[] = "_q_verticalScrollbarActionTriggered(int)";

} // namespace

bool SteadyScrollBar::Install(QPlainTextEdit* field) {
    const QMetaObject* meta = field->metaObject();
    if (meta->indexOfSlot(LayOutBars) < 0 || meta->indexOfSlot(PageRows) < 0) {
        return false;
    }
    auto* horizontal = new SteadyScrollBar(Qt::Horizontal, field);
    auto* vertical = new SteadyScrollBar(Qt::Vertical, field);
    field->setHorizontalScrollBar(horizontal);
    field->setVerticalScrollBar(vertical);
    for (SteadyScrollBar* bar : {horizontal, vertical}) {
        // The field lays its bars out again, raising and so repainting both,
        // on every change of a range; a held bar asks for it on release.
        disconnect(bar, SIGNAL(rangeChanged(int, int)), field, SLOT(_q_showOrHideScrollBars()));
        connect(bar, &QAbstractSlider::rangeChanged, bar, &SteadyScrollBar::OnRangeChanged);
    }
    // Linked to the field's own bar only, which has gone.
    connect(vertical, SIGNAL(actionTriggered(int)), field,
            SLOT(_q_verticalScrollbarActionTriggered(int)));
    return true;
}

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QPlainTextEdit* field)
    : QScrollBar(orientation, field), field_(field) {}

void SteadyScrollBar::Hold() {
    if (!Held()) {
        changed_ = false;
        ranged_ = false;
        scrolled_ = Scrolls();
    }
    ++holds_;
}

void SteadyScrollBar::Release() {
    if (holds_ == 0 || --holds_ > 0 || settling_) {
        return;
    }
    // Queued: the window's paint comes after it, being asked for with a
    // lower priority.
    settling_ = true;
    QMetaObject::invokeMethod(this, &SteadyScrollBar::Settle, Qt::QueuedConnection);
}

void SteadyScrollBar::Settle() {
    settling_ = false;
    if (holds_ > 0) {
        return; // held again: its release settles
    }
    // The layout depends on a range only through whether there is anything
    // to scroll, and that only for a bar shown as needed.
    if (ranged_ && Scrolls() != scrolled_ && ShownAsNeeded()) {
        LayOutField(Qt::DirectConnection);
    }
    if (changed_ && Current() != shown_) {
        update();
    }
}

void SteadyScrollBar::sliderChange(SliderChange change) {
    if (Held()) {
        changed_ = true;
        return;
    }
    QScrollBar::sliderChange(change);
}

void SteadyScrollBar::OnRangeChanged() {
    if (Held()) {
        ranged_ = true;
        return;
    }
    // Queued, as the field itself asks for it.
    LayOutField(Qt::QueuedConnection);
}

bool SteadyScrollBar::ShownAsNeeded() const {
    const Qt::ScrollBarPolicy policy = orientation() == Qt::Horizontal
                                           ? field_->horizontalScrollBarPolicy()
                                           : field_->verticalScrollBarPolicy();
    return policy == Qt::ScrollBarAsNeeded ||
           style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
}

void SteadyScrollBar::LayOutField(Qt::ConnectionType connection) {
    QMetaObject::invokeMethod(field_, "_q_showOrHideScrollBars", connection);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
    // Painted in part in another state, the bar shows two at once: then it is
    // repainted whole on release.
    if (event->region().contains(rect())) {
        shown_ = Current();
    } else if (shown_ != Current()) {
        shown_.reset();
    }
    QScrollBar::paintEvent(event);
}

SteadyScrollBar::State SteadyScrollBar::Current() const {
    return {minimum(), maximum(), value(), sliderPosition(), pageStep(), isEnabled(), isVisible()};
}

ScrollBarHold::ScrollBarHold(QScrollBar* horizontal, QScrollBar* vertical)
    : bars_{qobject_cast<SteadyScrollBar*>(horizontal), qobject_cast<SteadyScrollBar*>(vertical)} {
    for (SteadyScrollBar* bar : bars_) {
        if (bar) {
            bar->Hold();
        }
    }
}

ScrollBarHold::~ScrollBarHold() {
    for (SteadyScrollBar* bar : bars_) {
        if (bar) {
            bar->Release();
        }
    }
}

} // namespace zw::platform
