/*
 * Starts the JVM on first use and collects what it prints in one buffer guarded by a mutex. The
 * JVM is given CaptureOutput as its print function, so its text reaches the buffer from the first
 * moment of startup. A test takes a mark, makes its JNI calls, reads the text added since the mark
 * and filters it for warnings. Env() and OutputMark() both go through Vm(), so either may be the
 * first call.
 */
#include "test_jvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/jni/jni_on_load.h"
#include "platform/jni/jni_thread_env.h"

// The JVM catches its own SIGSEGVs (null checks, safepoint polls): the address sanitizer
// must leave them to it; the JVM's allocations outlive the checks, so leaks are not counted.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:detect_leaks=0:"
           "allow_user_segv_handler=1";
}

namespace {

struct Capture {
    std::mutex mutex;
    std::string text;
};

// Built on first use, so it is ready when the JVM prints while still starting; more than one JVM
// thread may print, hence the mutex.
Capture& Output() {
    static Capture capture;
    return capture;
}

jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list args) {
    // A va_list can be walked only once: the copy serves the call that measures, the original the
    // call that writes. For "%d\n" with 42 the size is 3 and the buffer 4, the last for the
    // closing null, which is not stored.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero is nothing to print and a negative size a formatting error; both are returned as
    // vfprintf would.
    if (size <= 0)
        return size;
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    {
        const std::lock_guard lock(Output().mutex);
        Output().text.append(buffer.data(), static_cast<std::size_t>(size));
    }
    std::fwrite(buffer.data(), 1, static_cast<std::size_t>(size), stream ? stream : stderr);
    return size;
}

JavaVM* CreateVm() {
    // JavaVMOption holds a plain char*, so the options are writable storage and not string
    // literals.
    static std::string classPath = std::string("-Djava.class.path=") + INKBRAWL_JNI_CLASS_PATH;
    static char checkJni[] = "-Xcheck:jni";
    static char reduceSignals[] = "-Xrs";  // the game, not the JVM, handles SIGINT and SIGTERM
    static char heap[] = "-Xmx128m";
    static char gc[] = "-XX:+UseSerialGC";
    static char quickJit[] = "-XX:TieredStopAtLevel=1";
    static char noPerfFile[] = "-XX:-UsePerfData";  // leaves nothing in /tmp
    // Under this option name the JVM takes the pointer beside it as the function to print through.
    static char hook[] = "vfprintf";
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {checkJni, nullptr},
        {reduceSignals, nullptr},
        {heap, nullptr},
        {gc, nullptr},
        {quickJit, nullptr},
        {noPerfFile, nullptr},
        {hook, reinterpret_cast<void*>(&CaptureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the JVM does not know makes creation fail instead of being passed over.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK)
        return nullptr;
    // As System.loadLibrary would: keeps the VM and binds NativeBridge.sendMessage.
    JNI_OnLoad(vm, nullptr);
    return vm;
}

}  // namespace

JavaVM& TestJvm::Vm() {
    // A static local is initialised once even when several threads arrive together, so a second
    // creation is not tried.
    static JavaVM* const vm = CreateVm();
    if (!vm) {
        ADD_FAILURE() << "the JVM could not be created";
        std::abort();
    }
    return *vm;
}

JNIEnv& TestJvm::Env() {
    return *engine::ThreadEnv(Vm());
}

std::size_t TestJvm::OutputMark() {
    // Starts the JVM first, so that its startup output lies before the mark.
    Vm();
    const std::lock_guard lock(Output().mutex);
    return Output().text.size();
}

std::string TestJvm::OutputSince(std::size_t mark) {
    const std::lock_guard lock(Output().mutex);
    // With 120 characters captured, mark 100 gives the last 20. The check matters because substr
    // throws for a mark beyond the end.
    return mark < Output().text.size() ? Output().text.substr(mark) : "";
}

std::string TestJvm::JniWarnings(const std::string& output) {
    std::istringstream lines(output);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        // One match is enough and the line is added once, however many of the words it holds.
        const bool warning = line.find("WARNING") != std::string::npos ||
                             line.find("FATAL ERROR") != std::string::npos ||
                             line.find("JNI") != std::string::npos;
        if (warning)
            found += line + "\n";
    }
    return found;
}
