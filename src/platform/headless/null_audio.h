#pragma once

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

    // Every start on any of this back end's sources, in order.
    const std::vector<PlayRecord>& played() const { return shared_->played; }

  private:
    struct Shared {
        std::function<double()> clock;
        std::vector<PlayRecord> played;
    };
    class Source;

    // Sources may outlive the back end in teardown order; they share this.
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
