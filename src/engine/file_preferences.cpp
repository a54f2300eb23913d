#include "engine/file_preferences.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <variant>

#include "engine/log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kAsideTag = "damaged";

// Key names come from the file: keep log lines short and valid UTF-8.
std::string Quoted(const std::string& key) {
    constexpr std::size_t kMax = 40;
    if (key.size() <= kMax)
        return "\"" + key + "\"";
    std::size_t end = kMax;
    while (end > 0 && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80)
        --end;
    return "\"" + key.substr(0, end) + "...\"";
}

// The stored number, or the reason it cannot be one.
std::variant<PreferenceValue, std::string> ReadValue(const json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return "out of range";
        return PreferenceValue(static_cast<int>(u));
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            return "out of range";
        }
        return PreferenceValue(static_cast<int>(i));
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            return "out of range";
        }
        return PreferenceValue(static_cast<float>(d));
    }
    return "not a number";
}

// The shortest decimal that reads back as the same float, so 0.1f is written "0.1".
double ShortestDouble(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}

// The file's JSON object, or what is wrong with the file.
std::variant<json, std::string> ParseObject(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded())
        return std::string("is not valid JSON (damaged or truncated)");
    if (!doc.is_object())
        return std::string("does not hold a JSON object");
    return doc;
}

// The end of a log line about a file that is not used as it is.
std::string AsideText(const AsideCopy& aside, const std::string& it) {
    if (aside.error.empty())
        return "kept " + it + " as " + aside.name;
    return "cannot keep " + it + " aside (" + aside.error +
           "), so nothing is saved this run and the file stays as it is";
}

std::string MegabytesText(std::uintmax_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path folder, const FileReader& read)
    : folder_(std::move(folder)) {
    Load(read);
}

int FilePreferences::GetInt(const std::string& key, int def) const {
    return values_.GetInt(key, def);
}

float FilePreferences::GetFloat(const std::string& key, float def) const {
    return values_.GetFloat(key, def);
}

void FilePreferences::SetInt(const std::string& key, int value) {
    values_.SetInt(key, value);
    Save();
}

void FilePreferences::SetFloat(const std::string& key, float value) {
    values_.SetFloat(key, value);
    Save();
}

void FilePreferences::SetMany(const std::vector<PreferenceEntry>& entries) {
    values_.SetMany(entries);
    Save();
}

bool FilePreferences::HasKey(const std::string& key) const {
    return values_.HasKey(key);
}

void FilePreferences::Load(const FileReader& read) {
    lock_ = FolderLock::Take(folder_, kLockName);
    if (lock_.outcome() == FolderLock::Outcome::HeldByAnother) {
        LoadWithoutSaving(read);
        Log::Warning("prefs: another running copy of the game is using " + folder_.string() +
                     "; playing on without saving (this copy's changes stay in memory)");
        return;
    }
    if (lock_.outcome() == FolderLock::Outcome::Unavailable) {
        // Without the lock no copy can know it is alone, and the last to quit would write
        // over the other's progress.
        LoadWithoutSaving(read);
        Log::Warning("prefs: cannot lock " + (folder_ / kLockName).string() + " (" +
                     lock_.reason() + "), so another copy of the game may be using " +
                     folder_.string() +
                     "; playing on without saving (this run's changes stay in memory)");
        return;
    }
    RemoveLeftoverTemporaries(folder_, kFileName);

    const FileRead r = read(file(), kMaxFileBytes);
    switch (r.outcome) {
        case FileRead::Outcome::Missing:
            saving_ = true;
            return;
        case FileRead::Outcome::Failed:
            Log::Warning("prefs: cannot read " + file().string() + " (" + r.reason +
                         "); playing on with preferences in memory; nothing is saved this run, "
                         "so the file stays as it is");
            return;
        case FileRead::Outcome::TooLarge:
            ReplaceUnusable("is larger than " + MegabytesText(kMaxFileBytes) +
                            ", too large for a save");
            return;
        case FileRead::Outcome::Read:
            TakeFile(r.bytes);
            return;
    }
}

