// Start-up as a person sees it: from starting the program file until its
// window is mapped, on an X server of the benchmark's own (Xvfb, no window
// manager), side by side with the barest Qt window started the same way in
// the same run; and the resident memory of each once it has settled.
//
// The program starts from a folder of its own with a settings file, as it
// does after its first run.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a program may take to map its window before the run counts as failed.
constexpr auto MapTimeout = 10s;
// How long after the mapping the resident memory is read.
constexpr auto SettleTime = 300ms;

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An X server for the run, watched for windows being mapped on its screen.
class XServer {
  public:
    bool Start(const fs::path& folder) {
        int fds[2];
        if (pipe(fds) != 0) {
            return false;
        }
        const std::string fd = std::to_string(fds[1]);
        server_ = Spawn({"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten",
                         "tcp", "-noreset"},
                        Environment(folder, {}));
        close(fds[1]);
        std::string number;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        while (server_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            return false;
        }
        display_ = ":" + number;
        connection_ = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) {
            return false;
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        return true;
    }

    ~XServer() {
        if (connection_) {
            xcb_disconnect(connection_);
        }
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    const std::string& Display() const { return display_; }

    // Forgets what happened on the screen so far.
    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            free(event);
        }
    }

    // Waits until a top-level window is mapped; false on time-out.
    bool WaitForMappedWindow() {
        const auto deadline = Clock::now() + MapTimeout;
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                    !map->override_redirect && IsMainWindowSized(map->window);
                free(event);
                if (mapped) {
                    return true;
                }
            }
            pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&p, 1, 100);
        }
        return false;
    }

    // The environment of a program on this display, its user folders in folder.
    std::vector<std::string> Environment(const fs::path& folder, const std::string& display) const {
        std::vector<std::string> env;
        const auto replaced = [](const std::string& entry) {
            for (const char* name : {"DISPLAY=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=",
                                     "XDG_CONFIG_HOME=", "WAYLAND_DISPLAY="}) {
                if (entry.rfind(name, 0) == 0) {
                    return true;
                }
            }
            return false;
        };
        for (char** e = environ; *e; ++e) {
            if (!replaced(*e)) {
                env.emplace_back(*e);
            }
        }
        if (!display.empty()) {
            env.push_back("DISPLAY=" + display);
        }
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back("XDG_RUNTIME_DIR=" + (folder / "runtime").string());
        env.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
        return env;
    }

  private:
    // Qt's helper windows are a few pixels small; the main window is not.
    bool IsMainWindowSized(xcb_window_t window) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        const bool large = geometry && geometry->width >= 100 && geometry->height >= 100;
        free(geometry);
        return large;
    }

    pid_t server_ = -1;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
};

// The resident memory of a running process in bytes, from /proc.
double ResidentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

struct Sample {
    double seconds = 0;
    double residentBytes = 0;
};

std::optional<Sample> StartOnce(XServer& x, const std::string& program, const fs::path& folder) {
    x.Drain();
    const std::vector<std::string> env = x.Environment(folder, x.Display());
    const auto start = Clock::now();
    const pid_t pid = Spawn({program}, env);
    if (pid <= 0) {
        return std::nullopt;
    }
    const bool mapped = x.WaitForMappedWindow();
    Sample sample;
    sample.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::this_thread::sleep_for(SettleTime);
    sample.residentBytes = ResidentBytes(pid);
    Stop(pid);
    if (!mapped) {
        return std::nullopt;
    }
    return sample;
}

struct Setup {
    XServer* x;
    fs::path folder;
    std::string program;
    std::string bare;
};

void StartUp(benchmark::State& state, const Setup& setup) {
    Sample program;
    Sample bare;
    bool programFirst = true;
    for (auto _ : state) {
        // Alternating the order keeps either from always finding warm caches.
        std::optional<Sample> p;
        std::optional<Sample> b;
        if (programFirst) {
            p = StartOnce(*setup.x, setup.program, setup.folder);
            b = StartOnce(*setup.x, setup.bare, setup.folder);
        } else {
            b = StartOnce(*setup.x, setup.bare, setup.folder);
            p = StartOnce(*setup.x, setup.program, setup.folder);
        }
        programFirst = !programFirst;
        if (!p || !b) {
            state.SkipWithError("a window was not mapped");
            return;
        }
        state.SetIterationTime(p->seconds);
        program.seconds += p->seconds;
        program.residentBytes += p->residentBytes;
        bare.seconds += b->seconds;
        bare.residentBytes += b->residentBytes;
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bare.seconds / n * 1000;
    state.counters["program_MB"] = program.residentBytes / n / (1 << 20);
    state.counters["bare_MB"] = bare.residentBytes / n / (1 << 20);
    state.counters["time_ratio"] = program.seconds / bare.seconds;
    state.counters["memory_ratio"] = program.residentBytes / bare.residentBytes;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);

    char pattern[] = "/tmp/zw_startup_XXXXXX";
    if (!mkdtemp(pattern)) {
        return 1;
    }
    const fs::path folder = pattern;
    fs::create_directories(folder / "runtime");
    fs::permissions(folder / "runtime", fs::perms::owner_all);
    fs::create_directories(folder / "config");
    fs::create_directories(folder / "program");
    const fs::path program = folder / "program" / "zettelwerk";
    fs::copy_file(ZW_PROGRAM_FILE, program);
    fs::copy_file(ZW_WINDOWS_MODULE_FILE,
                  folder / "program" / fs::path(ZW_WINDOWS_MODULE_FILE).filename());
    std::ofstream(folder / "program" / "zettelwerk.INI")
        << "[Zettelwerk]\nDruckerschriftart=Courier\nDruckerschriftgroesse=10\n";

    int status = 0;
    {
        XServer x;
        if (!x.Start(folder)) {
            std::fprintf(stderr, "Xvfb could not be started\n");
            status = 1;
        } else {
            const Setup setup{&x, folder, program.string(), ZW_BARE_WINDOW_FILE};
            benchmark::RegisterBenchmark(
                "StartToMappedWindow", [setup](benchmark::State& state) { StartUp(state, setup); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(10);
            benchmark::RunSpecifiedBenchmarks();
        }
    }
    benchmark::Shutdown();
    fs::remove_all(folder);
    return status;
}
