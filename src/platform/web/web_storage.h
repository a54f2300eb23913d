#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Notices that a file was written: every save renames a new file over the old one, so the file
// then has another identity (inode) or time than at the last look.
class FileChangeWatch {
  public:
    explicit FileChangeWatch(std::filesystem::path file);

    // True when the file differs from the last look (appeared, went, or was replaced).
    bool Changed();

  private:
    struct Stamp {
        unsigned long long inode = 0;
        long long seconds = 0;
        long long nanoseconds = 0;
        long long size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> Look() const;

    std::filesystem::path file_;
    std::optional<Stamp> last_;
};

// Asks the page to copy the data folder into the browser's IndexedDB. One copy runs at a time;
// a request during a copy starts another one after it, so the last save always gets there.
void SyncWebStorage();

}  // namespace engine
