// What a person waits for in the real main window (offscreen): a click on a
// processing-step button from an idle window until its result is painted,
// and a typed key until it is painted. Each runs on a mail text of lines of
// about 64 characters and on one long line (what "Ent." makes of a mail),
// with the full 65 525 characters in the step's input or result.
#include "info/program_texts.h"
#include "platform/memo.h"
#include "platform/modal_seam.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "text/line_wrap.h"
#include "text/quote_lines.h"
#include "text/text_buffer.h"
#include "text/umlaut_conversions.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

using namespace zw::shell;
namespace text = zw::text;

namespace {

constexpr int FullText = 65525;

const QString MailLine =
    QStringLiteral("Schöne Grüße an alle, die Äpfel über Öfen trocknen – Übermaß!\r\n");
// The mail's lines joined by spaces, as the break removal leaves them.
const QString LongLinePiece =
    QStringLiteral("Schöne Grüße an alle, die Äpfel über Öfen trocknen – Übermaß! ");

// The engine's view of a transformation, to build texts of the right size.
using Step = std::function<void(text::TextBuffer&)>;

std::u32string Apply(const Step& step, const std::u32string& input) {
    text::TextBuffer buffer(4 * text::MaxTextBufferSize, input);
    step(buffer);
    return buffer.Text();
}

QString FromU32(const std::u32string& s) {
    QString out;
    for (const char32_t c : s) {
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// The longest input made of piece (after shaping it with makeInput) whose
// input and result both stay within the full size, padded with dots until the
// longer of the two has exactly the full size.
QString FullSizeInput(const QString& piece, const Step& makeInput, const Step& step) {
    const std::u32string unit = Apply(makeInput, piece.toStdU32String());
    const auto longer = [&](const std::u32string& input) {
        return std::max(input.size(), Apply(step, input).size());
    };
    // The steps work line by line, so the sizes grow with the number of
    // pieces: a first guess from one piece, then corrected.
    const std::size_t perPiece = longer(unit);
    std::u32string input;
    for (std::size_t n = FullText / perPiece; n > 0; --n) {
        input += unit;
    }
    while (longer(input + unit) <= std::size_t(FullText)) {
        input += unit;
    }
    while (longer(input) > std::size_t(FullText)) {
        input.resize(input.size() - unit.size());
    }
    while (longer(input) < std::size_t(FullText)) {
        input += U'.';
    }
    while (longer(input) > std::size_t(FullText)) {
        input.pop_back();
    }
    return FromU32(input);
}

struct Transformation {
    const char* name;
    QPushButton* TForm1::*button;
    Step makeInput; // from plain Windows text to the step's input
    Step step;      // the engine's work, to size the texts
    bool onLongLine;
};

void Nothing(text::TextBuffer&) {}

const Transformation Transformations[] = {
    {"WinToHtml", &TForm1::Button1, Nothing,
     [](text::TextBuffer& b) {
         int caret = 0;
         bool overflow = false;
         text::ConvertWinToHtml(b, caret, overflow);
     },
     true},
    {"HtmlToWin", &TForm1::Button2,
     [](text::TextBuffer& b) {
         int caret = 0;
         bool overflow = false;
         text::ConvertWinToHtml(b, caret, overflow);
     },
     [](text::TextBuffer& b) {
         int caret = 0;
         text::ConvertHtmlToWin(b, caret);
     },
     true},
    {"DosToWin", &TForm1::Button3, [](text::TextBuffer& b) { text::ConvertWinToDos(b); },
     [](text::TextBuffer& b) { text::ConvertDosToWin(b); }, true},
    {"WinToDos", &TForm1::Button4, Nothing, [](text::TextBuffer& b) { text::ConvertWinToDos(b); },
     true},
    {"WinToPlain", &TForm1::Button5, Nothing,
     [](text::TextBuffer& b) {
         int caret = 0;
         bool overflow = false;
         text::ConvertWinToPlain(b, caret, overflow);
     },
     true},
    {"WinToMime", &TForm1::Button6, Nothing,
     [](text::TextBuffer& b) {
         int caret = 0;
         bool overflow = false;
         text::ConvertWinToMime(b, caret, overflow);
     },
     true},
    {"MimeToWin", &TForm1::Button7,
     [](text::TextBuffer& b) {
         int caret = 0;
         bool overflow = false;
         text::ConvertWinToMime(b, caret, overflow);
     },
     [](text::TextBuffer& b) {
         int caret = 0;
         text::ConvertMimeToWin(b, caret);
     },
     true},
    {"Quote", &TForm1::BitBtn11, Nothing,
     [](text::TextBuffer& b) {
         int caret = 0;
         bool overflow = false;
         text::QuoteLines(b, U"> ", caret, overflow);
     },
     true},
    {"Unquote", &TForm1::BitBtn12,
     [](text::TextBuffer& b) {
         int caret = 0;
         bool overflow = false;
         text::QuoteLines(b, U"> ", caret, overflow);
     },
     [](text::TextBuffer& b) {
         int caret = 0;
         text::UnquoteLines(b, U"> ", caret);
     },
     true},
    {"Wrap", &TForm1::BitBtn13, Nothing,
     [](text::TextBuffer& b) {
         int caret = 0;
         bool overflow = false;
         text::WrapLines(b, true, 72, caret, overflow);
     },
     true},
    // One long line has no break left to remove.
    {"RemoveBreaks", &TForm1::BitBtn14, Nothing,
     [](text::TextBuffer& b) {
         int caret = 0;
         text::RemoveLineBreaks(b, true, caret);
     },
     false},
};

// Answers the wrap and break-removal questions with OK; any other question
// would stop a real person, so here it stops the measurement.
class OkToForms : public zw::platform::ModalInterceptor {
  public:
    QString asked;
    int Answer(const zw::platform::MessageRequest& request) override {
        asked = request.text;
        return zw::platform::mrCancel;
    }
    std::optional<QString> Answer(const zw::platform::FileRequest& request) override {
        asked = request.caption;
        return std::nullopt;
    }
    std::optional<zw::platform::FontChoice> Answer(const zw::platform::FontRequest&) override {
        asked = QStringLiteral("font dialog");
        return std::nullopt;
    }
    int Answer(const zw::platform::PrintRequest&) override {
        asked = QStringLiteral("print dialog");
        return zw::platform::mrCancel;
    }
    int Answer(const zw::platform::FormRequest&) override { return zw::platform::mrOk; }
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    long paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Handles every pending event, paints included, until nothing is left.
void SettleWindow() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Lets the window go idle: every pending event handled and some time passed,
// as between two clicks of a person.
void IdleWindow() {
    SettleWindow();
    QTest::qWait(5);
    SettleWindow();
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void PutText(TForm1* form, const QString& text, int caret) {
    form->Memo1->SetText(QString());
    form->Memo1->SetText(text);
    form->Memo1->setFocus();
    form->Memo1->SetSel(caret, 0);
    form->Memo1->ensureCursorVisible();
}

void ReportPaints(benchmark::State& state, const PaintCounter& counter) {
    if (counter.paints < state.iterations()) {
        state.SkipWithError("the field was not painted after every action");
    }
    state.counters["paints"] = benchmark::Counter(double(counter.paints) / state.iterations());
}

void ClickStep(benchmark::State& state, TForm1* form, QPushButton* TForm1::*button,
               const QString& text) {
    OkToForms interceptor;
    zw::platform::ScopedModalInterceptor guard(interceptor);
    PaintCounter counter(form->Memo1->viewport());
    for (auto _ : state) {
        PutText(form, text, text.size() / 2);
        IdleWindow();
        const long paintsBefore = counter.paints;
        const auto start = Clock::now();
        QTest::mouseClick(form->*button, Qt::LeftButton);
        SettleWindow();
        state.SetIterationTime(Seconds(start));
        if (counter.paints == paintsBefore) {
            state.SkipWithError("the result was not painted");
            break;
        }
    }
    if (!interceptor.asked.isEmpty()) {
        const std::string message = "asked: " + interceptor.asked.toStdString();
        state.SkipWithError(message.c_str());
    }
    if (form->Memo1->Text() == text) {
        state.SkipWithError("the click changed nothing");
    }
    state.counters["chars"] = std::max(text.size(), qsizetype(form->Memo1->Length()));
    // 1 when the result was laid out without shaping.
    state.counters["plain"] = form->Memo1->LaidOutPlainly();
}

// One key typed in the middle of the text, until it is painted; a backspace
// outside the measurement takes it back.
void TypeKey(benchmark::State& state, TForm1* form, const QString& text) {
    PutText(form, text, form->Memo1->Length() / 2);
    IdleWindow();
    PaintCounter counter(form->Memo1->viewport());
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(form->Memo1, Qt::Key_X);
        SettleWindow();
        state.SetIterationTime(Seconds(start));
        QTest::keyClick(form->Memo1, Qt::Key_Backspace);
        IdleWindow();
    }
    // Counted once per typed key and once per backspace.
    counter.paints /= 2;
    ReportPaints(state, counter);
    if (form->Memo1->Text() != text) {
        state.SkipWithError("typing and its backspace did not leave the text as it was");
    }
    state.counters["chars"] = text.size() + 1;
}

QString WithoutLastCharacter(QString text) {
    text.chop(1);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    // The start-up checks the built program file, not this one, which carries
    // no digest and would make the start ask.
    Program program(StartOptions{.registryFolder = folder.path(),
                                 .texts = zw::info::StoredProgramTexts(),
                                 .settingsFile = folder.filePath(QStringLiteral("zettelwerk.INI")),
                                 .programFile = QStringLiteral(ZW_PROGRAM_FILE)});
    TForm1* form = program.Form1.get();
    program.Settings.AbfrageQuote = false;
    program.ShowMainForm();
    if (!QTest::qWaitForWindowExposed(form)) {
        return 1;
    }
    form->activateWindow();

    for (const Transformation& t : Transformations) {
        const auto add = [&](const std::string& name, const QString& piece) {
            const QString input = FullSizeInput(piece, t.makeInput, t.step);
            benchmark::RegisterBenchmark(
                name.c_str(),
                [=](benchmark::State& state) { ClickStep(state, form, t.button, input); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        };
        add(std::string("Click") + t.name + "/mail", MailLine);
        if (t.onLongLine) {
            add(std::string("Click") + t.name + "/long_line", LongLinePiece);
        }
    }

    const QString mail =
        WithoutLastCharacter(FullSizeInput(MailLine, Nothing, [](text::TextBuffer&) {}));
    const QString longLine =
        WithoutLastCharacter(FullSizeInput(LongLinePiece, Nothing, [](text::TextBuffer&) {}));
    benchmark::RegisterBenchmark("TypeKey/mail",
                                 [=](benchmark::State& state) { TypeKey(state, form, mail); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("TypeKey/long_line",
                                 [=](benchmark::State& state) { TypeKey(state, form, longLine); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
