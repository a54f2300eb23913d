#include "engine/quit_signals.h"

#include <atomic>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

// Lock-free, so the handler may set it.
std::atomic<int> requestedBy{0};
static_assert(std::atomic<int>::is_always_lock_free);

void AskToQuit(int signal) {
    int none = 0;
    requestedBy.compare_exchange_strong(none, signal);
}

}  // namespace

QuitSignals::QuitSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = kSignals[i] == SIGPIPE ? SIG_IGN : AskToQuit;
        sigemptyset(&action.sa_mask);
        // A read or a wait the signal comes in goes on; the loop looks at the flag each frame.
        action.sa_flags = SA_RESTART;
        sigaction(kSignals[i], &action, &previous_[i]);
    }
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previous_[i], nullptr);
}

bool QuitSignals::Requested() {
    return requestedBy.load() != 0;
}

const char* QuitSignals::RequestedBy() {
    switch (requestedBy.load()) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        case SIGQUIT:
            return "SIGQUIT";
        default:
            return "";
    }
}

void QuitSignals::Report() {
    if (Requested())
        Log::Notice(std::string("quitting on ") + RequestedBy() +
                    ": the game saves and ends the run");
}

}  // namespace engine
