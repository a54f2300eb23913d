/*
 * Picks the folder for saved data from an override, the environment or a relative fallback, then
 * creates it. Variables are read through the EnvLookup handed in, so a caller can supply its own.
 * Choosing touches no disk; only opening does, and it reports failure as nullopt.
 */
#include "engine/data_folder.h"

#include <atomic>
#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> AbsoluteFromEnv(const EnvLookup& env, const char* name) {
    const std::optional<std::string> value = env(name);
    if (!value || value->empty())
        return std::nullopt;
    std::filesystem::path path(*value);
    // A relative value such as "data" counts as unset, so the caller moves on to its next choice.
    if (!path.is_absolute())
        return std::nullopt;
    return path.lexically_normal();
}

}  // namespace

std::optional<std::string> SystemEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::filesystem::path ChooseDataFolder(const std::string& overrideDir, const EnvLookup& env) {
    // Unlike the environment values, an override may be relative.
    if (!overrideDir.empty())
        return std::filesystem::path(overrideDir).lexically_normal();
    if (const auto xdg = AbsoluteFromEnv(env, "XDG_DATA_HOME"))
        return *xdg / "inkbrawl";
    if (const auto home = AbsoluteFromEnv(env, "HOME")) {
        return *home / ".local" / "share" / "inkbrawl";
    }
    return std::filesystem::path("inkbrawl-data");
}

std::optional<std::filesystem::path> OpenDataFolder(const std::string& overrideDir,
                                                    const EnvLookup& env) {
    const std::filesystem::path folder = ChooseDataFolder(overrideDir, env);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing path may be something other than a folder with ec still clear; setting ec sends
    // that case through the same failure branch.
    if (!ec && !std::filesystem::is_directory(folder, ec)) {
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        Log::Warning("data folder: cannot create " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }
    // A folder under wherever the game was started: a start from elsewhere finds a fresh game,
    // so the player is told where this one is (once, however often the folder is asked for).
    static std::atomic<bool> told{false};
    // The exchange comes last, so a call with an override or an absolute folder does not use up
    // the single notice.
    if (folder.is_relative() && overrideDir.empty() && !told.exchange(true)) {
        Log::Notice(
            "data folder: neither XDG_DATA_HOME nor HOME is set to a full path, so the "
            "save is in " +
            std::filesystem::absolute(folder, ec).string() +
            " (under the folder the game was started from)");
    }
    return folder;
}

}  // namespace engine