void FilePreferences::LoadWithoutSaving(const FileReader& read) {
    // Show the player's progress, but leave the file to the copy that may own it.
    const FileRead r = read(file(), kMaxFileBytes);
    if (r.outcome == FileRead::Outcome::Read) {
        const auto parsed = ParseObject(r.bytes);
        if (const json* doc = std::get_if<json>(&parsed))
            TakeValues(*doc);
    }
}

void FilePreferences::TakeFile(const std::string& bytes) {
    const auto parsed = ParseObject(bytes);
    if (const std::string* what = std::get_if<std::string>(&parsed)) {
        ReplaceUnusable(*what);
        return;
    }
    const std::string skipped = TakeValues(std::get<json>(parsed));
    saving_ = true;
    std::string unused = skipped.empty() ? "" : "skipped " + skipped;
    // The JSON reader ends at a NUL byte after a whole object: what follows was never read.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos) {
        unused += (unused.empty() ? "" : "; ") + std::string("ignored ") +
                  std::to_string(bytes.size() - nul) + " bytes from a NUL byte at byte " +
                  std::to_string(nul) + " on";
    }
    if (unused.empty())
        return;
    // The good keys must survive even if the game never saves again, and the original must
    // survive a kill at any moment: a copy first, then the good keys written over the file.
    const AsideCopy aside = KeepAsideOnce();
    Log::Warning("prefs: " + file().string() + ": " + unused + "; " +
                 AsideText(aside, "the original"));
    Save();
}

std::string FilePreferences::TakeValues(const json& doc) {
    std::string skipped;
    // Not a structured binding: the lambda below captures the key, which clang before 16
    // (the web build's) cannot do with a binding.
    for (const auto& item : doc.items()) {
        const std::string& key = item.key();
        const auto read = ReadValue(item.value());
        if (const auto* reason = std::get_if<std::string>(&read)) {
            skipped += (skipped.empty() ? "" : ", ") + Quoted(key) + " (" + *reason + ")";
            continue;
        }
        std::visit(
            [&](auto v) {
                if constexpr (std::is_same_v<decltype(v), int>) {
                    values_.SetInt(key, v);
                } else {
                    values_.SetFloat(key, v);
                }
            },
            std::get<PreferenceValue>(read));
    }
    return skipped;
}

void FilePreferences::ReplaceUnusable(const std::string& what) {
    saving_ = true;
    const AsideCopy aside = KeepAsideOnce();
    Log::Warning("prefs: " + file().string() + " " + what + "; using defaults; " +
                 AsideText(aside, "it"));
    // The defaults on disk, so the next start does not find the same file and keep it again.
    Save();
}

std::string FilePreferences::KeepAside() {
    const AsideCopy copy = KeepAsideOnce();
    if (!copy.error.empty()) {
        Log::Warning("prefs: cannot keep " + file().string() + " aside (" + copy.error +
                     "); playing on with preferences in memory; nothing is saved this run");
    }
    return copy.name;
}

AsideCopy FilePreferences::KeepAsideOnce() {
    if (!keptAs_.empty() || !saving_)
        return {keptAs_, ""};
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file(), ec)))
        return {};
    AsideCopy copy = KeepCopyAside(folder_, kFileName, kAsideTag);
    keptAs_ = copy.name;
    saving_ = !copy.name.empty();
    return copy;
}

bool FilePreferences::Save() const {
    if (!saving_)
        return false;
    json doc = json::object();
    for (const auto& [key, value] : values_.values()) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else {
            doc[key] = ShortestDouble(std::get<float>(value));
        }
    }
    // Keys come from game code, but a stray byte must not stop the save of everything else.
    const std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    const FileOutcome outcome = WriteFileAtomically(folder_, kFileName, text);
    if (!outcome.ok()) {
        Log::Warning("prefs: cannot save " + file().string() + ": " + outcome.error);
        return false;
    }
    return true;
}

}  // namespace engine
