/*
 * Runs one filter step from standard input to standard output without opening a window.
 * RunCommandLine parses the arguments into a Call, Prepare checks them and fills in missing values
 * from the settings, and Filter reads the whole input, works on its parts in parallel and writes
 * them in order. Errors travel as exceptions and become a message on standard error and an exit
 * status in RunCommandLine. The output stays in memory until all parts are finished, because bytes
 * that do not fit the assumed encoding, or a character the output encoding lacks, make the whole
 * run start again.
 */
#include "filter/command_line.h"

#include "filter/filter_steps.h"
#include "filter/text_codec.h"
#include "platform/safe_write.h"
#include "platform/string_to_int.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#ifndef ZW_VERSION
// Used when the build defines no version; --version then prints "zettelwerk unbekannt".
#define ZW_VERSION "unbekannt"
#endif

namespace zw::filter {

namespace {

// The ranges, defaults and exit statuses named here are enforced elsewhere in this file, in
// ParseCall, Prepare and RunCommandLine, so a change there has to be repeated in this text.
constexpr std::string_view HelpText =
    "Aufruf: zettelwerk --filter SCHRITT [OPTION]...\n"
    "Liest einen Text von der Standardeingabe, bearbeitet ihn mit einem Schritt\n"
    "und schreibt das Ergebnis auf die Standardausgabe. Ohne Optionen öffnet\n"
    "zettelwerk sein Fenster.\n"
    "\n"
    "Schritte:\n"
    "  win-to-html      Umlaute und ß als HTML-Entities (ä wird &auml;)\n"
    "  html-to-win      HTML-Entities der Umlaute als Zeichen\n"
    "  win-to-dos       Umlaute und ß als DOS-Zeichen (Codepage 437/850)\n"
    "  dos-to-win       DOS-Zeichen der Umlaute als Zeichen\n"
    "  win-to-plain     Umlaute und ß umschreiben (ä wird ae, ß wird ss)\n"
    "  win-to-mime      Umlaute und ß als MIME-Escapes (ä wird =E4)\n"
    "  mime-to-win      MIME-Escapes der Umlaute als Zeichen\n"
    "  quote            jede Zeile mit dem Quote-Zeichen beginnen\n"
    "  unquote          ein Quote-Zeichen am Zeilenanfang entfernen\n"
    "  wrap             Zeilen umbrechen\n"
    "  remove-breaks    Zeilenumbrüche entfernen\n"
    "  replace          die eingeschalteten Ersetzungspaare anwenden (A zu B)\n"
    "  replace-back     die Ersetzungspaare rückwärts anwenden (B zu A)\n"
    "\n"
    "Optionen:\n"
    "  --width N            wrap: Zeilenlänge, 3 bis 32767 (sonst aus den\n"
    "                       Einstellungen, Vorgabe 72)\n"
    "  --join               wrap: vorhandene Umbrüche in Absätzen erst entfernen\n"
    "  --keep-quote-levels  wrap: Zitatebenen erhalten\n"
    "  --quote-string S     Quote-Zeichen für quote, unquote und\n"
    "                       --keep-quote-levels (sonst aus den Einstellungen,\n"
    "                       Vorgabe \"> \")\n"
    "  --breaks-to-spaces   remove-breaks: Umbrüche zu Leerzeichen machen (Vorgabe)\n"
    "  --breaks-to-nothing  remove-breaks: Umbrüche ganz entfernen\n"
    "  --settings DATEI     Quote-Zeichen, Zeilenlänge und Ersetzungspaare aus\n"
    "                       DATEI lesen (sonst aus der Einstellungsdatei des\n"
    "                       Programms, wenn es sie gibt; geschrieben wird nie)\n"
    "  --help               diese Hilfe zeigen\n"
    "  --version            die Version zeigen\n"
    "\n"
    "Die Eingabe ist UTF-8, wenn sie gültiges UTF-8 ist, sonst Windows-1252; die\n"
    "Ausgabe hat die Kodierung und die Zeilenumbrüche der Eingabe.\n"
    "Exit-Status: 0 bei Erfolg, 2 bei falschem Aufruf, 1 wenn Ein- oder Ausgabe\n"
    "scheitern.\n"
    "\n"
    "Beispiel: printf 'Grüße\\n' | zettelwerk --filter win-to-html\n";

// The pieces are joined as adjacent literals, so ZW_VERSION must expand to a string literal.
constexpr std::string_view VersionText = "zettelwerk " ZW_VERSION "\n";

// A wrong command line; what tells the user why.
struct UsageError {
    std::string what;
};

// A failure of input or output.
struct IoError {
    std::string what;
};

std::string Quoted(std::string_view s) {
    return "„" + std::string(s) + "“";
}

// The command line as given.
struct Call {
    bool help = false;
    bool version = false;
    // An empty optional means the option was not given, which differs from one given with an empty
    // value.
    std::optional<std::string> step;
    std::optional<std::string> width;
    std::optional<std::string> quote;
    std::optional<std::string> settings;
    bool join = false;
    bool keepQuoteLevels = false;
    // Has three states: not given, to spaces, to nothing. Prepare needs the first to tell a
    // default from an option used with the wrong step.
    std::optional<bool> breaksToSpaces;
};

Call ParseCall(int argc, char* argv[]) {
    Call call;
    struct ValueOption {
        std::string_view name;
        // A pointer to the member of Call that receives the value, so one loop serves all options
        // that take one.
        std::optional<std::string> Call::*value;
    };
    const ValueOption valueOptions[] = {
        {"--filter", &Call::step},
        {"--width", &Call::width},
        {"--quote-string", &Call::quote},
        {"--settings", &Call::settings},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only the first equals sign splits, so "--quote-string=a=b" gives the name
        // "--quote-string" and the value "a=b". Without an equals sign, npos makes the name the
        // whole argument.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        std::optional<std::string_view> attached;
        if (equals != std::string_view::npos) {
            attached = arg.substr(equals + 1);
        }
        bool known = false;
        for (const ValueOption& option : valueOptions) {
            if (name != option.name) {
                continue;
            }
            known = true;
            // A value may be attached or be the next argument; this catches the option standing
            // last with neither.
            if (!attached && i + 1 >= argc) {
                throw UsageError{"Die Option " + std::string(name) + " braucht einen Wert."};
            }
            if (call.*option.value) {
                throw UsageError{"Die Option " + std::string(name) + " steht doppelt."};
            }
            // The next argument is taken whatever it looks like, so a value may begin with a dash.
            // The increment makes the outer loop skip it.
            call.*option.value = std::string(attached ? *attached : std::string_view(argv[++i]));
        }
        // The continue in the loop above only moves on to the next table entry, so a handled
        // option has to leave this round here.
        if (known) {
            continue;
        }
        // Without this test "--join=no" would pass as "--join", since the comparisons below see
        // only the name before the equals sign.
        if (attached && (name == "--help" || name == "--version" || name == "--join" ||
                         name == "--keep-quote-levels" || name == "--breaks-to-spaces" ||
                         name == "--breaks-to-nothing")) {
            throw UsageError{"Die Option " + std::string(name) + " nimmt keinen Wert."};
        }
        if (name == "--help") {
            call.help = true;
        } else if (name == "--version") {
            call.version = true;
        } else if (name == "--join") {
            call.join = true;
        } else if (name == "--keep-quote-levels") {
            call.keepQuoteLevels = true;
        } else if (name == "--breaks-to-spaces") {
            call.breaksToSpaces = true;
        } else if (name == "--breaks-to-nothing") {
            // The two break options share one field and may both be given; the last one wins.
            call.breaksToSpaces = false;
        } else if (arg.starts_with('-')) {
            throw UsageError{"Unbekannte Option " + Quoted(arg) + "."};
        } else {
            throw UsageError{"Überzähliges Argument " + Quoted(arg) + "."};
        }
    }
    return call;
}

std::u32string ToEngine(const QString& s) {
    const QList<uint> ucs4 = s.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

// The line length of an entry as the wrap dialog takes it: blanks anywhere
// are dropped, the rest is a 16-bit number from 3 to 32767.
std::optional<int> LineLengthOf(QString entry) {
    // The entry is taken by value because remove changes it in place. "7 2" becomes 72, "2" is
    // refused by the test below, and the 16-bit conversion sets the upper limit.
    const std::optional<int> length = platform::StringToInt16(entry.remove(QLatin1Char(' ')));
    if (length && *length >= 3) {
        return length;
    }
    return std::nullopt;
}

// Turns the command line into the step and its options.
Step Prepare(const Call& call, const SettingsReader& readSettings, StepOptions& options) {
    if (!call.step) {
        throw UsageError{"Es fehlt --filter SCHRITT."};
    }
    const std::optional<Step> step = StepNamed(*call.step);
    if (!step) {
        throw UsageError{"Unbekannter Schritt " + Quoted(*call.step) + "."};
    }
    const bool wrap = *step == Step::Wrap;
    const bool quoting = *step == Step::Quote || *step == Step::Unquote;
    // Throws when an option was given for a step it has no effect on, so that the user hears of it
    // instead of wondering about the result.
    const auto onlyFor = [&](bool given, bool fits, const char* option, const char* steps) {
        if (given && !fits) {
            throw UsageError{std::string("Die Option ") + option + " gilt nur für " + steps + "."};
        }
    };
    onlyFor(call.width.has_value(), wrap, "--width", "wrap");
    onlyFor(call.join, wrap, "--join", "wrap");
    onlyFor(call.keepQuoteLevels, wrap, "--keep-quote-levels", "wrap");
    // The value picks which of the two names the message shows; the fallback for an absent option
    // is never printed, as nothing is thrown then.
    onlyFor(call.breaksToSpaces.has_value(), *step == Step::RemoveBreaks,
            call.breaksToSpaces.value_or(true) ? "--breaks-to-spaces" : "--breaks-to-nothing",
            "remove-breaks");
    onlyFor(call.quote.has_value(), quoting || (wrap && call.keepQuoteLevels), "--quote-string",
            "quote, unquote und wrap --keep-quote-levels");

    options.join = call.join;
    options.keepQuoteLevels = call.keepQuoteLevels;
    options.breaksToSpaces = call.breaksToSpaces.value_or(true);
    std::optional<int> width;
    if (call.width) {
        width = LineLengthOf(QString::fromLocal8Bit(*call.width));
        if (!width) {
            throw UsageError{"Die Zeilenlänge " + Quoted(*call.width) +
                             " ist keine Zahl von 3 bis 32767."};
        }
    }
    std::optional<std::u32string> quote;
    if (call.quote) {
        quote = ToEngine(QString::fromLocal8Bit(*call.quote));
        // The quote string stands at the start of a line, so a break inside it would split the
        // line it marks.
        if (quote->find_first_of(U"\r\n") != std::u32string::npos) {
            throw UsageError{"Das Quote-Zeichen darf keinen Zeilenumbruch enthalten."};
        }
        // Counts code points, as the string is UTF-32, and uses the same limit as the quote
        // dialog.
        if (quote->size() > 250) {
            throw UsageError{"Das Quote-Zeichen darf höchstens 250 Zeichen lang sein."};
        }
    }

    // Settings are read only if something is still open. "wrap --width 60" needs none, but adding
    // --keep-quote-levels without --quote-string does, for the quote string. A file named with
    // --settings is read in any case, so a wrong path is reported even when its values would go
    // unused.
    const bool usesQuote = quoting || (wrap && call.keepQuoteLevels);
    const bool needsSettings = call.settings || (usesQuote && !quote) || (wrap && !width) ||
                               *step == Step::Replace || *step == Step::ReplaceBack;
    shell::Settings settings;
    if (needsSettings) {
        QString path;
        if (call.settings) {
            path = QString::fromLocal8Bit(*call.settings);
            const QFileInfo info(path);
            // Tested here because only a file named by the user has to exist; without --settings
            // the reader is called with an empty path.
            if (!info.isFile() || !info.isReadable()) {
                throw IoError{"Die Einstellungsdatei " + Quoted(*call.settings) +
                              " lässt sich nicht lesen."};
            }
        }
        settings = readSettings(path);
    }
    // The command line goes before the settings, and a stored length that does not parse or is out
    // of range falls back to 72. If no settings were read, the default-constructed ones are
    // copied, but the step does not depend on them.
    options.width = width ? *width : LineLengthOf(settings.Umbruchzeilenlaenge).value_or(72);
    options.quote = quote ? *quote : ToEngine(settings.Quotezeichen);
    options.pairs = settings.ReplacePairs;
    return *step;
}

// The system's reason for error, in the words the windows use.
std::string Reason(int error) {
    return platform::SystemReason(error).toStdString();
}

std::string ReadAll(int fd) {
    std::string bytes;
    // A file on standard input says how large it is, which spares the copies
    // of a growing buffer.
    struct stat info {};
    // The size is only a hint for the reservation. The loop below reads until the end is reported,
    // so pipes and files that change size are read just as completely.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    }
    char chunk[1 << 16];
    while (true) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0) {
            // A read of 0 bytes is the end of the input. A short read is not, as a pipe delivers
            // whatever it has, and a read interrupted by a signal (EINTR) is simply repeated.
            return bytes;
        } else if (errno != EINTR) {
            throw IoError{"Die Eingabe lässt sich nicht lesen: " + Reason(errno) + "."};
        }
    }
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only some of the bytes, so the view is shortened by what went out and the
        // rest is tried again.
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            throw IoError{"Die Ausgabe lässt sich nicht schreiben: " + Reason(errno) + "."};
        }
    }
}

