#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/folder_lock.h"
#include "engine/memory_preferences.h"
#include "engine/preferences.h"
#include "engine/safe_file.h"

namespace engine {

// Preferences kept as one JSON object in `<folder>/prefs.json`.
//
// Every Set rewrites the file atomically, so a kill at any moment leaves the old or the new
// file whole. One running copy of the game owns the folder (a lock on `prefs.lock`, held while
// this object lives); another copy, or one that cannot lock the folder and so cannot know it
// is alone, reads the save but keeps its changes in memory.
//
// A file that is not used as it is, whatever the reason, is never lost: one that is damaged,
// absurdly large or partly unusable is kept aside byte for byte as `prefs.json.damaged-<n>`
// before anything is written over it; one that cannot be read at all is left alone, and
// nothing is saved for the run.
class FilePreferences : public Preferences {
  public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kLockName = "prefs.lock";
    // A save is a handful of numbers; this leaves room for one padded with blanks by hand or by
    // a tool, and keeps a file that is plainly not ours out of memory.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{16} << 20;

    using FileReader =
        std::function<FileRead(const std::filesystem::path& path, std::uintmax_t maxBytes)>;

    // Takes the folder's lock and reads the file now. The folder must exist for saves to
    // succeed. `read` reads the file (tests give it faults).
    explicit FilePreferences(std::filesystem::path folder, const FileReader& read = ReadFileUpTo);

    int GetInt(const std::string& key, int def) const override;
    float GetFloat(const std::string& key, float def) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) const override;
    void SetMany(const std::vector<PreferenceEntry>& entries) override;

    std::filesystem::path file() const { return folder_ / kFileName; }
    // Whether a Set writes the file: not when another copy owns the folder or the lock cannot
    // be had, nor when the file could not be read or kept aside.
    bool saving() const { return saving_; }
    // This copy holds the folder's lock: no other running copy writes there. A copy that
    // cannot take the lock cannot know that, and writes nothing.
    bool ownsFolder() const { return lock_.outcome() == FolderLock::Outcome::Owned; }

    // Keeps the file as it is aside before a value in it is written over because the game
    // will not use it as stored. Once per run: a second call names the first copy. The copy's
    // name; "" when there is no file or nothing is saved anyway. When the copy cannot be made,
    // nothing is saved from then on (with one log line).
    std::string KeepAside() override;

  private:
    void Load(const FileReader& read);
    // Another running copy owns the folder, or may: read what is saved, write nothing.
    void LoadWithoutSaving(const FileReader& read);
    // Takes the values of the file's bytes, keeping the file aside when they are not all used.
    void TakeFile(const std::string& bytes);
    // Takes the usable keys of `doc`; the skipped ones with their reasons, for the log.
    std::string TakeValues(const nlohmann::json& doc);
    // The file as a whole is of no use: keep it aside, then write the defaults over it.
    void ReplaceUnusable(const std::string& what);
    // KeepAside without the log line: the caller says what happened.
    AsideCopy KeepAsideOnce();
    // Writes every value; false (with a log line) when the file could not be replaced.
    bool Save() const;

    std::filesystem::path folder_;
    MemoryPreferences values_;
    FolderLock lock_;
    bool saving_ = false;
    std::string keptAs_;
};

}  // namespace engine
