#pragma once

#include "platform/form_builder.h"

#include <QDialog>
#include <QSize>

#include <span>

class QPushButton;

namespace zw::shell {
class Program;
}

namespace zw::dialogs {

// What the three query dialogs share: a fixed size, centred on the screen,
// the controls built from their table (which has the OK button "BitBtn1" and
// the cancel button "BitBtn2"), the OK button BitBtn1 (its handler
// decides whether the dialog closes) and the cancel button BitBtn2. FormShow
// runs each time the dialog is shown, FormActivate whenever it becomes the
// active window.
class QueryDialog : public QDialog {
    Q_OBJECT
  public:
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

  protected:
    QueryDialog(shell::Program& program, const platform::FormDesign& design,
                std::span<const platform::ControlRow> controls);

    template <typename Control> Control* Find(const char* name) const {
        return findChild<Control*>(QLatin1String(name));
    }

    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void BitBtn1Click() = 0;

    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

    shell::Program& program_;
};

} // namespace zw::dialogs
