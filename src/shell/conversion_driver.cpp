// The conversion driver: every transformation of the whole text runs here as
// one processing step, picked from a table by the clicked control.
#include "info/program_texts.h"
#include "platform/application.h"
#include "platform/code_points.h"
#include "platform/memo.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "text/line_wrap.h"
#include "text/quote_lines.h"
#include "text/quote_wrap.h"
#include "text/replace_pairs.h"
#include "text/text_buffer.h"
#include "text/umlaut_conversions.h"

#include <QLabel>
#include <QPushButton>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zw::shell {

using text::TextBuffer;

namespace {

// What a transformation reports: whether it changed the text, and by how
// much it made the text longer (only the wrap reports that).
struct Outcome {
    bool changed = false;
    int netChange = 0;
};

using Transformation = Outcome (*)(const Program& program, TextBuffer& buf, int& caret,
                                   bool& overflow);

// Full: the buffer has room for the longest text, since the step can lengthen
// it. TextLength: the step keeps or shortens the text.
enum class Capacity { Full, TextLength };

// Whether the field's length is compared after the result was written.
enum class FieldCheck { No, Yes, WhenLengthChanged };

struct DriverRow {
    QPushButton* TForm1::*sender;
    Transformation transformation;
    Capacity capacity;
    const char16_t* longLabel;
    const char16_t* shortLabel;
    bool overflowCheck;
    FieldCheck fieldCheck;
    // The operation's text of the overflow and field messages.
    QString info::ProgramTexts::*operationText;
    // The mark after success: a format label underlined, or with no label the
    // clicked button bold and underlined.
    QLabel* TForm1::*markLabel;
    bool markSender;
};

Outcome Changed(bool changed) {
    return {changed, 0};
}

std::u32string QuoteString(const Program& program) {
    return program.Settings.Quotezeichen.toStdU32String();
}

using info::ProgramTexts;

const DriverRow DriverTable[] = {
    {&TForm1::Button1,
     [](const Program&, TextBuffer& buf, int& caret, bool& overflow) {
         return Changed(text::ConvertWinToHtml(buf, caret, overflow));
     },
     Capacity::Full, u"Umlaute umwandeln HTML <- WIN", u"H<-W", true, FieldCheck::Yes,
     &ProgramTexts::OperationHtmlText, &TForm1::Label3, false},
    {&TForm1::Button2,
     [](const Program&, TextBuffer& buf, int& caret, bool&) {
         return Changed(text::ConvertHtmlToWin(buf, caret));
     },
     Capacity::TextLength, u"Umlaute umwandeln HTML -> WIN", u"H->W", false, FieldCheck::No,
     nullptr, &TForm1::Label4, false},
    {&TForm1::Button3,
     [](const Program&, TextBuffer& buf, int&, bool&) {
         return Changed(text::ConvertDosToWin(buf));
     },
     Capacity::TextLength, u"Umlaute umwandeln WIN <- DOS", u"W<-D", false, FieldCheck::No, nullptr,
     &TForm1::Label4, false},
    {&TForm1::Button4,
     [](const Program&, TextBuffer& buf, int&, bool&) {
         return Changed(text::ConvertWinToDos(buf));
     },
     Capacity::TextLength, u"Umlaute umwandeln WIN -> DOS", u"W->D", false, FieldCheck::No, nullptr,
     &TForm1::Label5, false},
    {&TForm1::Button5,
     [](const Program&, TextBuffer& buf, int& caret, bool& overflow) {
         return Changed(text::ConvertWinToPlain(buf, caret, overflow));
     },
     Capacity::Full, u"Umlaute umwandeln WIN -> ohne", u"W->oh.", true, FieldCheck::Yes,
     &ProgramTexts::OperationPlainText, &TForm1::Label6, false},
    {&TForm1::Button6,
     [](const Program&, TextBuffer& buf, int& caret, bool& overflow) {
         return Changed(text::ConvertWinToMime(buf, caret, overflow));
     },
     Capacity::Full, u"Umlaute umwandeln MIME <- WIN", u"M<-W", true, FieldCheck::Yes,
     &ProgramTexts::OperationMimeText, &TForm1::Label7, false},
    {&TForm1::Button7,
     [](const Program&, TextBuffer& buf, int& caret, bool&) {
         return Changed(text::ConvertMimeToWin(buf, caret));
     },
     Capacity::TextLength, u"Umlaute umwandeln MIME -> WIN", u"M->W", false, FieldCheck::No,
     nullptr, &TForm1::Label4, false},
    {&TForm1::Button8,
     [](const Program& program, TextBuffer& buf, int& caret, bool& overflow) {
         return Changed(text::ApplyReplacePairs(buf, program.Settings.ReplacePairs,
                                                text::ReplaceDirection::Forward, caret, overflow));
     },
     Capacity::Full, u"Global Ersetzen", u"Gl.Ers.", true, FieldCheck::No,
     &ProgramTexts::OperationReplaceText, nullptr, true},
    {&TForm1::Button9,
     [](const Program& program, TextBuffer& buf, int& caret, bool& overflow) {
         return Changed(text::ApplyReplacePairs(buf, program.Settings.ReplacePairs,
                                                text::ReplaceDirection::Backward, caret, overflow));
     },
     Capacity::Full, u"Global Ersetzen", u"Gl.Ers.", true, FieldCheck::No,
     &ProgramTexts::OperationReplaceText, nullptr, true},
    {&TForm1::BitBtn11,
     [](const Program& program, TextBuffer& buf, int& caret, bool& overflow) {
         return Changed(text::QuoteLines(buf, QuoteString(program), caret, overflow));
     },
     Capacity::Full, u"Text quoten (Quote)", u"Quote", true, FieldCheck::Yes,
     &ProgramTexts::OperationQuoteText, nullptr, false},
    {&TForm1::BitBtn12,
     [](const Program& program, TextBuffer& buf, int& caret, bool&) {
         return Changed(text::UnquoteLines(buf, QuoteString(program), caret));
     },
     Capacity::TextLength, u"Quote entfernen (UnQuote)", u"UnQu.", false, FieldCheck::No, nullptr,
     nullptr, false},
    {&TForm1::BitBtn13,
     [](const Program& program, TextBuffer& buf, int& caret, bool& overflow) {
         const bool join = program.Settings.UmbruchEntfernen;
         const text::WrapResult wrapped =
             program.Settings.UmbruchZitatebenen
                 ? text::WrapQuotedLines(buf, join, program.WrapLength, QuoteString(program), caret,
                                         overflow)
                 : text::WrapLines(buf, join, program.WrapLength, caret, overflow);
         return Outcome{wrapped.changed, wrapped.netChange};
     },
     Capacity::Full, u"Zeilen umbrechen", u"Umbr.", true, FieldCheck::WhenLengthChanged,
     &ProgramTexts::OperationWrapText, nullptr, false},
    {&TForm1::BitBtn14,
     [](const Program& program, TextBuffer& buf, int& caret, bool&) {
         return Changed(text::RemoveLineBreaks(buf, program.Settings.UmbruchZuSpace, caret));
     },
     Capacity::TextLength, u"Entfernen der Umbrüche", u"Ent.U.", false, FieldCheck::No, nullptr,
     nullptr, false},
};

const DriverRow* RowOf(const TForm1& form, const QObject* sender) {
    for (const DriverRow& row : DriverTable) {
        if (form.*row.sender == sender) {
            return &row;
        }
    }
    return nullptr;
}

// The working copy of the text, or null when it cannot be had.
std::unique_ptr<TextBuffer> CopyIntoBuffer(const std::u32string& text, std::size_t capacity,
                                           TextBuffer::PumpHook pump) {
    try {
        return std::make_unique<TextBuffer>(capacity, text, std::move(pump));
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr; // the text is longer than the buffer holds
    }
}

void MarkFont(QWidget* control, bool bold) {
    QFont font = control->font();
    font.setBold(font.bold() || bold);
    font.setUnderline(true);
    control->setFont(font);
}

// The window busy while a transformation lets events through; ends on every
// path. It begins only when the pump first lets events through: before that
// nothing can be painted or clicked, and a busy look set and cleared within
// a quick step would only repaint the whole window after the result.
class BusyWhileConverting {
  public:
    explicit BusyWhileConverting(TForm1& form) : form_(form) {}
    ~BusyWhileConverting() { End(); }
    BusyWhileConverting(const BusyWhileConverting&) = delete;
    BusyWhileConverting& operator=(const BusyWhileConverting&) = delete;

