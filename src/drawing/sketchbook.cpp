/*
 * Keeps one best drawing per creature and converts the collection to and from JSON. Offer cleans
 * an incoming entry, compares it with the kept one through Beats and cuts its strokes down with
 * Simplify; ToJson writes the result and Parse reads it back through ReadEntry. What Offer clamps
 * or refuses matches what ReadEntry checks, because one bad drawing makes Parse reject the whole
 * book. A limit changed on one side must therefore change on the other.
 */
#include "drawing/sketchbook.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numeric>

#include "game/game_manager.h"

namespace {

using engine::Vec2;
using nlohmann::json;
using Stroke = SketchbookEntry::Stroke;

// t is clamped to 0..1, so a point beyond an end measures to that end. When a equals b the
// distance is to a, which lets Thin split a closed stroke whose ends coincide.
float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 u = b - a;
    const Vec2 d = p - a;
    const float uu = u.x * u.x + u.y * u.y;
    const float t = uu > 0 ? std::clamp((d.x * u.x + d.y * u.y) / uu, 0.0f, 1.0f) : 0.0f;
    return (d - u * t).Length();
}

// Ramer-Douglas-Peucker, with a stack instead of recursion: a long stroke must not run deep.
Stroke Thin(const Stroke& stroke, float epsilon) {
    if (stroke.size() <= 2)
        return stroke;
    std::vector<bool> keep(stroke.size(), false);
    keep.front() = keep.back() = true;
    // Both ends of an open range are already kept. With epsilon 0.5 the stroke (0,0), (5,0.3),
    // (10,0) loses its middle point, while a middle of (5,3) is kept and splits the range in two.
    std::vector<std::pair<std::size_t, std::size_t>> open{{0, stroke.size() - 1}};
    while (!open.empty()) {
        const auto [from, to] = open.back();
        open.pop_back();
        float farthest = 0;
        std::size_t at = from;
        for (std::size_t i = from + 1; i < to; ++i) {
            const float d = SegmentDistance(stroke[from], stroke[to], stroke[i]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        // Here `at` lies strictly between from and to, since farthest started at 0 and epsilon is
        // not negative; both halves are shorter, so the loop ends.
        if (farthest > epsilon) {
            keep[at] = true;
            open.emplace_back(from, at);
            open.emplace_back(at, to);
        }
    }
    Stroke thinned;
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        if (keep[i])
            thinned.push_back(stroke[i]);
    }
    return thinned;
}

std::size_t PointsIn(const std::vector<Stroke>& strokes) {
    return std::accumulate(strokes.begin(), strokes.end(), std::size_t{0},
                           [](std::size_t n, const Stroke& s) { return n + s.size(); });
}

float LengthOf(const Stroke& stroke) {
    float length = 0;
    for (std::size_t i = 1; i < stroke.size(); ++i)
        length += (stroke[i] - stroke[i - 1]).Length();
    return length;
}

// To a tenth of a unit: as fine as a screen shows, and short in the file.
double Tenth(float v) {
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

// Scores go to four decimals; rounding cannot push a value in 0..1 out of the range ReadEntry
// accepts.
double Stored(float v) {
    return std::round(static_cast<double>(v) * 1e4) / 1e4;
}

bool Finite(const json& v, double least, double most) {
    if (!v.is_number())
        return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d >= least && d <= most;
}

// An unsigned value is compared with `most` before the cast, because one above the long long range
// would turn negative; `most` itself must not be negative. A number written as 3.0 is a float to
// the parser and is refused.
bool Whole(const json& v, long long least, long long most) {
    if (v.is_number_unsigned())
        return v.get<unsigned long long>() <= static_cast<unsigned long long>(most) &&
               static_cast<long long>(v.get<unsigned long long>()) >= least;
    if (!v.is_number_integer())
        return false;
    const long long i = v.get<long long>();
    return i >= least && i <= most;
}

// Each failure sets why and returns nullopt through the comma operator. points is the caller's
// running count for this drawing, so the limit holds over all its strokes together and not per
// stroke.
std::optional<SketchbookEntry> ReadEntry(const json& item, std::size_t& points, std::string& why) {
    if (!item.is_object())
        return why = "a drawing is not an object", std::nullopt;
    const auto creature = item.find("creature");
    if (creature == item.end() || !creature->is_string() || creature->get<std::string>().empty() ||
        creature->get<std::string>().size() > Sketchbook::kMaxKeyBytes)
        return why = "a drawing names no creature", std::nullopt;
    SketchbookEntry entry;
    entry.creature = creature->get<std::string>();
    const std::string of = " of \"" + entry.creature + "\"";
    // contains comes first because operator[] on a const json must not be given a missing key.
    if (!item.contains("level") || !Whole(item["level"], 1, GameManager::kMaxLevel))
        return why = "the level" + of + " is not a level", std::nullopt;
    if (!item.contains("stars") || !Whole(item["stars"], 0, 3))
        return why = "the stars" + of + " are not 0 to 3", std::nullopt;
    for (const char* score : {"coverage", "precision"}) {
        if (!item.contains(score) || !Finite(item[score], 0, 1))
            return why = std::string("the ") + score + of + " is not 0 to 1", std::nullopt;
    }
    entry.level = item["level"].get<int>();
    entry.stars = item["stars"].get<int>();
    entry.coverage = item["coverage"].get<float>();
    entry.precision = item["precision"].get<float>();
    const auto strokes = item.find("strokes");
    if (strokes == item.end() || !strokes->is_array())
        return why = "the strokes" + of + " are not a list", std::nullopt;
    for (const json& stroke : *strokes) {
        // Empty strokes are refused here; Simplify drops them before a drawing is kept.
        if (!stroke.is_array() || stroke.empty() || stroke.size() % 2 != 0)
            return why = "a stroke" + of + " is not a list of x, y pairs", std::nullopt;
        points += stroke.size() / 2;
        if (points > Sketchbook::kMaxPoints)
            return why = "the drawing" + of + " has too many points", std::nullopt;
        Stroke s;
        for (std::size_t i = 0; i < stroke.size(); i += 2) {
            const double m = Sketchbook::kMaxCoordinate;
            if (!Finite(stroke[i], -m, m) || !Finite(stroke[i + 1], -m, m))
                return why = "a point" + of + " is not on the picture", std::nullopt;
            s.push_back({stroke[i].get<float>(), stroke[i + 1].get<float>()});
        }
        entry.strokes.push_back(std::move(s));
    }
    return entry;
}

}  // namespace

// 3 stars with 0.8 + 0.7 beat 2 stars with 1 + 1: the scores decide only between equal stars.
bool SketchbookEntry::Beats(const SketchbookEntry& kept) const {
    if (stars != kept.stars)
        return stars > kept.stars;
    return coverage + precision > kept.coverage + kept.precision;
}

bool Sketchbook::Offer(SketchbookEntry entry) {
    // Only what the file can hold and read back is kept.
    if (entry.creature.empty() || entry.creature.size() > kMaxKeyBytes || entry.level < 1 ||
        entry.level > GameManager::kMaxLevel || entry.stars < 0 || entry.stars > 3)
        return false;
    // clamp would pass NaN through, and JSON has no form for it: the score would be written as
    // null and the file refused on the next read.
    entry.coverage = std::isfinite(entry.coverage) ? std::clamp(entry.coverage, 0.0f, 1.0f) : 0;
    entry.precision = std::isfinite(entry.precision) ? std::clamp(entry.precision, 0.0f, 1.0f) : 0;
    for (Stroke& s : entry.strokes) {
        std::erase_if(s, [](Vec2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
        for (Vec2& p : s)
            p = {std::clamp(p.x, -kMaxCoordinate, kMaxCoordinate),
                 std::clamp(p.y, -kMaxCoordinate, kMaxCoordinate)};
    }
    const auto found = entries_.find(entry.creature);
    if (found != entries_.end() && !entry.Beats(found->second))
        return false;
    // A full book still takes a better drawing of a creature it already holds.
    if (found == entries_.end() && entries_.size() >= kMaxEntries)
        return false;
    // Simplified last, so a drawing that is turned down costs no thinning; kMaxPoints is also the
    // most ReadEntry accepts.
    entry.strokes = Simplify(entry.strokes, kMaxPoints);
    entries_[entry.creature] = std::move(entry);
    return true;
}

const SketchbookEntry* Sketchbook::Find(const std::string& creature) const {
    const auto found = entries_.find(creature);
    return found == entries_.end() ? nullptr : &found->second;
}

int Sketchbook::TotalStars() const {
    int total = 0;
    for (const auto& [key, entry] : entries_)
        total += entry.stars;
    return total;
}

std::string Sketchbook::ToJson() const {
    json drawings = json::array();
    for (const auto& [key, entry] : entries_) {
        json strokes = json::array();
        for (const Stroke& s : entry.strokes) {
            json flat = json::array();
            for (const Vec2 p : s) {
                flat.push_back(Tenth(p.x));
                flat.push_back(Tenth(p.y));
            }
            strokes.push_back(std::move(flat));
        }
        drawings.push_back({{"creature", entry.creature},
                            {"level", entry.level},
                            {"stars", entry.stars},
                            {"coverage", Stored(entry.coverage)},
                            {"precision", Stored(entry.precision)},
                            {"strokes", std::move(strokes)}});
    }
    const json doc = {{"version", 1}, {"drawings", std::move(drawings)}};
    // The replace handler writes a substitute character for invalid UTF-8 in a creature's key,
    // where the default one would throw.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<Sketchbook> Sketchbook::Parse(std::string_view bytes, std::string& why) {
    // With exceptions off, malformed input comes back as a discarded value.
    const json doc = json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "is not a JSON object (damaged or truncated)";
        return std::nullopt;
    }
    if (!doc.contains("version") || doc["version"] != 1) {
        why = "is not version 1";
        return std::nullopt;
    }
    const auto drawings = doc.find("drawings");
    if (drawings == doc.end() || !drawings->is_array() || drawings->size() > kMaxEntries) {
        why = "holds no list of at most " + std::to_string(kMaxEntries) + " drawings";
        return std::nullopt;
    }
    Sketchbook book;
    for (const json& item : *drawings) {
        std::size_t points = 0;
        std::optional<SketchbookEntry> entry = ReadEntry(item, points, why);
        if (!entry)
            return std::nullopt;
        // emplace would silently keep the first of two, so a repeated creature is caught
        // beforehand.
        if (book.entries_.count(entry->creature)) {
            why = "holds two drawings of \"" + entry->creature + "\"";
            return std::nullopt;
        }
        const std::string key = entry->creature;
        book.entries_.emplace(key, std::move(*entry));
    }
    return book;
}

std::vector<Stroke> Sketchbook::Simplify(const std::vector<Stroke>& strokes,
                                         std::size_t maxPoints) {
    std::vector<Stroke> plain;
    std::copy_if(strokes.begin(), strokes.end(), std::back_inserter(plain),
                 [](const Stroke& s) { return !s.empty(); });
    // Half a unit is below what any thumbnail shows; each round doubles it.
    std::vector<Stroke> thinned = plain;
    // At most eight rounds, from 0.5 to 64. Each thins the plain strokes afresh, so a dropped
    // point strays by no more than the current epsilon and errors do not add up over the rounds.
    for (float epsilon = 0.5f; PointsIn(thinned) > maxPoints && epsilon <= 64; epsilon *= 2) {
        for (std::size_t i = 0; i < plain.size(); ++i)
            thinned[i] = Thin(plain[i], epsilon);
    }
    // Thinning never takes a stroke's ends, so many short strokes can stay over the limit: 200
    // strokes of two points hold 400, and with a limit of 300 the 50 shortest go.
    while (PointsIn(thinned) > maxPoints && !thinned.empty()) {
        const auto shortest = std::min_element(
            thinned.begin(), thinned.end(),
            [](const Stroke& a, const Stroke& b) { return LengthOf(a) < LengthOf(b); });
        thinned.erase(shortest);
    }
    return thinned;
}
