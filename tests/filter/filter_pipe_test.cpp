// The filter mode of the program file, run as a shell pipe runs it: bytes on
// standard input, no display, the result on standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Starts the built program as a child process with chosen arguments and input, then compares its
// exit status, standard output and standard error with expected bytes. Every test makes a Scratch
// folder and passes it to RunProgram, which puts the stream files there and hands back an Outcome
// once the child has ended. Tables of cases drive the short conversions, the wrong calls and the
// settings, while plain tests cover failing streams, help and texts of about 4 MB. Most runs name
// a settings file of their own, so the folder has to outlive the run that reads from it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Takes the bytes as they are, NUL and CR included. A file that cannot be opened gives an empty
// string and no error, so an expected empty result does not prove that the file was there.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes by the string's length, so a NUL inside the input gets through. The stream is closed on
// return, which puts the bytes in the file before a child opens it.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A folder of its own for each test, removed at its end.
class Scratch {
  public:
    Scratch() {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable array and not a
        // pointer to a literal. path_ takes a copy of the result before the array goes out of
        // scope.
        char pattern[] = "/tmp/zw-filter-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    // Removes whatever the runs left behind, subfolders included. Hand a Scratch on by reference:
    // a copy would remove the same folder when it ends, while the first one is still in use.
    ~Scratch() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The status stays -1 if the program could not be started, and is -1 as well if a signal ended it.
// out stays empty when the caller sent the output somewhere else.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
};

// As a path for a standard stream: the stream is closed at the start.
const std::string ClosedStream = "(closed)";

// Opens path as the child's stream fd, or closes it.
void Redirect(posix_spawn_file_actions_t& files, int fd, const fs::path& path, int flags) {
    // The marker is compared as a path and never opened. Both branches only note an action, which
    // is carried out in the child, so the test's own streams stay as they are.
    if (path == ClosedStream) {
        posix_spawn_file_actions_addclose(&files, fd);
    } else {
        posix_spawn_file_actions_addopen(&files, fd, path.c_str(), flags, 0600);
    }
}

// Runs program with args, input on standard input and standard output going
// to output (a file of the scratch folder unless given), without DISPLAY and
// WAYLAND_DISPLAY and with a configuration folder of the scratch folder.
// With inputPath, standard input comes from there instead of input.
Outcome RunProgram(const Scratch& scratch, const std::string& program,
                   const std::vector<std::string>& args, const std::string& input,
                   const std::string& output = {}, const std::string& inputPath = {}) {
    const fs::path in = inputPath.empty() ? scratch.path() / "stdin" : fs::path(inputPath);
    const fs::path out = output.empty() ? scratch.path() / "stdout" : fs::path(output);
    const fs::path err = scratch.path() / "stderr";
    // A given inputPath is left untouched, as it may name something that cannot be written, such
    // as the folder in the failing stream cases.
    if (inputPath.empty()) {
        WriteFile(in, input);
    }

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    Redirect(files, 0, in, O_RDONLY);
    // O_TRUNC matters because several tests run the program more than once in one folder: without
    // it, a shorter result would keep the tail of the longer one before it.
    Redirect(files, 1, out, O_WRONLY | O_CREAT | O_TRUNC);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        // The names are compared with their equals sign, so a variable that merely begins with
        // DISPLAY stays. XDG_CONFIG_HOME is dropped here since it is added anew below, and two
        // entries of one name would leave it open which one counts. QT_QPA_PLATFORM goes too, so
        // the caller's choice of a Qt platform does not reach the child.
        if (!var.starts_with("DISPLAY=") && !var.starts_with("WAYLAND_DISPLAY=") &&
            !var.starts_with("XDG_CONFIG_HOME=") && !var.starts_with("QT_QPA_PLATFORM=")) {
            env.push_back(var);
        }
    }
    env.push_back("XDG_CONFIG_HOME=" + (scratch.path() / "config").string());
    // Collected only after env is complete: adding to env can move its strings, and pointers taken
    // earlier would dangle. The same order holds for argStrings and argv below. Both pointer lists
    // end with a null pointer, as posix_spawn finds their ends by it.
    std::vector<char*> envp;
    for (std::string& var : env) {
        envp.push_back(var.data());
    }
    envp.push_back(nullptr);
    // The program's path comes first, as argv[0], so the caller's arguments start at index 1.
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    Outcome run;
    pid_t pid = 0;
    // posix_spawn takes the path as it is and does not search PATH. It returns an error number
    // instead of setting errno, so anything but 0 means that there is no child to wait for.
    const int spawned =
        posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        // Marks the test as failed but does not leave it. The caller goes on with status -1, which
        // none of the expected statuses equals.
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    int status = 0;
    // The result files are read after this wait, when the child can write no more. As the streams
    // are files and not pipes, a child with megabytes of output cannot block on a full pipe while
    // the test waits here.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A given output is not read back. /dev/full yields zero bytes without end when read, so
    // ReadFile would not return, and behind a closed stream there is no file at all.
    if (output.empty()) {
        run.out = ReadFile(out);
    }
    run.err = ReadFile(err);
    return run;
}

