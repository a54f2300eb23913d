#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/audio_files.h"
#include "engine/log.h"
#include "platform/headless/null_audio.h"

namespace engine {
namespace {

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

struct MusicFree {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

// Clips at most this long are decoded ahead, off the main thread; longer ones (music) are
// streamed, or decoded the first time something plays them as an effect.
constexpr double kLongestPrefetched = 10;
#ifndef __EMSCRIPTEN__
constexpr std::chrono::milliseconds kPrefetchDelay{500};
#endif

// A clip and its file; its samples are decoded once, by whoever needs them first.
class MixerClip : public AudioClip {
  public:
    explicit MixerClip(std::string file) : path(std::move(file)) {}

    const std::string path;

    Mix_Chunk* Samples() const {
        std::call_once(decoded_, [this] {
            chunk_.reset(Mix_LoadWAV(path.c_str()));
            if (!chunk_)
                error_ = Mix_GetError();
            ready_ = true;
        });
        return chunk_.get();
    }
    bool decoded() const { return ready_ && chunk_; }
    // One log line per clip that will not play, not one per press.
    void ReportUnplayable(const std::string& why) const {
        if (!reported_)
            Log::Line("cannot play " + name + ": " + why);
        reported_ = true;
    }
    const std::string& error() const { return error_; }

  private:
    mutable std::once_flag decoded_;
    mutable ChunkPtr chunk_;
    mutable std::string error_;
    mutable std::atomic<bool> ready_ = false;
    mutable bool reported_ = false;
};

#ifndef __EMSCRIPTEN__
// ALSA writes its own complaints to standard error, a dozen lines when a machine has no sound
// card, before SDL tells us the same in one. Ours says it: ALSA's first line goes to the log
// for whoever looks deeper, the rest nowhere.
std::atomic<bool> alsaSpoke = false;

void AlsaComplaint(const char* file, int line, const char* function, int err, const char* fmt,
                   ...) {
    if (alsaSpoke.exchange(true))
        return;
    char text[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Line(std::string("ALSA (later ALSA messages not shown): ") + (function ? function : "") +
              ": " + text + (err != 0 ? std::string(" (") + std::strerror(-err) + ")" : "") + " [" +
              (file ? file : "") + ":" + std::to_string(line) + "]");
}

// SDL loads ALSA's library when its ALSA driver starts; the handler is set in that library,
// never by loading it ourselves: other drivers (PulseAudio, dummy) leave it alone.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa)
        return;
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(AlsaComplaint);
    // Our reference only: SDL's keeps the library loaded while its driver uses it.
    ::dlclose(alsa);
}
#else
void QuietAlsa() {}
#endif

}  // namespace

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

struct SdlAudioBackend::Mixer {
    bool open = false;
    int channelCount = 0;
    std::vector<int> freeChannels;
    // Clips made here, by address, so a source can find the file of the clip it gets.
    std::map<const AudioClip*, std::shared_ptr<MixerClip>> clips;
    // The music source whose track SDL_mixer's one music stream plays, if any.
    const AudioSource* musicOwner = nullptr;
#ifdef __EMSCRIPTEN__
    // The page has one thread (and its libc++ 13 no std::jthread): nothing decodes ahead,
    // a clip decodes on its first play.
    struct NoPrefetch {
        bool joinable() const { return false; }
        void join() {}
        void request_stop() {}
    } prefetch;
#else
    std::jthread prefetch;
#endif