// Goes to standard error, so that hints and errors do not mix with the text on standard output.
void Say(std::string_view line) {
    const std::string text = "zettelwerk: " + std::string(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string CodePoint(char32_t c) {
    char code[16];
    // At least four hex digits: the euro sign gives "U+20AC", a character beyond 16 bits such as
    // 0x1F600 gives "U+1F600".
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

// How many parts a text of this many bytes runs in: one per processor, up
// to eight, but none smaller than half a megabyte.
std::size_t PartCount(std::size_t bytes) {
    // hardware_concurrency returns 0 when the number is unknown, which counts as one processor
    // here.
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    // On eight processors, 3 MiB divided by 512 KiB gives 6 parts and 100 MiB is held at 8. A text
    // of 400,000 bytes divides to 0 and is raised to 1.
    return std::max<std::size_t>(1, std::min({processors, std::size_t{8}, bytes / (1 << 19)}));
}

int Filter(const Call& call, const SettingsReader& readSettings) {
#if defined(__GLIBC__)
    // Every piece allocates and frees buffers of the same few sizes: kept in
    // the heap, they are reused instead of being mapped and cleared afresh.
    mallopt(M_MMAP_THRESHOLD, 1 << 26);
    mallopt(M_TRIM_THRESHOLD, 1 << 27);
#endif
    StepOptions options;
    // Done before any input is read, so a wrong call is reported at once even when standard input
    // is a terminal.
    const Step step = Prepare(call, readSettings, options);
    // Only a hint: the text still passes through and the exit status stays 0.
    if ((step == Step::Replace || step == Step::ReplaceBack) &&
        !text::AnyPairUsable(options.pairs)) {
        Say("Hinweis: Kein Ersetzungspaar ist eingeschaltet und gefüllt; der Text bleibt, wie er "
            "ist.");
    }
    // The whole input is kept in memory, since the parts are cut from it and a repeated run
    // decodes the same bytes again.
    const std::string bytes = ReadAll(STDIN_FILENO);
    // DOS text exists only as bytes: it is read and written in the code page.
    StreamKind in = InspectStream(bytes, step == Step::DosToWin);
    // Looks at in when called, not when defined, so calling it again after in was replaced gives
    // the new encoding. The step win-to-dos writes Windows-1252 whatever the input was.
    const auto outputEncoding = [&] {
        return step == Step::WinToDos ? Encoding::Windows1252 : in.encoding;
    };
    // A long text is cut into parts that run side by side, each on a thread
    // of its own; the steps never look across the cuts.
    const std::vector<std::size_t> partEnds =
        CutIntoParts(bytes, in.textStart, PartCount(bytes.size()), JoinsLines(step, options));
    struct Part {
        std::string out;
        bool valid = true; // the bytes were what they were taken for
        std::optional<char32_t> unencodable;
        std::exception_ptr failure;
    };
    // The vector keeps its size while threads run and each thread touches only its own element, so
    // no lock is needed.
    std::vector<Part> parts(partEnds.size());
    // Runs the step on part k, read as in says, and encodes it in encoding.
    const auto runPart = [&](std::size_t k, Encoding encoding) {
        Part& part = parts[k];
        // run can be called up to three times, so output and flags of an earlier attempt must go
        // first.
        part = Part{};
        try {
            const std::size_t end = partEnds[k];
            // Starting the view at 0 keeps read an offset into the whole input, while its end
            // stops the decoder at the cut.
            const std::string_view partBytes = std::string_view(bytes).substr(0, end);
            std::size_t read = k == 0 ? in.textStart : partEnds[k - 1];
            // Reserves an eighth more than the input plus a little, as many steps lengthen the
            // text: 800,000 bytes reserve 900,064. A longer result just makes the buffer grow.
            part.out.reserve((end - read) * 9 / 8 + 64);
            const TextSource source = [&](std::u32string& text) {
                const std::optional<std::size_t> stopped =
                    DecodeSome(partBytes, read, in.encoding, text, 1 << 16);
                part.valid = stopped.has_value();
                // Bytes that do not decode end the part at once, because its output is going to be
                // thrown away.
                read = stopped.value_or(end);
                return read != end;
            };
            const ResultSink sink = [&](std::u32string_view piece) {
                // After the first failure further pieces are dropped, as this output will not be
                // written.
                if (part.valid && !part.unencodable) {
                    part.unencodable = AppendEncoded(part.out, piece, encoding, in.breaks);
                }
            };
            RunStep(step, options, source, sink, k + 1 == parts.size());
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept here
            // and thrown again in run once the threads are joined.
            part.failure = std::current_exception();
        }
    };
    // Runs every part; false when the bytes turn out not to be UTF-8 after
    // all. The output is held back until the end, since that or a character
    // the encoding cannot hold changes it all.
    std::optional<char32_t> unencodable;
    const auto run = [&](Encoding encoding) {
        std::vector<std::thread> threads;
        // Part 0 runs on the calling thread, so a text of a single part starts no thread at all.
        for (std::size_t k = 1; k < parts.size(); ++k) {
            try {
                threads.emplace_back(runPart, k, encoding);
            } catch (const std::system_error&) {
                runPart(k, encoding); // no thread to be had: in turn, then
            }
        }
        runPart(0, encoding);
        // All threads are joined before a result is read or an exception is passed on; destroying
        // a thread that is still joinable would terminate the program.
        for (std::thread& t : threads) {
            t.join();
        }
        bool valid = true;
        unencodable.reset();
        for (const Part& part : parts) {
            if (part.failure) {
                std::rethrow_exception(part.failure);
            }
            valid = valid && part.valid;
            // Parts are visited in text order, so the character reported comes from the earliest
            // part that met one.
            if (!unencodable) {
                unencodable = part.unencodable;
            }
        }
        return valid;
    };
    Encoding written = outputEncoding();
    // The second run takes all bytes as Windows-1252. The text start of 0 makes part 0 begin with
    // the very first byte, so bytes skipped before as a mark at the start now count as text. The
    // cuts stay the same.
    if (!run(written)) {
        in = StreamKind{Encoding::Windows1252, in.breaks, 0};
        written = outputEncoding();
        run(written);
    }
    // Looked at only after the possible second run, which has set it anew. The input is still read
    // in the same encoding; only the output changes to UTF-8, and the parts are computed once
    // more.
    if (unencodable) {
        Say("Hinweis: Windows-1252 kennt das Zeichen " + CodePoint(*unencodable) +
            " nicht; die Ausgabe ist darum UTF-8.");
        written = Encoding::Utf8;
        run(written);
    }
    // Nothing has been written before this point, so a failure while reading or processing leaves
    // standard output empty. The parts go out in text order, whichever thread finished first.
    WriteAll(STDOUT_FILENO, StreamStart(written));
    for (const Part& part : parts) {
        WriteAll(STDOUT_FILENO, part.out);
    }
    return 0;
}

} // namespace

// An argument starting with two dashes at any position is enough. Plain arguments and those with a
// single dash do not count, so with only such arguments the result is false.
bool IsCommandLineCall(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--")) {
            return true;
        }
    }
    return false;
}