// An empty settings file, so that no row depends on the settings beside the
// program file.
std::vector<std::string> WithEmptySettings(const Scratch& scratch, std::vector<std::string> args) {
    const fs::path settings = scratch.path() / "empty.INI";
    WriteFile(settings, "");
    args.push_back("--settings");
    args.push_back(settings.string());
    return args;
}

struct PipeCase {
    const char* name;
    std::string input;
    std::vector<std::string> args;
    std::string output;
};

// GoogleTest finds this by the argument's type and shows the name beside a failing case. The tests
// themselves are numbered by their place in the table, so a row put in the middle shifts the
// numbers behind it.
void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryStep : public testing::TestWithParam<PipeCase> {};

TEST_P(EveryStep, GivesTheExpectedBytes) {
    const PipeCase& c = GetParam();
    Scratch scratch;
    const Outcome run =
        RunProgram(scratch, ZW_PROGRAM_FILE, WithEmptySettings(scratch, c.args), c.input);
    // On a mismatch the child's error text is shown, which usually tells more than the number. A
    // successful conversion must also leave standard error empty.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.output);
    EXPECT_EQ(run.err, "");
}

using Args = std::vector<std::string>;

// For the late invalid byte, 40000 times "ä" and a break make 120000 bytes of valid UTF-8 before
// the first byte that is not. An "ä" is the two bytes C3 A4, which are two other characters in
// Windows-1252, so the expected output has them unconverted.
std::string Repeated(std::string_view s, int times) {
    std::string r;
    for (int i = 0; i < times; ++i) {
        r += s;
    }
    return r;
}

