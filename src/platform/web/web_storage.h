#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Notices that a file was written, or any file of a folder: every save renames a new file over
// the old one, so the file then has another identity (inode) or time than at the last look.
class FileChangeWatch {
  public:
    explicit FileChangeWatch(std::filesystem::path fileOrFolder);

    // True when a file differs from the last look (appeared, went, or was replaced).
    bool Changed();

  private:
    struct Stamp {
        std::string name;  // within the folder; empty for a single file
        unsigned long long inode = 0;
        long long seconds = 0;
        long long nanoseconds = 0;
        long long size = 0;
        bool operator==(const Stamp&) const = default;
    };
    // The files as they are now, sorted by name; nullopt when there is nothing at the path.
    std::optional<std::vector<Stamp>> Look() const;

    std::filesystem::path path_;
    std::optional<std::vector<Stamp>> last_;
};

// Asks the page to copy the data folder into the browser's IndexedDB. One copy runs at a time;
// a request during a copy starts another one after it, so the last save always gets there.
void SyncWebStorage();

}  // namespace engine