QString ProgramFilePath() {
    std::error_code error;
    // On Linux this link names the running executable. The overload with an error code reports
    // failure without throwing, and the caller then gets an empty string.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : QString::fromStdString(self.string());
}

int RunCommandLine(int argc, char* argv[], const SettingsReader& readSettings) {
    try {
        const Call call = ParseCall(argc, argv);
        // Help goes before version, and both before the step is checked, so "--help --filter
        // unsinn" prints the help. Errors found by ParseCall still come first, such as an unknown
        // option beside --help.
        if (call.help) {
            WriteAll(STDOUT_FILENO, HelpText);
            return 0;
        }
        if (call.version) {
            WriteAll(STDOUT_FILENO, VersionText);
            return 0;
        }
        return Filter(call, readSettings);
    } catch (const UsageError& e) {
        Say(e.what + " (Hilfe: zettelwerk --help)");
        // Status 2 marks a wrong call and 1 a failure at work, so a script can tell them apart.
        // Exceptions of other types are not caught here and pass on to the caller.
        return 2;
    } catch (const IoError& e) {
        Say(e.what);
        return 1;
    } catch (const std::bad_alloc&) {
        // Also reached when memory runs out in a worker thread while it runs its part, because run
        // throws the stored exception again on this thread.
        Say("Der Speicher reicht für diesen Text nicht.");
        return 1;
    }
}

} // namespace zw::filter
