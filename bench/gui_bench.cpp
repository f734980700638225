// One click on a processing-step button of the real main window (offscreen),
// from the click to the field holding the result, on texts whose input or
// result has the full 65 525 characters. Includes everything the click does:
// copying the text out, the transformation, the undo snapshot, writing the
// result into the field and its change handling.
#include "info/program_texts.h"
#include "platform/memo.h"
#include "platform/modal_seam.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>

using namespace zw::shell;

namespace {

constexpr int FullText = 65525;

const QString MailLine =
    QStringLiteral("Schöne Grüße an alle, die Äpfel über Öfen trocknen – Übermaß!\r\n");

// Lines of the mail text while f(text) stays within the full size, padded to
// exactly that size.
QString FillTo(const std::function<int(int lines)>& resultLength) {
    int lines = 0;
    while (resultLength(lines + 1) <= FullText) {
        ++lines;
    }
    QString text = MailLine.repeated(lines);
    return text + QString(FullText - resultLength(lines), QLatin1Char('.'));
}

struct Umlaut {
    const char16_t* windows;
    const char16_t* html;
    const char16_t* plain;
};
const Umlaut Umlauts[] = {
    {u"ä", u"&auml;", u"ae"},  {u"ö", u"&ouml;", u"oe"}, {u"ü", u"&uuml;", u"ue"},
    {u"Ä", u"&Auml;", u"Ae"},  {u"Ö", u"&Ouml;", u"Oe"}, {u"Ü", u"&Uuml;", u"Ue"},
    {u"ß", u"&szlig;", u"ss"},
};

QString Replaced(QString text, const char16_t* Umlaut::*form) {
    for (const Umlaut& u : Umlauts) {
        text.replace(QString::fromUtf16(u.windows), QString::fromUtf16(u.*form));
    }
    return text;
}
QString Entities(const QString& text) {
    return Replaced(text, &Umlaut::html);
}
QString TwoLetterForms(const QString& text) {
    return Replaced(text, &Umlaut::plain);
}

// Any question would stop a real person; here it stops the measurement.
class NoQuestions : public zw::platform::ModalInterceptor {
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
    std::optional<QFont> Answer(const zw::platform::FontRequest&) override {
        asked = QStringLiteral("font dialog");
        return std::nullopt;
    }
    int Answer(const zw::platform::PrintRequest&) override {
        asked = QStringLiteral("print dialog");
        return zw::platform::mrCancel;
    }
    int Answer(const zw::platform::FormRequest& request) override {
        asked = request.caption;
        return zw::platform::mrCancel;
    }
};

void ClickStep(benchmark::State& state, TForm1* form, QPushButton* TForm1::*button,
               const QString& text) {
    NoQuestions interceptor;
    zw::platform::ScopedModalInterceptor guard(interceptor);
    for (auto _ : state) {
        state.PauseTiming();
        form->Memo1->SetText(QString());
        form->Memo1->SetText(text);
        form->Memo1->SetSel(text.size() / 2, 0);
        state.ResumeTiming();
        QTest::mouseClick(form->*button, Qt::LeftButton);
        benchmark::DoNotOptimize(form->Memo1->Length());
    }
    if (!interceptor.asked.isEmpty()) {
        const std::string message = "asked: " + interceptor.asked.toStdString();
        state.SkipWithError(message.c_str());
    }
    if (form->Memo1->Text() == text) {
        state.SkipWithError("the click changed nothing");
    }
    state.counters["chars"] = form->Memo1->Length();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    Program program(StartOptions{{},
                                 folder.path(),
                                 zw::info::StoredProgramTexts(),
                                 folder.filePath(QStringLiteral("zettelwerk.INI"))});
    TForm1* form = program.Form1.get();
    program.Settings.AbfrageQuote = false;
    program.ShowMainForm();
    if (!QTest::qWaitForWindowExposed(form)) {
        return 1;
    }

    const QString htmlLine = Entities(MailLine);
    const QString plainLine = TwoLetterForms(MailLine);
    const QString html = FillTo([&](int n) { return n * int(htmlLine.size()); });
    const QString full = FillTo([&](int n) { return n * int(MailLine.size()); });
    // Every line gets "> ", the padding line behind the last break too.
    const QString quoted = FillTo([&](int n) { return n * int(MailLine.size() + 2) + 2; });
    const QString plain = FillTo([&](int n) { return n * int(plainLine.size()); });
    QString entities = Entities(full);
    entities.truncate(FullText);

    const auto add = [&](const char* name, QPushButton* TForm1::*button, const QString& text) {
        benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
            ClickStep(state, form, button, text);
        })->Unit(benchmark::kMillisecond);
    };
    add("ClickWinToHtml", &TForm1::Button1, html);
    add("ClickHtmlToWin", &TForm1::Button2, entities);
    add("ClickWinToDos", &TForm1::Button4, full);
    add("ClickWinToPlain", &TForm1::Button5, plain);
    add("ClickQuote", &TForm1::BitBtn11, quoted);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