    void Begin() {
        if (!busy_) {
            busy_ = true;
            form_.Label1->setText(QStringLiteral("Text wird umgewandelt..."));
            form_.SetBusy(true);
        }
    }
    void End() {
        if (busy_) {
            busy_ = false;
            form_.Label1->setText(QStringLiteral("Text"));
            form_.SetBusy(false);
        }
    }

  private:
    TForm1& form_;
    bool busy_ = false;
};

void ErrorBox(TForm1& form, const QString& message) {
    form.SafeMessageDlg(message, platform::MsgDlgType::Error, platform::mbOK, &form);
}

// The changed text becomes the field's, as a step that can be undone; the
// format mark and the carried caret follow when the field took it.
void WriteResult(TForm1& form, const ProgramTexts& texts, const DriverRow& row,
                 std::u32string_view before, const TextBuffer& buffer, const Outcome& outcome,
                 int caret, int lengthBefore) {
    // The field still holds the text the step began with: it takes no input
    // while the step runs.
    form.TakeSnapshot(QString::fromUtf16(row.longLabel), QString::fromUtf16(row.shortLabel),
                      before);
    form.Memo1->SetText(platform::FromCodePoints(buffer.Text()));
    // Writing fired the change event, which took the text for typed.
    form.EditedSinceStep = false;
    const bool checked =
        row.fieldCheck == FieldCheck::Yes ||
        (row.fieldCheck == FieldCheck::WhenLengthChanged && outcome.netChange != 0);
    if (checked && form.Memo1->Length() == lengthBefore) {
        ErrorBox(form, texts.ConversionLeadB + texts.*row.operationText);
        return;
    }
    if (row.markLabel) {
        MarkFont(form.*row.markLabel, false);
    } else if (row.markSender) {
        MarkFont(form.*row.sender, true);
    }
    form.KeptCaret = caret;
}

} // namespace