// Literals such as "\xDF" "e" are split because a hex escape takes in every hex digit behind it,
// and the e would become part of the number. Rows with a NUL give the length, since a string built
// from a bare literal ends at the first NUL. At width 10, "aaaa bbbb" has 9 characters and " cccc"
// would make it 14, so the break falls before cccc; "$A" is hexadecimal for the same 10. In the
// mime-to-win row "=e4" stays, as its digits are in lower case.
INSTANTIATE_TEST_SUITE_P(
    Pipe, EveryStep,
    testing::Values(
        // UTF-8 in, UTF-8 out; Windows-1252 in, Windows-1252 out.
        PipeCase{"win_to_html", "Grüße\n", Args{"--filter", "win-to-html"}, "Gr&uuml;&szlig;e\n"},
        PipeCase{"win_to_html_code_page_crlf",
                 "Gr\xFC\xDF"
                 "e\r\n",
                 Args{"--filter", "win-to-html"}, "Gr&uuml;&szlig;e\r\n"},
        PipeCase{"html_to_win_ascii_gives_utf8", "Gr&uuml;&szlig;e &AUML;\n",
                 Args{"--filter", "html-to-win"}, "Grüße &AUML;\n"},
        // One byte that is not UTF-8, far behind the first piece: the whole
        // input is Windows-1252, and its bytes come back as they were.
        PipeCase{"late_invalid_byte_makes_all_code_page", Repeated("ä\n", 40000) + "\xE4\n",
                 Args{"--filter", "win-to-html"}, Repeated("ä\n", 40000) + "&auml;\n"},
        PipeCase{"html_to_win_code_page", "caf\xE9 &auml;\n", Args{"--filter", "html-to-win"},
                 "caf\xE9 \xE4\n"},
        // DOS text is bytes both ways, whatever the other side's encoding.
        PipeCase{"win_to_dos_writes_dos_bytes", "Grüße\n", Args{"--filter", "win-to-dos"},
                 "Gr\x81\xE1"
                 "e\n"},
        PipeCase{"dos_to_win_reads_dos_bytes",
                 "Gr\x81\xE1"
                 "e\n",
                 Args{"--filter", "dos-to-win"},
                 "Gr\xFC\xDF"
                 "e\n"},
        PipeCase{"win_to_plain", "Ärger über Grüße\n", Args{"--filter", "win-to-plain"},
                 "Aerger ueber Gruesse\n"},
        PipeCase{"win_to_mime", "Grüße\n", Args{"--filter", "win-to-mime"}, "Gr=FC=DFe\n"},
        PipeCase{"mime_to_win", "Gr=FC=DFe =e4\n", Args{"--filter", "mime-to-win"}, "Grüße =e4\n"},
        // The text's last break ends its last line: no quoted line behind it.
        PipeCase{"quote", "a\n\nb\n", Args{"--filter", "quote"}, "> a\n> \n> b\n"},
        PipeCase{"quote_without_final_break", "a\nb", Args{"--filter", "quote"}, "> a\n> b"},
        PipeCase{"quote_lone_cr_style", "a\rb\r", Args{"--filter", "quote"}, "> a\r> b\r"},
        PipeCase{"quote_own_string", "a\n", Args{"--filter", "quote", "--quote-string", "| "},
                 "| a\n"},
        PipeCase{"quote_keeps_nul", std::string("a\0b\n", 4), Args{"--filter", "quote"},
                 std::string("> a\0b\n", 6)},
        PipeCase{"quote_empty_input", "", Args{"--filter", "quote"}, ""},
        PipeCase{"unquote", "> a\n> > b\n>c\n", Args{"--filter", "unquote"}, "a\n> b\n>c\n"},
        PipeCase{"wrap", "aaaa bbbb cccc\n", Args{"--filter", "wrap", "--width", "10"},
                 "aaaa bbbb\ncccc\n"},
        // Lengths count characters, not bytes.
        PipeCase{"wrap_counts_characters", "ääää öööö üüüü\n",
                 Args{"--filter", "wrap", "--width=10"}, "ääää öööö\nüüüü\n"},
        PipeCase{"wrap_width_as_the_dialog_takes_it", "aaaa bbbb cccc\r\n",
                 Args{"--filter", "wrap", "--width", " $A "}, "aaaa bbbb\r\ncccc\r\n"},
        PipeCase{"wrap_join", "aaa\nbbb\n\nccc\n", Args{"--filter", "wrap", "--join"},
                 "aaa bbb\n\nccc\n"},
        PipeCase{"wrap_keep_quote_levels", "> foo bar baz\n> baz baz\n>> x\n",
                 Args{"--filter", "wrap", "--join", "--keep-quote-levels", "--width", "9"},
                 "> foo bar\n> baz baz\n> baz\n>> x\n"},
        PipeCase{"remove_breaks", "a\nb\n\nc\n", Args{"--filter", "remove-breaks"}, "a b  c\n"},
        PipeCase{"remove_breaks_to_nothing", "a\nb\n\nc\n",
                 Args{"--filter", "remove-breaks", "--breaks-to-nothing"}, "abc\n"},
        // The line and paragraph separators break lines, as in a loaded
        // file, and come out in the style of the first CR or LF.
        PipeCase{"separators_take_the_input_style",
                 "a\xE2\x80\xA8"
                 "b\xE2\x80\xA9"
                 "c\r\n",
                 Args{"--filter", "quote"}, "> a\r\n> b\r\n> c\r\n"},
        PipeCase{"separators_alone_give_lf", "\xC3\xA4\xE2\x80\xA8\xC3\xB6\xE2\x80\xA9",
                 Args{"--filter", "win-to-html"}, "&auml;\n&ouml;\n"},
        PipeCase{"separators_end_paragraphs",
                 "aaa\xE2\x80\xA8"
                 "bbb\xE2\x80\xA9\xE2\x80\xA9"
                 "ccc\n",
                 Args{"--filter", "wrap", "--join"}, "aaa bbb\n\nccc\n"},
        PipeCase{"byte_order_mark_kept", "\xEF\xBB\xBFGrüße\n", Args{"--filter", "win-to-html"},
                 "\xEF\xBB\xBFGr&uuml;&szlig;e\n"}));

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int status;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class WrongCall : public testing::TestWithParam<UsageCase> {};

