#pragma once

#include <array>
#include <csignal>

namespace engine {

// The signals that ask a program to end (SIGTERM from a service manager or `kill`, SIGINT and
// SIGQUIT from the keyboard, SIGHUP when the terminal closes) become one orderly quit: while
// an object of this class lives, each only sets a flag that the run's loop reads, so the game
// then saves, keeps the window's place, writes what was asked and exits 0, as when the window
// is closed. A second signal while the quit is under way changes nothing.
//
// A closed pipe on standard output (a `| less` that was quit) is ignored too: the log's next
// line would otherwise end the program before it saves.
class QuitSignals {
  public:
    QuitSignals();
    ~QuitSignals();  // the handlers from before come back; a request already made stays
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether a quit was asked for since the program started.
    static bool Requested();
    // The signal that asked for it, e.g. "SIGHUP"; "" when none did.
    static const char* RequestedBy();
    // One log line naming the signal, when one asked to quit.
    static void Report();

  private:
    static constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE};
    std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace engine
