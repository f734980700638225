#pragma once

#include <QLineEdit>

namespace zw::platform {

// A one-line entry field that holds what a one-line value can: whatever
// arrives (typing, paste, drop, an input method, setText) is taken only up to
// its first line break (CR, LF, NEL, U+2028, U+2029) or NUL, and the text
// never grows beyond maxLength characters (code points); an insertion that
// would is cut to fit. A key pressed with Alt (and without AltGr) types
// nothing: the mnemonic of a disabled button is no text.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit SingleLineEdit(int maxLength, QWidget* parent = nullptr);

    int MaxCharacters() const { return maxLength_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int maxLength_;
};

// Whether c ends a one-line value.
bool EndsLine(QChar c);

} // namespace zw::platform
