#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Reads an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

std::optional<std::string> SystemEnv(const char* name);

// The per-user data folder: `overrideDir` when given (`--data-dir`), else
// `$XDG_DATA_HOME/inkbrawl`, else `$HOME/.local/share/inkbrawl`, else `./inkbrawl-data`.
// Environment values that are empty or not absolute are ignored, as the XDG rules ask.
std::filesystem::path ChooseDataFolder(const std::string& overrideDir, const EnvLookup& env);

// The chosen folder, created if missing; nullopt with one log line when it cannot be.
std::optional<std::filesystem::path> OpenDataFolder(const std::string& overrideDir,
                                                    const EnvLookup& env = SystemEnv);

}  // namespace engine
