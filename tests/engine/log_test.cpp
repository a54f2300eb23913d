#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/scratch_folder.h"

namespace {

// The native SDK's threads log while the game does: every line arrives whole, none is lost.
TEST(Log, LinesFromManyThreadsArriveWholeAndAllOfThem) {
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    engine::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                engine::Log::Line("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_EQ(log.lines().size(), static_cast<std::size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_NE(log.Find("thread " + std::to_string(t) + " line " + std::to_string(kLines - 1)),
                  -1);
    }
}

// What a child process writes to standard output and standard error, and how it ended.
struct ChildRun {
    std::string out;
    std::string err;
    int status = 0;
};

std::string ReadToEnd(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

ChildRun InChild(const std::function<void()>& body) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0)
        return {};
    if (::pipe(err) != 0)
        return {};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        body();
        std::exit(0);
    }
    ::close(out[1]);
    ::close(err[1]);
    ChildRun run;
    // The children here write a few lines: neither pipe fills while the other is read.
    run.out = ReadToEnd(out[0]);
    run.err = ReadToEnd(err[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

// Buffered, lines wait in memory; they still all come out when the program ends, on its
// own or by an ending signal, and in order.
TEST(Log, BufferedLinesWaitButComeOutHoweverTheProgramEnds) {
    const auto lines = [] {
        engine::Log::SetBuffered(true);
        engine::Log::Line("one");
        engine::Log::Line("two\nstill two");
    };
    const ChildRun exits = InChild(lines);
    EXPECT_EQ(exits.out, "one\ntwo still two\n");
    EXPECT_TRUE(WIFEXITED(exits.status));

    for (const int signal : {SIGTERM, SIGABRT}) {
        SCOPED_TRACE(signal);
        const ChildRun killed = InChild([&] {
            lines();
            std::raise(signal);
        });
        EXPECT_EQ(killed.out, "one\ntwo still two\n");
        ASSERT_TRUE(WIFSIGNALED(killed.status));
        EXPECT_EQ(WTERMSIG(killed.status), signal);  // the signal still ends it
    }

    // Until then they wait: a program gone without its exit work never wrote them.
    const ChildRun vanished = InChild([&] {
        lines();
        ::_exit(0);
    });
    EXPECT_EQ(vanished.out, "");
    const ChildRun flushed = InChild([&] {
        lines();
        engine::Log::Flush();
        ::_exit(0);
    });
    EXPECT_EQ(flushed.out, "one\ntwo still two\n");
}

// Unbuffered (the default), each line is out at once: a reader that kills the program at
// any moment has every line it wrote.
TEST(Log, UnbufferedLinesAreOutAtOnce) {
    const ChildRun run = InChild([] {
        engine::Log::Line("at once");
        ::_exit(0);
    });
    EXPECT_EQ(run.out, "at once\n");
}

// On the console, what went wrong is on standard error and the rest on standard output;
// lines waiting in the buffer come out before the error that follows them.
TEST(Log, ConsoleWarningsAndErrorsGoToStandardError) {
    for (const bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "buffered" : "unbuffered");
        const ChildRun run = InChild([&] {
            engine::Log::SetBuffered(buffered);
            engine::Log::Line("info");
            engine::Log::Notice("notice");
            engine::Log::Warning("warning");
            engine::Log::Error("error");
            ::_exit(0);  // without the exit work: only what was written out counts
        });
        EXPECT_EQ(run.out, "info\nnotice\n");
        EXPECT_EQ(run.err, "warning\nerror\n");
    }
}

// A windowed run's log: everything in the file, the console only what its reader needs.
TEST(Log, FileTakesEveryLineAndTheConsoleOnlyNoticesWarningsAndErrors) {
    ScratchFolder dir;
    dir.Write("game.log", "the run before\n");
    const std::filesystem::path file = dir.path() / "game.log";
    const ChildRun run = InChild([&] {
        if (!engine::Log::ToFile(file))
            std::exit(3);
        engine::Log::Line("info");
        engine::Log::Notice("notice");
        engine::Log::Warning("warning\nin two");
        engine::Log::Error("error");
        engine::Log::Line(engine::LogLevel::Info, "info again");
        engine::Log::ToConsole();
        engine::Log::Line("on the console again");
    });
    ASSERT_TRUE(WIFEXITED(run.status));
    ASSERT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.out, "notice\non the console again\n");
    EXPECT_EQ(run.err, "warning in two\nerror\n");
    EXPECT_EQ(dir.Read("game.log"), "info\nnotice\nwarning in two\nerror\ninfo again\n");
    EXPECT_EQ(dir.Read("game.log.1"), "the run before\n");
}

