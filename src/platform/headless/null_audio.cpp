/*
 * Imitates playback by timekeeping alone: loading gives each accepted file a name and a measured
 * length, and a source then counts as playing until the game clock says that length has passed, or
 * until it is stopped if it loops. The sources hold the same Shared block, reading the clock from
 * it and writing their starts into it, so the back end can report the starts of all its sources
 * together.
 */
#include "platform/headless/null_audio.h"

#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "engine/audio_files.h"
#include "engine/log.h"

namespace engine {

class NullAudioBackend::Source : public AudioSource {
  public:
    explicit Source(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    void SetClip(std::shared_ptr<const AudioClip> clip) override {
        clip_ = std::move(clip);
        // A new clip ends the old playback, since startedAt_ belongs to the old start; Play must
        // be called again.
        playing_ = false;
    }
    const std::shared_ptr<const AudioClip>& clip() const override { return clip_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }
    void SetVolume(float volume) override { volume_ = volume; }
    float volume() const override { return volume_; }

    void Play() override {
        if (!clip_)
            return;
        playing_ = true;
        startedAt_ = shared_->clock();
        shared_->played.push_back({clip_->name, startedAt_, loop_, volume_});
        if (shared_->played.size() > kKeptRecords)
            shared_->played.pop_front();
        ++shared_->playCount;
    }
    void Stop() override { playing_ = false; }
    bool IsPlaying() const override {
        if (!playing_)
            return false;
        // playing_ implies a clip, as Play refuses without one and SetClip resets the flag. A
        // 2-second clip started at 10 still plays at 11.9 and has ended at 12, though playing_
        // itself stays true.
        return loop_ || shared_->clock() - startedAt_ < clip_->length;
    }

  private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playing_ = false;
    double startedAt_ = 0;
};

NullAudioBackend::NullAudioBackend(std::function<double()> gameClock)
    : shared_(std::make_shared<Shared>()) {
    shared_->clock = std::move(gameClock);
}

std::vector<std::shared_ptr<const AudioClip>> NullAudioBackend::LoadClips(
    const std::string& folder) {
    const std::vector<std::filesystem::path> files = ListAudioFiles(folder);
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::set<std::string> names;
    for (const auto& path : files) {
        const std::string name = path.stem().string();
        // Two files that differ only in extension share a stem, and the first in the order of
        // ListAudioFiles wins. An unreadable file does not claim its name.
        if (names.count(name) > 0) {
            Log::Line("audio: skipped " + path.filename().string() + ": a clip named \"" + name +
                      "\" is already loaded");
            continue;
        }
        // From the file's ends: a start does not read every byte of every clip.
        const std::optional<double> length = ClipFileLength(path);
        if (!length) {
            Log::Line("audio: skipped " + path.string() + ": not a readable audio file");
            continue;
        }
        names.insert(name);
        clips.push_back(std::make_shared<const AudioClip>(AudioClip{name, *length}));
    }
    return clips;
}

std::unique_ptr<AudioSource> NullAudioBackend::CreateSource() {
    return std::make_unique<Source>(shared_);
}

}  // namespace engine
