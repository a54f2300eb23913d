/*
 * Runs the game binary as a child process, hands a test its output as separate lines with the exit
 * code, and parses JSON files left on disk.
 */
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the built game with arguments and keeps its output lines and exit code.
struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> lines;

    // Index of the first line at or after `from` that contains `text`, or -1; passing an earlier
    // hit plus one checks order.
    int Find(const std::string& text, int from = 0) const {
        for (int i = from; i < static_cast<int>(lines.size()); ++i) {
            if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos)
                return i;
        }
        return -1;
    }
};

inline ProgramRun RunGame(const std::string& args) {
    ProgramRun run;
    const std::string command = std::string(INKBRAWL_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    std::string line;
    // fgets hands over at most 4095 characters at a time, so a longer line is joined from pieces
    // until its newline arrives.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        line += buffer.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    const int status = pclose(pipe);
    // A program ended by a signal has no exit status and gives -1, the same value as a failed
    // popen.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A JSON file the game wrote (a state or outline dump).
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}
