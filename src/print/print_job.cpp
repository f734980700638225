#include "print/print_job.h"

#include "platform/application.h"
#include "platform/string_to_int.h"
#include "platform/text_channel.h"
#include "shell/program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QTimer>

namespace zw::print {

namespace {

// How long "Text wird gedruckt..." stays at least, in milliseconds.
constexpr qint64 LeastPrintingCaptionTime = 1000;

// A font size the settings file may hold that no font can have.
constexpr int FallbackFontSize = 10;

// The busy caption and state of the main window, restored however printing
// ends.
class PrintingState {
  public:
    explicit PrintingState(shell::MainFormAccess& mainForm) : mainForm_(mainForm) {
        mainForm_.SetStatus(QStringLiteral("Text wird gedruckt..."));
    }
    ~PrintingState() {
        mainForm_.SetStatus(QStringLiteral("Text"));
        if (busy_) {
            mainForm_.SetBusy(false);
        }
    }
    PrintingState(const PrintingState&) = delete;
    PrintingState& operator=(const PrintingState&) = delete;

    void SetBusy() {
        if (!busy_) {
            busy_ = true;
            mainForm_.SetBusy(true);
        }
    }

  private:
    shell::MainFormAccess& mainForm_;
    bool busy_ = false;
};

// Lets the window's events through until more than the least time has passed
// since clock started, and at least once.
void WaitForCaptionTime(const QElapsedTimer& clock) {
    QCoreApplication::processEvents();
    while (clock.elapsed() <= LeastPrintingCaptionTime) {
        QEventLoop wait;
        QTimer::singleShot(int(LeastPrintingCaptionTime - clock.elapsed() + 1), &wait,
                           &QEventLoop::quit);
        wait.exec();
    }
}

// The first count characters of line; a character outside the basic plane
// counts one and is never split.
QStringView FirstCharacters(QStringView line, int count) {
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < line.size(); ++taken) {
        end +=
            line[end].isHighSurrogate() && end + 1 < line.size() && line[end + 1].isLowSurrogate()
                ? 2
                : 1;
    }
    return line.left(end);
}

} // namespace

PrintParams ParamsFromSettings(const shell::Settings& settings) {
    PrintParams params;
    params.FontName = settings.Druckerschriftart;
    params.FontSize = settings.Druckerschriftgroesse;
    params.FontStyle = 0;
    params.FontColor = Qt::black;
    params.MarginText = settings.DruckRandLinks;
    return params;
}

void StoreParams(const PrintParams& params, shell::Settings& settings) {
    settings.Druckerschriftart = params.FontName;
    settings.Druckerschriftgroesse = params.FontSize;
    settings.DruckRandLinks = params.MarginText;
}

QFont PrintFont(const PrintParams& params, bool styled) {
    QFont font(params.FontName);
    // A monospaced face where the system lacks the family, as the default
    // Courier is meant.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(params.FontSize > 0 ? params.FontSize : FallbackFontSize);
    if (styled) {
        font.setBold(params.FontStyle & fsBold);
        font.setItalic(params.FontStyle & fsItalic);
        font.setUnderline(params.FontStyle & fsUnderline);
        font.setStrikeOut(params.FontStyle & fsStrikeOut);
    }
    return font;
}

QString MarginSpaces(const QString& marginText) {
    const std::optional<int> margin = platform::StringToInt16(marginText);
    if (!margin || *margin < 0 || *margin > 255) {
        return {};
    }
    return QString(*margin, QLatin1Char(' '));
}

bool PrintText(shell::MainFormAccess& mainForm, QPrinter& printer, const PrintParams& params,
               QString& error) {
    PrintingState state(mainForm);
    QElapsedTimer clock;
    clock.start();
    platform::TextChannel channel(printer, platform::MakePumpHook());
    if (!channel.open(mainForm.WindowTitle())) {
        error = channel.errorString();
        return false;
    }
    const QFont styled = PrintFont(params, true);
    const QFont plain = PrintFont(params, false);
    channel.setFont(styled, params.FontColor);
    const QString margin = MarginSpaces(params.MarginText);
    for (const QString& line : mainForm.Lines()) {
        if (!margin.isEmpty()) {
            channel.setFont(plain, params.FontColor);
            channel.write(margin);
            channel.setFont(styled, params.FontColor);
        }
        channel.write(FirstCharacters(line, MaxPrintedLineLength));
        channel.endLine();
        state.SetBusy();
    }
    WaitForCaptionTime(clock);
    if (!channel.close()) {
        error = channel.errorString();
        return false;
    }
    return true;
}

} // namespace zw::print
