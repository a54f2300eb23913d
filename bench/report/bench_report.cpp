// Reads the JSON files the bench programs wrote (--benchmark_out, Google Benchmark's JSON),
// prints every figure as a table, and writes the headline figures as one JSON object when
// asked. Built and run by ./bench.sh.
//
//   bench_report [--json OUT] RESULT.json...

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// One benchmark's figures: its median where repetitions gave one, else its single run.
struct Figure {
    double time = 0;  // in `unit`
    double cpu = 0;   // the benchmark thread's processor time, in `unit`
    std::string unit;
    std::map<std::string, double> counters;
    bool median = false;
};

double InMicroseconds(double time, const std::string& unit) {
    if (unit == "ns")
        return time / 1000;
    if (unit == "ms")
        return time * 1000;
    if (unit == "s")
        return time * 1e6;
    return time;
}

// Counters are the numbers in a run that are not Google Benchmark's own fields.
std::map<std::string, double> CountersOf(const json& run) {
    static const std::vector<std::string> own{"family_index", "per_family_instance_index",
                                              "repetitions",  "repetition_index",
                                              "threads",      "iterations",
                                              "real_time",    "cpu_time"};
    std::map<std::string, double> out;
    for (const auto& [key, value] : run.items()) {
        if (value.is_number() && std::find(own.begin(), own.end(), key) == own.end())
            out[key] = value.get<double>();
    }
    return out;
}

std::map<std::string, Figure> Read(const std::vector<std::string>& files) {
    std::map<std::string, Figure> figures;
    for (const std::string& file : files) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        // Google Benchmark writes NaN for a spread of nothing (0 / 0), which JSON has no word for.
        static const std::regex kNotANumber(R"(:\s*-?(NaN|nan|inf|Infinity)\b)");
        const json doc =
            json::parse(std::regex_replace(text, kNotANumber, ": null"), nullptr, false);
        if (!doc.is_object() || !doc.contains("benchmarks")) {
            std::fprintf(stderr, "bench_report: %s holds no benchmark results\n", file.c_str());
            continue;
        }
        for (const json& run : doc["benchmarks"]) {
            if (run.value("error_occurred", false))
                continue;
            const std::string name = run.value("run_name", run.value("name", ""));
            const bool aggregate = run.value("run_type", "") == "aggregate";
            if (aggregate && run.value("aggregate_name", "") != "median")
                continue;
            Figure& f = figures[name];
            if (f.median && !aggregate)
                continue;
            f.time = run.value("real_time", 0.0);
            f.cpu = run.value("cpu_time", 0.0);
            f.unit = run.value("time_unit", "ns");
            f.counters = CountersOf(run);
            f.median = aggregate;
        }
    }
    return figures;
}

// The figure whose name is `name` or starts with `name` and a '/'.
const Figure* Find(const std::map<std::string, Figure>& figures, const std::string& name) {
    for (const auto& [full, f] : figures) {
        if (full == name || (full.rfind(name, 0) == 0 && full[name.size()] == '/'))
            return &f;
    }
    return nullptr;
}

json Number(std::optional<double> v) {
    return v ? json(*v) : json(nullptr);
}

std::optional<double> Ratio(const Figure* a, const Figure* b) {
    if (!a || !b || InMicroseconds(b->time, b->unit) <= 0)
        return std::nullopt;
    return InMicroseconds(a->time, a->unit) / InMicroseconds(b->time, b->unit);
}

// Of processor time: the frames are single-threaded work, and on a busy machine the wall
// clock also counts the time the thread waited for a core.
std::optional<double> CpuRatio(const Figure* a, const Figure* b) {
    if (!a || !b || InMicroseconds(b->cpu, b->unit) <= 0)
        return std::nullopt;
    return InMicroseconds(a->cpu, a->unit) / InMicroseconds(b->cpu, b->unit);
}

std::optional<double> Counter(const Figure* f, const std::string& key) {
    if (!f)
        return std::nullopt;
    const auto it = f->counters.find(key);
    return it == f->counters.end() ? std::nullopt : std::optional(it->second);
}