void TForm1::ButtonsClick(QObject* sender) {
    const int lengthBefore = Memo1->Length();
    if (lengthBefore == 0) {
        return;
    }
    KeepCaret();
    int caret = KeptCaret;
    bool overflow = false;
    Outcome outcome;
    const ProgramTexts& texts = program_.Texts;

    const DriverRow* row = RowOf(*this, sender);
    const std::size_t capacity = row && row->capacity == Capacity::Full
                                     ? text::MaxTextBufferSize
                                     : std::size_t(lengthBefore) + 1;
    // The text as the step found it: the buffer's input and the undo's record.
    std::u32string before;
    try {
        before = Memo1->CodePoints();
    } catch (const std::bad_alloc&) {
        ErrorBox(*this, texts.ConversionLeadA + texts.ConversionAllocationText);
        RestoreCaret();
        return;
    }
    BusyWhileConverting busy(*this);
    // The pump's pause starts with the step: a hook left over from an earlier
    // step would be long due and repaint the whole window in its busy look at
    // the first change, just before the result replaces it.
    if (std::unique_ptr<TextBuffer> buffer =
            CopyIntoBuffer(before, capacity, platform::MakePumpHook([&busy] { busy.Begin(); }))) {
        if (row) {
            outcome = row->transformation(program_, *buffer, caret, overflow);
        }
        busy.End();
        if (!row) {
            ErrorBox(*this, QStringLiteral("Unkritischer Aufruffehler"));
        } else if (row->overflowCheck && overflow) {
            ErrorBox(*this, texts.ConversionLeadA + texts.*row->operationText);
        } else if (outcome.changed) {
            WriteResult(*this, texts, *row, before, *buffer, outcome, caret, lengthBefore);
        }
    } else {
        ErrorBox(*this, texts.ConversionLeadA + texts.ConversionAllocationText);
    }
    RestoreCaret();
    // The field's own undo no longer refers to a typed change.
    if (outcome.changed) {
        DisableTypingUndo();
    }
}

} // namespace zw::shell
