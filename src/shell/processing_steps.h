#pragma once

#include "platform/code_points.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zw::shell {

// The one level of undo: the whole text as it was before the last processing
// step, where the caret stood then, and what the step was. Its room is taken
// once for the whole run, so recording a step never has to ask for memory.
class StepSnapshot {
  public:
    // Takes room for a text of capacity - 1 characters (the field's count:
    // code points, a line break two). False when the memory cannot be had:
    // reserve (default: the string's own) throws std::bad_alloc or
    // std::length_error.
    bool Allocate(std::size_t capacity,
                  const std::function<void(std::u32string&, std::size_t)>& reserve = {});
    void Release();
    bool Allocated() const { return capacity_ > 0; }

    // Copies text in. False, with the snapshot as it was, when there is no
    // room at all or the text does not fit.
    bool Store(const QString& text);
    bool Store(std::u32string_view text);
    QString Text() const { return platform::FromCodePoints(text_); }

    // Where the caret stood before the recorded step; 0 when none is recorded.
    int caret = 0;
    // The long label of the recorded step; empty when none is recorded.
    QString stepLabel;

  private:
    std::u32string text_;
    std::size_t capacity_ = 0; // text plus terminator; 0 while not allocated
};

} // namespace zw::shell
