#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

// One start of a clip on a null source.
struct PlayRecord {
    std::string clip;
    double time = 0;  // game time of the start
    bool loop = false;
    float volume = 1;
};

// Audio without sound: clips keep their real lengths, and sources count as playing for
// that long in game time, so code that waits for a sound to end behaves as with sound.
class NullAudioBackend : public AudioBackend {
  public:
    explicit NullAudioBackend(std::function<double()> gameClock);

    std::vector<std::shared_ptr<const AudioClip>> LoadClips(const std::string& folder) override;
    std::unique_ptr<AudioSource> CreateSource() override;

    // A long headless run starts sounds without end: only the latest are kept.
    static constexpr std::size_t kKeptRecords = 512;

    // The latest starts (up to kKeptRecords) on any of this back end's sources, oldest first.
    const std::deque<PlayRecord>& played() const { return shared_->played; }
    // Every start since the back end was made.
    std::size_t playCount() const { return shared_->playCount; }

  private:
    struct Shared {
        std::function<double()> clock;
        std::deque<PlayRecord> played;
        std::size_t playCount = 0;
    };
    class Source;

    // Sources may outlive the back end in teardown order; they share this.
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
