#include <benchmark/benchmark.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// The game program started from outside, as a player starts it: the time from just before
// the process starts to its first frame on screen and to its draw screen (from the lines
// the windowed game writes at those moments, which carry the system's steady clock), and
// its resident memory on the draw screen and in a fight. Windowed runs need a display
// (./bench.sh runs this under xvfb-run); headless runs time the whole process.
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// The game next to this program in the build folder.
std::string GamePath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "inkbrawl").string();
}

std::string ReplayPath() {
    return std::string(INKBRAWL_SOURCE_ASSETS) + "/../bench/fight.replay";
}

// A fresh folder for the save of one run.
class DataFolder {
  public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkbrawl-start-XXXXXX");
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// One run of the game, its standard output read line by line as it comes.
class GameRun {
  public:
    explicit GameRun(std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        const std::string game = GamePath();
        args.insert(args.begin(), game);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        started_ = Clock::now();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            // A sound device that takes every clip, as a player's would.
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execv(game.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~GameRun() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0)
            ::close(out_);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }

    // The first line holding `text` that comes before `deadline`.
    std::optional<std::string> LineWith(const std::string& text, Clock::time_point deadline) {
        while (true) {
            for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (line.find(text) != std::string::npos)
                    return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char chunk[4096];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Resident memory now, in megabytes (0 when it cannot be read).
    double ResidentMb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stod(line.substr(6)) / 1024.0;
        }
        return 0;
    }
    // Waits for the end; the exit code, and the most memory it held (megabytes).
    std::pair<int, double> Wait() {
        // Drain the pipe so the game never blocks on a full one.
        while (LineWith("\x01", Clock::now() + std::chrono::seconds(60)))
            ;
        int status = 0;
        rusage usage{};
        ::wait4(pid_, &status, 0, &usage);
        ended_ = true;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                static_cast<double>(usage.ru_maxrss) / 1024.0};
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    Clock::time_point started_;
    std::string buffer_;
};

// Milliseconds from the run's start to the moment a "... (clock N ms)" line names.
std::optional<double> MarkAfterStart(GameRun& run, const std::string& what) {
    const auto line = run.LineWith(what, Clock::now() + std::chrono::seconds(20));
    const std::size_t at = line ? line->find("(clock ") : std::string::npos;
    if (at == std::string::npos)
        return std::nullopt;
    return std::stod(line->substr(at + 7)) - Ms(run.started());
}

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

void Windowed(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run (./bench.sh does)");
        return;
    }
    double toDraw = 0;
    double rss = 0;
    for (auto _ : state) {
        DataFolder data;
        GameRun run({"--seconds", "2.6", "--data-dir", data.path()});
        const auto first = MarkAfterStart(run, "first frame shown");
        const auto draw = MarkAfterStart(run, "draw screen shown");
        const double resident = run.ResidentMb();
        if (!first || !draw || run.Wait().first != 0) {
            state.SkipWithError("the windowed game did not show its draw screen");
            return;
        }
        state.SetIterationTime(*first / 1000.0);
        toDraw += *draw;
        rss += resident;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["draw_screen_ms"] = toDraw / n;
    state.counters["draw_screen_rss_mb"] = rss / n;
}
// One start per repetition; the figures are the medians.
BENCHMARK(Windowed)
    ->Name("BM_Startup/windowed")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// The whole process of a headless run of one frame (start, the frame, quit), and of a run to
// the draw screen.
void Headless(benchmark::State& state) {
    double toDraw = 0;
    double rss = 0;
    for (auto _ : state) {
        DataFolder one;
        GameRun frame({"--headless", "--frames", "1", "--data-dir", one.path()});
        const int code = frame.Wait().first;
        const double ms = Ms(Clock::now()) - Ms(frame.started());
        DataFolder two;
        GameRun draw({"--headless", "--seconds", "2.5", "--data-dir", two.path()});
        const auto [drawCode, peak] = draw.Wait();
        if (code != 0 || drawCode != 0) {
            state.SkipWithError("the headless game failed");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        toDraw += Ms(Clock::now()) - Ms(draw.started());
        rss += peak;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["draw_screen_ms"] = toDraw / n;
    state.counters["draw_screen_rss_mb"] = rss / n;
}
BENCHMARK(Headless)
    ->Name("BM_Startup/headless")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// Resident memory in a fight (bench/fight.replay: a stroke, Fight, then fighting); the time
// is the run's.
void FightMemory(benchmark::State& state) {
    const bool windowed = HasDisplay();
    double rss = 0;
    for (auto _ : state) {
        DataFolder data;
        std::vector<std::string> args{"--seconds", "8",        "--data-dir",
                                      data.path(), "--replay", ReplayPath()};
        if (!windowed)
            args.insert(args.begin(), "--headless");
        GameRun run(args);
        double resident = 0;
        if (windowed) {
            run.LineWith("\x01", run.started() + std::chrono::milliseconds(7500));
            resident = run.ResidentMb();
        }
        const auto [code, peak] = run.Wait();
        if (code != 0) {
            state.SkipWithError("the fight run failed");
            return;
        }
        state.SetIterationTime((Ms(Clock::now()) - Ms(run.started())) / 1000.0);
        rss += windowed ? resident : peak;
    }
    state.counters["fight_rss_mb"] = rss / static_cast<double>(state.iterations());
    state.counters["windowed"] = windowed ? 1 : 0;
}
BENCHMARK(FightMemory)
    ->Name("BM_Memory/fight")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
