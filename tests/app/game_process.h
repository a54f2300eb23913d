#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// The built game running beside the test, its output read line by line as it comes, so that
// the test can wait for a line, or kill it at a moment of its choosing.
class GameProcess {
  public:
    using Clock = std::chrono::steady_clock;

    // `env` entries ("NAME=value") are added to the test's own environment.
    GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        std::vector<std::string> argStrings{INKBRAWL_BINARY};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<std::string> envStrings(env);
        for (char** e = environ; *e != nullptr; ++e)
            envStrings.emplace_back(*e);
        const std::vector<char*> argv = Pointers(argStrings);
        const std::vector<char*> envp = Pointers(envStrings);
        const int spawned =
            ::posix_spawn(&pid_, INKBRAWL_BINARY, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
        if (spawned != 0) {
            ::close(out_);
            throw std::runtime_error("cannot start " + std::string(INKBRAWL_BINARY));
        }
    }
    ~GameProcess() {
        if (pid_ > 0) {
            Kill();
            Wait();
        }
        if (out_ >= 0)
            ::close(out_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads output until a line holds `text`, the program ends or `deadline` passes.
    bool ReadUntilLine(const std::string& text, Clock::time_point deadline) {
        for (std::size_t seen = 0;;) {
            for (; seen < lines_.size(); ++seen) {
                if (lines_[seen].find(text) != std::string::npos)
                    return true;
            }
            if (!ReadSome(deadline))
                return false;
        }
    }
    // Reads output until `deadline` or the end of the program.
    void ReadUntil(Clock::time_point deadline) {
        while (ReadSome(deadline)) {
        }
    }
    void Kill() const { ::kill(pid_, SIGKILL); }
    void Send(int signal) const { ::kill(pid_, signal); }
    // Reads the rest of the output and waits for the end; the exit code, or -signal.
    int Wait() {
        ReadUntil(Clock::time_point::max());
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    const std::vector<std::string>& lines() const { return lines_; }
    // Index of the first line holding `text`, or -1.
    int Find(const std::string& text) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        }
        return -1;
    }

  private:
    static std::vector<char*> Pointers(std::vector<std::string>& strings) {
        std::vector<char*> p;
        for (std::string& s : strings)
            p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    }

    // One read of what has come, waiting no later than `deadline`; false at the end of the
    // output or at the deadline.
    bool ReadSome(Clock::time_point deadline) {
        if (eof_)
            return false;
        int timeout = -1;
        if (deadline != Clock::time_point::max()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            timeout = static_cast<int>(left.count());
        }
        pollfd p{out_, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeout);
        if (ready == 0)
            return false;
        if (ready < 0)
            return errno == EINTR;
        char buffer[65536];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            eof_ = n == 0 || errno != EINTR;
            if (!partial_.empty())
                lines_.push_back(partial_);
            partial_.clear();
            return !eof_;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                lines_.push_back(partial_);
                partial_.clear();
            } else {
                partial_ += buffer[i];
            }
        }
        return true;
    }

    pid_t pid_ = 0;
    int out_ = -1;
    bool eof_ = false;
    std::string partial_;
    std::vector<std::string> lines_;
};
