// The page's entry: main starts the game and hands the loop to the browser's animation frames;
// the functions in extern "C" are what the page's script calls (web/inkbrawl_pre.js).
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/late_files.h"
#include "app/options.h"
#include "app/outline_dump.h"
#include "app/web_runner.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

// The page's one game; it lives as long as the page does.
std::unique_ptr<app::WebRunner>& Runner() {
    static std::unique_ptr<app::WebRunner> runner;
    return runner;
}

// Set once the game has stopped: nothing starts its loop again.
bool& Stopped() {
    static bool stopped = false;
    return stopped;
}

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

// The game cannot go on: the loop stops and the page says so, as the desktop program would end.
void Stop(const std::string& why) {
    engine::Log::Line("inkbrawl stopped: " + why);
    Stopped() = true;
    emscripten_cancel_main_loop();
    emscripten_run_script("Module.inkbrawlStopped && Module.inkbrawlStopped()");
}

void OnAnimationFrame() {
    app::WebRunner* runner = Runner().get();
    if (!runner)
        return;
    try {
        runner->Frame(NowSeconds());
    } catch (const std::exception& e) {
        Stop(e.what());
    }
}

// The page turns its query string into command-line words; one it cannot use is logged and
// the game starts with the defaults instead.
app::Options PageOptions(int argc, char** argv) {
    const app::ParseResult parsed =
        app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        engine::Log::Line("page settings not used: " + parsed.error);
        return {};
    }
    return parsed.options;
}

// Text handed to the page stays valid until the next call of the same kind.
const char* Handed(std::string& keep, std::string text) {
    keep = std::move(text);
    return keep.c_str();
}

std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text ? text : "");
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string PairJson(engine::Vec2 v) {
    return nlohmann::json::array({v.x, v.y}).dump();
}

}  // namespace

extern "C" {

// The game state as the headless dump has it, as JSON text.
const char* inkbrawl_state_json() {
    static std::string text;
    return Handed(text, Runner() ? Runner()->StateJson() : "null");
}

// [x, y]: where the reference canvas point is drawn, as shares of the canvas's size.
const char* inkbrawl_canvas_share(double x, double y) {
    static std::string text;
    if (!Runner())
        return Handed(text, "null");
    return Handed(text,
                  PairJson(Runner()->CanvasShare({static_cast<float>(x), static_cast<float>(y)})));
}

// [x, y] for the centre of the named object a press would go to; null when none shows.
const char* inkbrawl_locate_share(const char* name) {
    static std::string text;
    const std::optional<engine::Vec2> at =
        Runner() && name ? Runner()->LocateShare(name) : std::nullopt;
    return Handed(text, at ? PairJson(*at) : "null");
}

// The outline table as --dump-outlines writes it.
const char* inkbrawl_outlines_json() {
    static std::string text;
    const char* file = "/tmp/inkbrawl-outlines.json";
    if (!WriteOutlinesJson(file))
        return Handed(text, "null");
    std::ifstream in(file, std::ios::binary);
    return Handed(text, std::string(std::istreambuf_iterator<char>(in), {}));
}

// Frames the game has stepped; a double, as the page's numbers are.
double inkbrawl_frame_count() {
    return Runner() ? static_cast<double>(Runner()->frameCount()) : 0.0;
}

void inkbrawl_set_hidden(int hidden) {
    if (!Runner() || Stopped())
        return;
    try {
        Runner()->SetHidden(hidden != 0);
    } catch (const std::exception& e) {
        Stop(e.what());
    }
}

// The page has written the files it fetched after the start into the assets folder.
void inkbrawl_files_arrived() {
    if (Stopped())
        return;
    try {
        app::LateFilesArrived();
    } catch (const std::exception& e) {
        Stop(e.what());
    }
}

int inkbrawl_hidden() {
    return Runner() && Runner()->hidden() ? 1 : 0;
}

}  // extern "C"

int main(int argc, char** argv) {
    // The page preloads the assets there; AssetPath reads this first.
    setenv("INKBRAWL_ASSETS", app::kWebAssetFolder, 1);
    // The batches of files the page fetches after the start, in the order they come.
    engine::Resources::AwaitLateFiles(
        Words(emscripten_run_script_string("(Module.inkbrawlLateBatches || []).join(' ')")));
    try {
        Runner() = app::WebRunner::Start(PageOptions(argc, argv));
    } catch (const std::exception& e) {
        Stop(e.what());
        return 1;
    }
    if (!Runner()) {
        Stop("no canvas to draw on");
        return 1;
    }
    // 0 frames per second: every animation frame of the browser, which waits for the screen.
    emscripten_set_main_loop(OnAnimationFrame, 0, false);
    return 0;
}
