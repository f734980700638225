#include "platform/single_line_edit.h"

#include "platform/application.h"

#include <QKeyEvent>
#include <QValidator>

namespace zw::platform {

namespace {

// Sees each change as a whole: the text before it had no break and fitted, so
// a break or an excess can only lie in what was just inserted, which ends at
// the cursor. Cutting there keeps the text that stood behind the cursor.
class OneLineValidator : public QValidator {
  public:
    OneLineValidator(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}

    State validate(QString& input, int& pos) const override {
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (EndsLine(input[i])) {
                const qsizetype end = std::max<qsizetype>(pos, i);
                input.remove(i, end - i);
                pos = static_cast<int>(i);
                break;
            }
        }
        qsizetype excess = CodePoints(input) - maxLength_;
        while (excess > 0 && pos > 0) {
            const int width =
                pos > 1 && input[pos - 1].isLowSurrogate() && input[pos - 2].isHighSurrogate() ? 2
                                                                                               : 1;
            input.remove(pos - width, width);
            pos -= width;
            --excess;
        }
        return Acceptable;
    }

  private:
    static qsizetype CodePoints(const QString& s) {
        qsizetype n = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (!(s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate())) {
                ++n;
            }
        }
        return n;
    }

    int maxLength_;
};

} // namespace

bool EndsLine(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == 0 || u == 0x85 || u == 0x2028 || u == 0x2029;
}

SingleLineEdit::SingleLineEdit(int maxLength, QWidget* parent)
    : QLineEdit(parent), maxLength_(maxLength) {
    setValidator(new OneLineValidator(maxLength, this));
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (IsCommandKey(*event) && !event->text().isEmpty() && event->text()[0].isPrint()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zw::platform
