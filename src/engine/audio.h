#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A loaded sound, named after its file without the extension.
struct AudioClip {
    std::string name;
    double length = 0;  // seconds
};

// One playing voice. Play always starts the clip from its beginning.
class AudioSource {
  public:
    virtual ~AudioSource() = default;

    // Changing the clip stops what was playing.
    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual const std::shared_ptr<const AudioClip>& clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool loop() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float volume() const = 0;
    // Without a clip nothing plays.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Every .ogg and .wav file of the folder, sorted by name. Files that cannot be read are
    // skipped with a log line; so is a second file with a name already taken.
    virtual std::vector<std::shared_ptr<const AudioClip>> LoadClips(const std::string& folder) = 0;
    virtual std::unique_ptr<AudioSource> CreateSource() = 0;
    // A source for music: long clips that a back end may stream from their files instead of
    // holding their samples. The same as any source where the back end has no such way.
    virtual std::unique_ptr<AudioSource> CreateMusicSource() { return CreateSource(); }
};

}  // namespace engine