TEST_P(WrongCall, SaysWhyInOneLineAndWritesNothing) {
    const UsageCase& c = GetParam();
    Scratch scratch;
    // The arguments go in as they stand, without WithEmptySettings: behind a lone --filter, an
    // added option would stand where the missing step belongs, and the row would test something
    // else.
    const Outcome run = RunProgram(scratch, ZW_PROGRAM_FILE, c.args, "Text\n");
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    // Has to stop the test. For an empty text, size() - 1 wraps round to the value of npos, which
    // is also what find gives when there is no break, so the one-line check below would pass on no
    // message at all.
    ASSERT_FALSE(run.err.empty());
    EXPECT_TRUE(run.err.starts_with("zettelwerk: ")) << run.err;
    // find gives the first break, so being equal to the last index means one break in all, at the
    // very end.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// Status 2 stands for a call that is wrong in itself, status 1 for a well-formed call whose
// settings file cannot be read. An option known to one step is still refused with another: --width
// belongs to wrap, so quote rejects it.
INSTANTIATE_TEST_SUITE_P(
    Usage, WrongCall,
    testing::Values(UsageCase{"no_step", Args{"--width", "10"}, 2},
                    UsageCase{"step_missing", Args{"--filter"}, 2},
                    UsageCase{"unknown_step", Args{"--filter", "html-to-dos"}, 2},
                    UsageCase{"unknown_option", Args{"--filter", "quote", "--verbose"}, 2},
                    UsageCase{"extra_argument", Args{"--filter", "quote", "file.txt"}, 2},
                    UsageCase{"width_too_small", Args{"--filter", "wrap", "--width", "2"}, 2},
                    UsageCase{"width_too_large", Args{"--filter", "wrap", "--width", "32768"}, 2},
                    UsageCase{"width_not_a_number", Args{"--filter", "wrap", "--width", "abc"}, 2},
                    UsageCase{"option_of_another_step", Args{"--filter", "quote", "--width", "9"},
                              2},
                    UsageCase{"flag_with_value", Args{"--filter", "wrap", "--join=1"}, 2},
                    UsageCase{"settings_unreadable",
                              Args{"--filter", "quote", "--settings", "/nonexistent/zw.INI"}, 1}));

TEST(FilterStreams, AFailingStreamIsExitStatusOneWithTheReasonInGerman) {
    struct Case {
        const char* what;
        std::string inputPath; // empty: a file holding a text
        std::string output;    // empty: a file
        std::string message;
    };
    Scratch scratch;
    // In these cases the child starts normally and the failure comes when it uses the stream.
    // /dev/full can be opened but refuses each write for lack of space, and a folder can be opened
    // for reading but not read. The closed case leaves descriptor 1 without any file.
    const Case cases[] = {
        {"a full device",
         {},
         "/dev/full",
         "Die Ausgabe lässt sich nicht schreiben: Kein Speicherplatz auf dem Gerät."},
        {"a folder as input",
         scratch.path().string(),
         {},
         "Die Eingabe lässt sich nicht lesen: Das ist ein Ordner."},
        {"a closed output",
         {},
         ClosedStream,
         "Die Ausgabe lässt sich nicht schreiben: Der Datenstrom ist nicht geöffnet."},
    };
    for (const Case& c : cases) {
        const Outcome run =
            RunProgram(scratch, ZW_PROGRAM_FILE, WithEmptySettings(scratch, {"--filter", "quote"}),
                       "Text\n", c.output, c.inputPath);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err, "zettelwerk: " + c.message + "\n") << c.what;
    }
}