    int TakeChannel() {
        if (!freeChannels.empty()) {
            const int c = freeChannels.back();
            freeChannels.pop_back();
            return c;
        }
        channelCount = Mix_AllocateChannels(channelCount + 1);
        return channelCount - 1;
    }
    const MixerClip* Find(const AudioClip* clip) const {
        const auto it = clips.find(clip);
        return it == clips.end() ? nullptr : it->second.get();
    }
#ifdef __EMSCRIPTEN__
    void Prefetch(std::vector<std::shared_ptr<MixerClip>>) {}
#else
    // Decodes the short clips one after another on a thread of their own, so that the first
    // play of an effect finds its samples ready. It starts a little later: on a machine with
    // few cores it would slow the start down, and nothing plays that early.
    void Prefetch(std::vector<std::shared_ptr<MixerClip>> shortClips) {
        prefetch = std::jthread([shortClips = std::move(shortClips)](const std::stop_token& stop) {
            std::mutex lock;
            std::unique_lock held(lock);
            std::condition_variable_any().wait_for(held, stop, kPrefetchDelay,
                                                   [] { return false; });
            for (const auto& clip : shortClips) {
                if (stop.stop_requested())
                    return;
                clip->Samples();
            }
        });
    }
#endif
    ~Mixer() {
        if (prefetch.joinable()) {
            prefetch.request_stop();
            prefetch.join();
        }
        if (!open)
            return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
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
        const MixerClip* clip = mixer_->Find(clip_.get());
        if (!clip)
            return;
        Mix_Chunk* chunk = clip->Samples();
        if (!chunk) {
            clip->ReportUnplayable(clip->error());
            return;
        }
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

// Music through SDL_mixer's music stream: the track is decoded from its file as it plays,
// never held whole. There is one such stream: the music source that played last has it.
class MusicSource : public AudioSource {
  public:
    explicit MusicSource(std::shared_ptr<SdlAudioBackend::Mixer> mixer)
        : mixer_(std::move(mixer)) {}
    ~MusicSource() override {
        Stop();
        if (mixer_->musicOwner == this)
            mixer_->musicOwner = nullptr;
    }
    MusicSource(const MusicSource&) = delete;
    MusicSource& operator=(const MusicSource&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip) override {
        Stop();
        clip_ = std::move(clip);
        music_.reset();
    }
    const std::shared_ptr<const AudioClip>& clip() const override { return clip_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool loop() const override { return loop_; }
    void SetVolume(float volume) override {
        volume_ = volume;
        if (Owns())
            Mix_VolumeMusic(MixerVolume(volume));
    }
    float volume() const override { return volume_; }
    void Play() override {
        const MixerClip* clip = mixer_->Find(clip_.get());
        if (!clip)
            return;
        if (!music_)
            music_.reset(Mix_LoadMUS(clip->path.c_str()));
        if (!music_) {
            clip->ReportUnplayable(Mix_GetError());
            return;
        }
        Mix_VolumeMusic(MixerVolume(volume_));
        if (Mix_PlayMusic(music_.get(), loop_ ? -1 : 0) < 0) {
            Log::Line(std::string("cannot play ") + clip_->name + ": " + Mix_GetError());
            return;
        }
        mixer_->musicOwner = this;
    }
    void Stop() override {
        if (Owns())
            Mix_HaltMusic();
    }
    bool IsPlaying() const override { return Owns() && Mix_PlayingMusic() != 0; }

  private:
    bool Owns() const { return mixer_->musicOwner == this; }

    std::shared_ptr<SdlAudioBackend::Mixer> mixer_;
    std::shared_ptr<const AudioClip> clip_;
    MusicPtr music_;
    bool loop_ = false;
    float volume_ = 1;
};

}  // namespace

SdlAudioBackend::SdlAudioBackend() : mixer_(std::make_shared<Mixer>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    QuietAlsa();
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no sound device, running silently: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_->open = true;
    mixer_->channelCount = Mix_AllocateChannels(0);
    // Sources get their channels one by one; the mixer's default ones start unused.
    for (int c = mixer_->channelCount - 1; c >= 0; --c)
        mixer_->freeChannels.push_back(c);
}

SdlAudioBackend::~SdlAudioBackend() = default;

bool SdlAudioBackend::audible() const {
    return mixer_->open;
}

void SdlAudioBackend::Hold(bool hold) {
    if (!mixer_->open)
        return;
    if (hold) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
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
    std::vector<std::shared_ptr<MixerClip>> shortClips;
    std::set<std::string> taken;
    for (const auto& path : files) {
        const std::string name = path.stem().string();
        if (taken.contains(name)) {
            Log::Line("skipped audio file " + path.string() + ": the name " + name + " is taken");
            continue;
        }
        // Names and lengths now; samples when they are needed.
        const std::optional<double> length = ClipFileLength(path);
        if (!length) {
            Log::Line("skipped audio file " + path.string() + ": not a readable audio file");
            continue;
        }
        auto clip = std::make_shared<MixerClip>(path.string());
        clip->name = name;
        clip->length = *length;
        taken.insert(name);
        mixer_->clips[clip.get()] = clip;
        if (*length <= kLongestPrefetched)
            shortClips.push_back(clip);
        out.push_back(clip);
    }
    if (mixer_->prefetch.joinable())
        mixer_->prefetch.join();
    mixer_->Prefetch(std::move(shortClips));
    return out;
}

std::unique_ptr<AudioSource> SdlAudioBackend::CreateSource() {
    if (!mixer_->open)
        return std::make_unique<SilentSource>();
    return std::make_unique<ChannelSource>(mixer_);
}

std::unique_ptr<AudioSource> SdlAudioBackend::CreateMusicSource() {
    if (!mixer_->open)
        return std::make_unique<SilentSource>();
    return std::make_unique<MusicSource>(mixer_);
}

std::size_t SdlAudioBackend::decodedClips() const {
    return static_cast<std::size_t>(
        std::count_if(mixer_->clips.begin(), mixer_->clips.end(),
                      [](const auto& entry) { return entry.second->decoded(); }));
}

void SdlAudioBackend::WaitForPrefetch() {
    if (mixer_->prefetch.joinable())
        mixer_->prefetch.join();
}

}  // namespace engine