std::optional<double> Micros(const Figure* f) {
    return f ? std::optional(InMicroseconds(f->time, f->unit)) : std::nullopt;
}

json Headline(const std::map<std::string, Figure>& figures) {
    json out;
    for (const char* frame :
         {"loading", "draw_idle", "draw_stroke300", "settings_dialog", "fight", "boss_fight"}) {
        out["render_ratio"][frame] = Number(Ratio(Find(figures, std::string("BM_Render/") + frame),
                                                  Find(figures, std::string("BM_Bare/") + frame)));
    }
    // Game work: whole frames with a stroke being drawn, and steps with a real frame drawn
    // between them.
    out["stroke_frame_ratio_10000_vs_30"] = Number(CpuRatio(
        Find(figures, "BM_StrokeFrame/points:10000"), Find(figures, "BM_StrokeFrame/points:30")));
    out["stroke_bytes_per_point"] =
        Number(Counter(Find(figures, "BM_StrokeFrame/points:10000"), "bytesPerPoint"));
    out["finger_down_frame_us"] = Number(Micros(Find(figures, "BM_FingerDownFrame/drawn:1")));
    out["finger_move_frame_us"] = Number(Micros(Find(figures, "BM_FingerMoveFrame/drawn:1")));
    out["finger_hold_frame_us"] = Number(Micros(Find(figures, "BM_FingerHoldFrame/drawn:1")));
    out["fight_frame_us"] = Number(Micros(Find(figures, "BM_FightFrame/drawn:1")));
    // Through the accelerated renderer: every frame's picture within the tolerance, and the
    // SDL draw calls of each.
    bool allMatch = true;
    bool anyAccelerated = false;
    for (const char* frame :
         {"loading", "draw_idle", "draw_stroke300", "settings_dialog", "fight", "boss_fight"}) {
        const Figure* f = Find(figures, std::string("BM_Accelerated/") + frame);
        anyAccelerated = anyAccelerated || f;
        allMatch = allMatch && Counter(f, "picture_match").value_or(0) == 1;
        out["accelerated_draw_calls"][frame] = Number(Counter(f, "draw_calls"));
        out["accelerated_uploads_per_frame"][frame] = Number(Counter(f, "uploads_per_frame"));
    }
    out["accelerated_picture_match"] = anyAccelerated ? json(allMatch) : json(nullptr);
    out["fight_frame_p99_ms"] = Number(Counter(Find(figures, "BM_FightFrames"), "p99_ms"));
    const Figure* windowed = Find(figures, "BM_Startup/windowed");
    const Figure* headless = Find(figures, "BM_Startup/headless");
    const std::optional<double> first = Micros(windowed);
    out["first_frame_ms"] = Number(first ? std::optional(*first / 1000) : std::nullopt);
    // The windowed game's memory when there was a display, else the headless run's.
    std::optional<double> rss = Counter(windowed, "draw_screen_rss_mb");
    if (!rss)
        rss = Counter(headless, "draw_screen_rss_mb");
    out["draw_screen_rss_mb"] = Number(rss);
    return out;
}

void PrintTable(const std::map<std::string, Figure>& figures) {
    std::printf("%-62s %14s  %s\n", "benchmark (median of repetitions where run)", "time",
                "counters");
    for (const auto& [name, f] : figures) {
        std::string counters;
        for (const auto& [key, value] : f.counters) {
            char part[64];
            std::snprintf(part, sizeof part, "%s=%.4g ", key.c_str(), value);
            counters += part;
        }
        std::printf("%-62s %11.3f %-2s  %s\n", name.c_str(), f.time, f.unit.c_str(),
                    counters.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json" && i + 1 < argc)
            out = argv[++i];
        else
            files.push_back(arg);
    }
    const std::map<std::string, Figure> figures = Read(files);
    PrintTable(figures);
    const json headline = Headline(figures);
    std::printf("\n%s\n", headline.dump(2).c_str());
    if (!out.empty()) {
        std::ofstream(out) << headline.dump(2) << "\n";
        std::printf("written to %s\n", out.c_str());
    }
    return 0;
}
