// "&Drucken...": the whole text onto the printer, after the print dialog.
#include "platform/memo.h"
#include "platform/modal_seam.h"
#include "platform/printers.h"
#include "print/print_box.h"
#include "print/print_job.h"
#include "shell/main_window.h"
#include "shell/program.h"

namespace zw::shell {

void TForm1::BitBtn9Click() {
    KeepCaret();
    if (Memo1->Lines().isEmpty()) {
        SafeMessageDlg(QStringLiteral("Kein Text zum Drucken vorhanden !"),
                       platform::MsgDlgType::Warning, platform::mbOK, this);
    } else if (!platform::PrinterInstalled()) {
        SafeMessageDlg(QStringLiteral("Es ist kein Drucker installiert !"),
                       platform::MsgDlgType::Error, platform::mbOK, this);
    } else {
        print::TPrintBox& printBox = *program_.PrintBox;
        printBox.Params = print::ParamsFromSettings(program_.Settings);
        if (platform::ShowModal(&printBox) == platform::mrOk) {
            QString error;
            if (!print::PrintText(program_.MainForm(), printBox.Printer(), printBox.Params,
                                  error)) {
                // The click ends here, as at any failure of the printer.
                SafeMessageDlg(error, platform::MsgDlgType::Error, platform::mbOK, this);
                return;
            }
        }
        // Also after "Nicht drucken": a font or margin chosen stays.
        print::StoreParams(printBox.Params, program_.Settings);
    }
    RestoreCaret();
}

} // namespace zw::shell