// The lone E4 byte makes the input Windows-1252, whose result would normally be written in that
// code page. The arrow, U+2192, has no place there, so the whole output changes to UTF-8 and "ä"
// comes out as two bytes. This counts as success: the status is 0 and standard error carries a
// note.
TEST(FilterOutput, CharacterOutsideTheCodePageGivesUtf8WithANote) {
    Scratch scratch;
    // "ä" as a Windows byte, then a quote string the code page cannot hold.
    const Outcome run = RunProgram(
        scratch, ZW_PROGRAM_FILE,
        WithEmptySettings(scratch, {"--filter", "quote", "--quote-string", "→ "}), "\xE4\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "→ ä\n");
    EXPECT_NE(run.err.find("U+2192"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("UTF-8"), std::string::npos) << run.err;
}

TEST(FilterHelp, HelpAndVersionInGerman) {
    Scratch scratch;
    const Outcome help = RunProgram(scratch, ZW_PROGRAM_FILE, {"--help"}, "");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Aufruf: zettelwerk --filter SCHRITT")) << help.out;
    EXPECT_NE(help.out.find("--keep-quote-levels"), std::string::npos);
    const Outcome version = RunProgram(scratch, ZW_PROGRAM_FILE, {"--version"}, "");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("zettelwerk ")) << version.out;
    EXPECT_EQ(version.out.back(), '\n');
}

// The quotes around the quote string keep its trailing blank. The text goes into the file as it is
// and is compared byte for byte after the run, CR LF included, so a rewrite that changed a single
// break would show.
const char* const SettingsText = "[Zettelwerk]\r\n"
                                 "Quotezeichen=\"| \"\r\n"
                                 "Umbruchzeilenlaenge=10\r\n"
                                 "GlobalErsetzen1A=Hallo\r\n"
                                 "GlobalErsetzen1B=Moin\r\n"
                                 "GlobalErsetzen1OK=1\r\n";

struct SettingsCase {
    const char* name;
    std::string input;
    std::vector<std::string> args;
    std::string output;
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class FromSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(FromSettings, TakesItsValuesAndLeavesTheFileAlone) {
    const SettingsCase& c = GetParam();
    Scratch scratch;
    const fs::path settings = scratch.path() / "mine.INI";
    WriteFile(settings, SettingsText);
    std::vector<std::string> args = c.args;
    // Uses the form with an equals sign, while WithEmptySettings passes the path as an argument of
    // its own, so both spellings are exercised.
    args.push_back("--settings=" + settings.string());
    const Outcome run = RunProgram(scratch, ZW_PROGRAM_FILE, args, c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.output);
    EXPECT_EQ(ReadFile(settings), SettingsText);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FromSettings,
    testing::Values(SettingsCase{"quote_string", "a\n", Args{"--filter", "quote"}, "| a\n"},
                    SettingsCase{"line_length", "aaaa bbbb cccc\n", Args{"--filter", "wrap"},
                                 "aaaa bbbb\ncccc\n"},
                    SettingsCase{"option_beats_file", "a\n",
                                 Args{"--filter", "quote", "--quote-string", "# "}, "# a\n"},
                    SettingsCase{"replace", "Hallo Welt\n", Args{"--filter", "replace"},
                                 "Moin Welt\n"},
                    SettingsCase{"replace_back", "Moin Welt\n", Args{"--filter", "replace-back"},
                                 "Hallo Welt\n"}));

// A plain TEST, which uses neither the fixture class of this name nor its rows. The rows run under
// the prefix Settings, so the two sets of test names do not collide.
TEST(FromSettings, ReadsTheProgramsOwnFileByDefault) {
    // A copy of the program file in a folder of its own, with its settings
    // file beside it.
    Scratch scratch;
    const fs::path program = scratch.path() / "zettelwerk";
    // copy_file takes over the permissions along with the contents, so the copy can be run.
    fs::copy_file(ZW_PROGRAM_FILE, program);
    const fs::path settings = scratch.path() / "zettelwerk.INI";
    WriteFile(settings, SettingsText);
    const Outcome run = RunProgram(scratch, program.string(), {"--filter", "quote"}, "a\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "| a\n");
    EXPECT_EQ(ReadFile(settings), SettingsText);
}

// About 4 MB of German text in lines of up to 70 characters, with an empty
// line now and then.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// Builds the same text on every call, in lines of at most 60 characters. The filling has to match
// the program's wrap rule, because one test joins the text and expects wrapping to restore it
// exactly.
std::string LargeGermanText() {
    const char* const words[] = {"Grüße", "über",   "Straße", "Mädchen", "und",   "der",
                                 "Käse",  "größer", "Übung",  "Öl",      "heißt", "Zettel"};
    std::string text;
    unsigned seed = 7;
    std::size_t lineLength = 0; // in characters
    while (text.size() < 4u << 20) {
        // Unsigned arithmetic wraps without error, so the sequence is fixed by the seed. The
        // higher bits pick the word, as the low ones repeat after a few steps. With 32 bits the
        // first value is 3429651764, shifted 52332, and 52332 % 12 is 0: the text begins with
        // "Grüße".
        seed = seed * 1103515245 + 12345;
        const std::string_view word = words[(seed >> 16) % std::size(words)];
        const std::size_t wordLength = CharacterCount(word);
        // Filled as a wrap at 60 fills them.
        if (lineLength > 0 && lineLength + 1 + wordLength > 60) {
            text += (seed >> 8) % 7 == 0 ? "\n\n" : "\n";
            lineLength = 0;
        } else if (lineLength > 0) {
            text += ' ';
            ++lineLength;
        }
        text += word;
        lineLength += wordLength;
    }
    // The loop always leaves off after a word, so the text ends in exactly one break. The tests
    // that split or trim it rely on that.
    return text + "\n";
}

TEST(LargeInput, FourMegabytesWithoutTheWindowsLimit) {
    const std::string text = LargeGermanText();
    Scratch scratch;

    std::string quoted;
    for (std::size_t start = 0; start < text.size();) {
        // Takes the break along with its line. Without a break at the end of the text, find would
        // give npos, end would become 0 and the loop would start over.
        const std::size_t end = text.find('\n', start) + 1;
        quoted += "> " + text.substr(start, end - start);
        start = end;
    }
    EXPECT_EQ(RunProgram(scratch, ZW_PROGRAM_FILE,
                         WithEmptySettings(scratch, {"--filter", "quote"}), text)
                  .out,
              quoted);

    std::string html;
    for (std::size_t i = 0; i < text.size(); ++i) {
        static const std::pair<std::string_view, std::string_view> entities[] = {
            {"ä", "&auml;"}, {"ö", "&ouml;"}, {"ü", "&uuml;"}, {"Ä", "&Auml;"},
            {"Ö", "&Ouml;"}, {"Ü", "&Uuml;"}, {"ß", "&szlig;"}};
        bool replaced = false;
        for (const auto& [from, to] : entities) {
            if (std::string_view(text).substr(i).starts_with(from)) {
                html += to;
                // An umlaut has two bytes here: this skips the first and the loop's ++i the
                // second. Without it, the second byte would be copied behind the entity.
                i += from.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            html += text[i];
        }
    }
    EXPECT_EQ(RunProgram(scratch, ZW_PROGRAM_FILE,
                         WithEmptySettings(scratch, {"--filter", "win-to-html"}), text)
                  .out,
              html);

    // Rejoined and wrapped anew at the old length, the text comes back.
    const Outcome rewrapped = RunProgram(
        scratch, ZW_PROGRAM_FILE,
        WithEmptySettings(scratch, {"--filter", "wrap", "--join", "--width", "60"}), text);
    EXPECT_EQ(rewrapped.status, 0);
    // Compared inside EXPECT_TRUE so that a difference prints the short message and not two texts
    // of 4 MB.
    EXPECT_TRUE(rewrapped.out == text) << "the rewrapped text differs";
}

TEST(LargeInput, GivesTheSameAsInOnePiece) {
    const std::string text = LargeGermanText();
    Scratch scratch;
    // The check is an EXPECT because an ASSERT returns without a value and would not compile in a
    // lambda that returns the output.
    const auto filter = [&](std::vector<std::string> args, const std::string& input) {
        const Outcome run =
            RunProgram(scratch, ZW_PROGRAM_FILE, WithEmptySettings(scratch, args), input);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };

    // Every break goes, the one that ends the text stays.
    std::string joined = text.substr(0, text.size() - 1);
    // Each break becomes one blank, so an empty line leaves two blanks in a row. The final break
    // was cut off before and is added again for the comparison.
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_TRUE(filter({"--filter", "remove-breaks"}, text) == joined + "\n")
        << "break removal differs";

    // Lines ended by lone CRs.
    std::string crText = text;
    std::replace(crText.begin(), crText.end(), '\n', '\r');
    std::string crQuoted = "> ";
    for (std::size_t i = 0; i < crText.size(); ++i) {
        crQuoted += crText[i];
        // No quote string follows the last CR, since that break ends the last line and does not
        // open another: "a\rb\r" becomes "> a\r> b\r".
        if (crText[i] == '\r' && i + 1 < crText.size()) {
            crQuoted += "> ";
        }
    }
    EXPECT_TRUE(filter({"--filter", "quote"}, crText) == crQuoted) << "quoting differs";

    // A byte that is not UTF-8 at the very end makes the whole text
    // Windows-1252; the UTF-8 umlauts before it are then other characters.
    EXPECT_TRUE(filter({"--filter", "win-to-html"}, text + "\xE4\n") == text + "&auml;\n")
        << "the late Windows byte was not seen";
}

TEST(LargeInput, OneLongLineIsCutIntoLinesOfTheLength) {
    // Two million characters without a space or a break.
    const std::string line = [] {
        std::string s;
        for (int i = 0; i < 2'000'000; ++i) {
            s += "ä";
        }
        return s;
    }();
    std::string expected;
    const std::size_t length = 72 * 2; // bytes of 72 characters
    // Steps by 144 bytes, an even number, so no "ä" is cut in two. Two million characters give
    // 27777 full lines and a rest of 56, for which substr stops at the end of the string.
    for (std::size_t at = 0; at < line.size(); at += length) {
        expected += line.substr(at, length) + "\n";
    }
    Scratch scratch;
    const Outcome run =
        RunProgram(scratch, ZW_PROGRAM_FILE,
                   WithEmptySettings(scratch, {"--filter", "wrap", "--width", "72"}), line + "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out == expected) << "the wrapped line differs";
}

} // namespace
