#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/audio_files.h"
#include "engine/log.h"
#include "platform/headless/null_audio.h"

namespace engine {
namespace {

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

// A clip with its decoded samples.
struct MixerClip : AudioClip {
    ChunkPtr chunk;
};

}  // namespace

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

struct SdlAudioBackend::Mixer {
    bool open = false;
    int frequency = 0;
    int bytesPerFrame = 0;
    int channelCount = 0;
    std::vector<int> freeChannels;
    // Clips made here, by address, so a source can find the samples of the clip it gets.
    std::map<const AudioClip*, std::shared_ptr<MixerClip>> clips;

    int TakeChannel() {
        if (!freeChannels.empty()) {
            const int c = freeChannels.back();
            freeChannels.pop_back();
            return c;
        }
        channelCount = Mix_AllocateChannels(channelCount + 1);
        return channelCount - 1;
    }
    Mix_Chunk* ChunkOf(const AudioClip* clip) const {
        const auto it = clips.find(clip);
        return it == clips.end() ? nullptr : it->second->chunk.get();
    }
    ~Mixer() {
        if (!open)
            return;
        Mix_HaltChannel(-1);
        clips.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {

class SilentSource : public AudioSource {
  public:
    void SetClip(std::shared_ptr<const AudioClip> clip) override { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& clip() const override { return clip_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }
    void SetVolume(float volume) override { volume_ = volume; }
    float volume() const override { return volume_; }
    void Play() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }

  private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
};

class ChannelSource : public AudioSource {
  public:
    explicit ChannelSource(std::shared_ptr<SdlAudioBackend::Mixer> mixer)
        : mixer_(std::move(mixer)), channel_(mixer_->TakeChannel()) {}
    ~ChannelSource() override {
        Mix_HaltChannel(channel_);
        mixer_->freeChannels.push_back(channel_);
    }
    ChannelSource(const ChannelSource&) = delete;
    ChannelSource& operator=(const ChannelSource&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip) override {
        Mix_HaltChannel(channel_);
        clip_ = std::move(clip);
    }
    const std::shared_ptr<const AudioClip>& clip() const override { return clip_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }
    void SetVolume(float volume) override {
        volume_ = volume;
        Mix_Volume(channel_, MixerVolume(volume));
    }
    float volume() const override { return volume_; }
    void Play() override {
        Mix_Chunk* chunk = mixer_->ChunkOf(clip_.get());
        if (!chunk)
            return;
        Mix_Volume(channel_, MixerVolume(volume_));
        if (Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0) < 0)
            Log::Line(std::string("cannot play ") + clip_->name + ": " + Mix_GetError());
    }
    void Stop() override { Mix_HaltChannel(channel_); }
    bool IsPlaying() const override { return Mix_Playing(channel_) != 0; }

  private:
    std::shared_ptr<SdlAudioBackend::Mixer> mixer_;
    int channel_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
};

}  // namespace

SdlAudioBackend::SdlAudioBackend() : mixer_(std::make_shared<Mixer>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Line(std::string("no sound: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Line(std::string("no sound device, running silently: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_->open = true;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&mixer_->frequency, &format, &channels);
    mixer_->bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    mixer_->channelCount = Mix_AllocateChannels(0);
    // Sources get their channels one by one; the mixer's default ones start unused.
    for (int c = mixer_->channelCount - 1; c >= 0; --c)
        mixer_->freeChannels.push_back(c);
}

SdlAudioBackend::~SdlAudioBackend() = default;

bool SdlAudioBackend::audible() const {
    return mixer_->open;
}

int SdlAudioBackend::channels() const {
    return mixer_->channelCount;
}

std::vector<std::shared_ptr<const AudioClip>> SdlAudioBackend::LoadClips(
    const std::string& folder) {
    if (!mixer_->open) {
        // Names and lengths still matter to the game when it is silent.
        return NullAudioBackend([] { return 0.0; }).LoadClips(folder);
    }
    const std::vector<std::filesystem::path> files = ListAudioFiles(folder);
    std::vector<std::shared_ptr<const AudioClip>> out;
    std::set<std::string> taken;
    for (const auto& path : files) {
        const std::string name = path.stem().string();
        if (taken.contains(name)) {
            Log::Line("skipped audio file " + path.string() + ": the name " + name + " is taken");
            continue;
        }
        ChunkPtr chunk{Mix_LoadWAV(path.string().c_str())};
        if (!chunk) {
            Log::Line("skipped audio file " + path.string() + ": " + Mix_GetError());
            continue;
        }
        auto clip = std::make_shared<MixerClip>();
        clip->name = name;
        clip->length =
            mixer_->bytesPerFrame > 0 && mixer_->frequency > 0
                ? static_cast<double>(chunk->alen) / mixer_->bytesPerFrame / mixer_->frequency
                : 0.0;
        clip->chunk = std::move(chunk);
        taken.insert(name);
        mixer_->clips[clip.get()] = clip;
        out.push_back(clip);
    }
    return out;
}

std::unique_ptr<AudioSource> SdlAudioBackend::CreateSource() {
    if (!mixer_->open)
        return std::make_unique<SilentSource>();
    return std::make_unique<ChannelSource>(mixer_);
}

}  // namespace engine
