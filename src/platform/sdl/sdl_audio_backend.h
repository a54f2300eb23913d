#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

// Sound through SDL2_mixer: every source is a mixer channel of its own, but music sources
// stream from the file. Loading clips reads only their names and lengths, so the game
// starts at once. Without a sound device the game runs silently: one log line, clips keep
// their names and lengths, and sources never play.
class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::vector<std::shared_ptr<const AudioClip>> LoadClips(const std::string& folder) override;
    std::unique_ptr<AudioSource> CreateSource() override;
    // Streams its clips from their files (one music stream: the source that played last
    // has it).
    std::unique_ptr<AudioSource> CreateMusicSource() override;

    // False when no device could be opened and everything is silent.
    bool audible() const;
    // Holds every sound where it is (a paused game), or lets them play on.
    void Hold(bool hold);
    int channels() const;
    // How many clips have their samples decoded. Short clips are decoded on a thread of
    // their own after LoadClips; any other when something first plays it on a channel.
    std::size_t decodedClips() const;
    // Waits until the short clips are decoded.
    void WaitForPrefetch();

    struct Mixer;  // the open device, shared with the sources

  private:
    std::shared_ptr<Mixer> mixer_;
};

// Mixer volume (0..128) for a source volume of 0..1, clamped.
int MixerVolume(float volume);

}  // namespace engine