// Buffered, the file's lines wait like the console's and still come out however the
// program ends; a console line is out at once.
TEST(Log, BufferedFileLinesComeOutAtExitAndOnEndingSignals) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "exits");
        ScratchFolder dir;
        const std::filesystem::path file = dir.path() / "game.log";
        const ChildRun run = InChild([&] {
            engine::Log::ToFile(file);
            engine::Log::SetBuffered(true);
            engine::Log::Line("one");
            engine::Log::Warning("two");
            if (killed)
                std::raise(SIGTERM);
        });
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "two\n");
        EXPECT_EQ(dir.Read("game.log"), "one\ntwo\n");
    }
}

// A long session's log never takes more than twice the limit: a full file moves to .1.
TEST(Log, FullFileStartsOverAndKeepsTheLatestLines) {
    ScratchFolder dir;
    const std::filesystem::path file = dir.path() / "game.log";
    constexpr std::size_t kLimit = 300;
    const ChildRun run = InChild([&] {
        engine::Log::ToFile(file, kLimit);
        for (int i = 0; i < 100; ++i)
            engine::Log::Line("line " + std::to_string(i));
    });
    const std::string now = dir.Read("game.log");
    const std::string earlier = dir.Read("game.log.1");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(now.rfind("log continued: the earlier lines of this run are in ", 0), 0u) << now;
    EXPECT_NE((earlier + now).find("line 99\n"), std::string::npos) << earlier << now;
    EXPECT_EQ((earlier + now).find("line 0\n"), std::string::npos);
    EXPECT_LT(now.size(), kLimit);
    EXPECT_LT(earlier.size(), kLimit + 10);
}

// When the previous run's lines cannot move to .1 (a folder has that name), they stay: this
// run's lines follow them, with a warning, and a file that fills up is left as it is while
// the rest of the run goes to the console.
TEST(Log, EarlierLinesThatCannotMoveAsideAreKept) {
    ScratchFolder dir;
    dir.Write("game.log", "the run before\n");
    std::filesystem::create_directory(dir.path() / "game.log.1");
    const std::filesystem::path file = dir.path() / "game.log";
    constexpr std::size_t kLimit = 300;
    const ChildRun run = InChild([&] {
        if (!engine::Log::ToFile(file, kLimit))
            std::exit(3);
        for (int i = 0; i < 20; ++i)
            engine::Log::Line("line " + std::to_string(i));
    });
    ASSERT_EQ(WEXITSTATUS(run.status), 0);
    const std::string log = dir.Read("game.log");
    EXPECT_EQ(log.rfind("the run before\nlog: cannot move the earlier lines of ", 0), 0u) << log;
    EXPECT_NE(log.find("line 0\n"), std::string::npos) << log;
    EXPECT_LT(log.size(), kLimit + 200);
    EXPECT_NE(run.err.find("this run's lines follow them"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("is full and cannot be moved"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("line 19\n"), std::string::npos) << run.out;
}

TEST(Log, FileThatCannotBeOpenedLeavesEverythingOnTheConsole) {
    ScratchFolder dir;
    const ChildRun run = InChild([&] {
        if (engine::Log::ToFile(dir.path() / "no such folder" / "game.log"))
            std::exit(3);
        engine::Log::Line("still here");
    });
    EXPECT_EQ(run.out, "still here\n");
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
}

TEST(Log, PrintableCutsAndMasksControlBytes) {
    EXPECT_EQ(engine::Log::Printable("a\nb\x7f"
                                     "c",
                                     80),
              "a?b?c");
    EXPECT_EQ(engine::Log::Printable("abcdef", 3), "abc");
}

// A discarded log takes nothing and says so, and a sink saved while discarding puts the
// discarding back (a capture inside a quiet benchmark must not leave the log on the console).
TEST(Log, DiscardTakesNothingUntilASinkIsSetAndComesBackWhenRestored) {
    const engine::Log::Sink before = engine::Log::Discard();
    EXPECT_FALSE(engine::Log::Takes());
    {
        engine::LogCapture capture;
        EXPECT_TRUE(engine::Log::Takes());
        engine::Log::Line("seen");
        EXPECT_TRUE(capture.Contains("seen"));
    }
    EXPECT_FALSE(engine::Log::Takes()) << "the capture put the discarding sink back";
    std::vector<std::string> got;
    const engine::Log::Sink quiet =
        engine::Log::SetSink([&](std::string_view line) { got.emplace_back(line); });
    EXPECT_TRUE(engine::Log::Takes());
    engine::Log::Line("taken");
    engine::Log::SetSink(quiet);
    engine::Log::Line("dropped");
    EXPECT_FALSE(engine::Log::Takes());
    engine::Log::SetSink(before);
    EXPECT_TRUE(engine::Log::Takes());
    EXPECT_EQ(got, std::vector<std::string>{"taken"});
}

}  // namespace
