#include "platform/sdl/window_system_watch.h"

#include <SDL_syswm.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/log.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using GetErrorText = int (*)(Display*, int, char*, int);
using Sync = int (*)(Display*, int);

// Other X errors are logged up to this many times in a run.
constexpr int kLoggedErrors = 5;

// Xlib's handlers are plain functions for the whole process: one watch at a time.
struct WatchState {
    bool installed = false;
    SetErrorHandler setError = nullptr;
    SetIoErrorHandler setIoError = nullptr;
    GetErrorText errorText = nullptr;
    Sync sync = nullptr;
    Display* display = nullptr;
    ErrorHandler previousError = nullptr;
    IoErrorHandler previousIoError = nullptr;
    Window window = 0;
    std::atomic<bool> lost = false;
    int loggedErrors = 0;
    std::function<void()> lastWords;
};

WatchState& State() {
    static WatchState state;
    return state;
}

void NoteLost(const char* how) {
    if (!State().lost.exchange(true))
        Log::Warning(std::string("the window was ") + how + " from outside: saving and ending");
}

int OnError(Display* display, XErrorEvent* e) {
    WatchState& s = State();
    if (s.window != 0 && e->resourceid == s.window) {
        NoteLost("destroyed");
        return 0;
    }
    if (s.lost || s.loggedErrors >= kLoggedErrors)
        return 0;
    ++s.loggedErrors;
    char text[160] = "";
    if (s.errorText)
        s.errorText(display, e->error_code, text, sizeof text);
    Log::Warning("X error ignored: " + std::string(text) + " (request " +
                 std::to_string(e->request_code) + "." + std::to_string(e->minor_code) +
                 ", resource " + std::to_string(e->resourceid) + ")");
    return 0;
}

int OnIoError(Display*) {
    static std::atomic<bool> ending = false;
    // Whatever the last words touch must not bring us here a second time.
    if (!ending.exchange(true)) {
        Log::Warning("the connection to the display was lost: saving and ending");
        if (State().lastWords)
            State().lastWords();
        Log::Flush();
    }
    // Xlib cannot go on, nor can anything that would still talk to the display at exit.
    ::_exit(0);
}

int OnEvent(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT || !event->syswm.msg ||
        event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 1;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == State().window)
        NoteLost("destroyed");
    return 1;
}

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) == "x11";
}

}  // namespace

WindowSystemWatch::WindowSystemWatch() {
    WatchState& s = State();
    if (s.installed || !OnX11())
        return;
    // SDL's library brings Xlib in; it is never loaded for this.
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib)
        return;
    s.setError = reinterpret_cast<SetErrorHandler>(::dlsym(xlib, "XSetErrorHandler"));
    s.setIoError = reinterpret_cast<SetIoErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"));
    s.errorText = reinterpret_cast<GetErrorText>(::dlsym(xlib, "XGetErrorText"));
    s.sync = reinterpret_cast<Sync>(::dlsym(xlib, "XSync"));
    ::dlclose(xlib);
    if (!s.setError || !s.setIoError)
        return;
    s.installed = true;
    s.lost = false;
    s.loggedErrors = 0;
    s.previousError = s.setError(OnError);
    s.previousIoError = s.setIoError(OnIoError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(OnEvent, nullptr);
}

WindowSystemWatch::~WindowSystemWatch() {
    WatchState& s = State();
    if (!s.installed)
        return;
    SDL_DelEventWatch(OnEvent, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    // The errors of the window's own destruction are still on their way: they come here,
    // not to the handler before us, which would end the program.
    if (s.sync && s.display)
        s.sync(s.display, 0);
    s.setError(s.previousError);
    s.setIoError(s.previousIoError);
    s.installed = false;
    s.window = 0;
    s.display = nullptr;
    s.lastWords = nullptr;
}

void WindowSystemWatch::Watch(SDL_Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (State().installed && SDL_GetWindowWMInfo(&window, &info) &&
        info.subsystem == SDL_SYSWM_X11) {
        State().window = info.info.x11.window;
        State().display = info.info.x11.display;
    }
}

bool WindowSystemWatch::windowLost() const {
    return State().lost;
}

void WindowSystemWatch::SetLastWords(std::function<void()> lastWords) {
    State().lastWords = std::move(lastWords);
}

#else

WindowSystemWatch::WindowSystemWatch() = default;
WindowSystemWatch::~WindowSystemWatch() = default;
void WindowSystemWatch::Watch(SDL_Window&) {}
bool WindowSystemWatch::windowLost() const {
    return false;
}
void WindowSystemWatch::SetLastWords(std::function<void()>) {}

#endif

}  // namespace engine
