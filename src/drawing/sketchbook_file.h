#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "drawing/sketchbook.h"

// The sketchbook kept in `<folder>/sketchbook.json`, apart from the save so that the save's
// file stays as it is. Written the way the save is: a whole new file renamed over the old one.
// A file that is not understood (damaged, too large, not ours) is kept aside byte for byte as
// `sketchbook.json.damaged-<n>`, an empty book is written over it and the book starts empty;
// one that cannot be read at all is left alone, and nothing is written for the run.
class SketchbookFile {
  public:
    static constexpr const char* kFileName = "sketchbook.json";
    // A full book (every creature at the most points) is well under 1 MiB.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;

    // Reads the file now. `owner`: this copy of the game owns the data folder and may write
    // it (another running copy only reads).
    SketchbookFile(std::filesystem::path folder, bool owner);

    // What the file held at the start (empty when there was none or it was not used).
    const Sketchbook& loaded() const { return loaded_; }
    // Whether Save writes.
    bool writable() const { return writable_; }
    // Replaces the file with `book`; false, with a log line, when it could not be written or
    // the file is being left alone.
    bool Save(const Sketchbook& book);

    std::filesystem::path file() const { return folder_ / kFileName; }

  private:
    void Damaged(const std::string& what);

    std::filesystem::path folder_;
    Sketchbook loaded_;
    bool writable_ = false;
};
