#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/scratch_folder.h"

// Runs the built game in `folder` with arguments (after `env`, a prefix such as
// "env -u DISPLAY"), its output redirected by `output`; returns the exit code.
inline int RunGameWithOutput(const ScratchFolder& folder, const std::string& args,
                             const std::string& env, const std::string& output) {
    const std::string command = "cd '" + folder.path().string() + "' && " + env + " '" +
                                INKBRAWL_BINARY + "' --data-dir data " + args + " " + output;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same, both outputs in folder/log.txt.
inline int RunGame(const ScratchFolder& folder, const std::string& args,
                   const std::string& env = "") {
    return RunGameWithOutput(folder, args, env, "> log.txt 2>&1");
}

// The same, standard output in folder/out.txt and standard error in folder/err.txt.
inline int RunGameSplit(const ScratchFolder& folder, const std::string& args) {
    return RunGameWithOutput(folder, args, "", "> out.txt 2> err.txt");
}

// Width and height from a PNG file's header; zeros for anything else.
inline std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG")
        return {0, 0};
    const auto at = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = v << 8 | static_cast<unsigned char>(bytes[i + k]);
        return v;
    };
    return {at(16), at(20)};
}
