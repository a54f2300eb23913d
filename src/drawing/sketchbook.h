#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vec.h"

// One kept drawing: the player's best of one creature so far.
struct SketchbookEntry {
    using Stroke = std::vector<engine::Vec2>;

    std::string creature;  // the creature's table key
    int level = 0;         // the level it was drawn on
    int stars = 0;
    float coverage = 0;
    float precision = 0;
    std::vector<Stroke> strokes;  // in the line frame, simplified

    // More stars, then a higher sum of the two scores; a tie keeps the drawing already kept.
    bool Beats(const SketchbookEntry& kept) const;
};

// The player's best drawing of every creature drawn so far, and its file format:
//   {"version": 1, "drawings": [{"creature": "Pig", "level": 1, "stars": 3,
//     "coverage": 1, "precision": 0.98, "strokes": [[x0, y0, x1, y1, ...], ...]}, ...]}
// Points are line-frame units to a tenth. A file with anything else in it is not used.
class Sketchbook {
  public:
    // A drawing keeps at most this many points: enough to show it, small enough that every
    // creature's drawing together stays a small file.
    static constexpr std::size_t kMaxPoints = 300;
    static constexpr std::size_t kMaxEntries = 1000;
    static constexpr std::size_t kMaxKeyBytes = 64;
    // Points lie on the 512 x 512 picture; strokes may run a little off it.
    static constexpr float kMaxCoordinate = 2048;

    // Keeps `entry` (its strokes simplified, empty strokes dropped) if the creature has no drawing
    // yet or it beats the one kept. Whether it was kept.
    bool Offer(SketchbookEntry entry);
    const SketchbookEntry* Find(const std::string& creature) const;
    const std::map<std::string, SketchbookEntry>& entries() const { return entries_; }
    int TotalStars() const;

    std::string ToJson() const;
    // The book a file's bytes hold; nullopt with the reason in `why` when they hold none.
    static std::optional<Sketchbook> Parse(std::string_view bytes, std::string& why);

    // The strokes with as few points as keep their shape, at most `maxPoints` in all: each
    // stroke loses the points that lie within a small distance of the line through their
    // neighbours (the distance growing until the drawing fits), and if even then too many
    // strokes remain, the shortest go. Every stroke kept keeps its two ends.
    static std::vector<SketchbookEntry::Stroke> Simplify(
        const std::vector<SketchbookEntry::Stroke>& strokes, std::size_t maxPoints);

  private:
    std::map<std::string, SketchbookEntry> entries_;
};
