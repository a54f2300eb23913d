/*
 * Keeps clips by name, plays music on one looping source and effects on a pool of sources that
 * grows when all are busy. Music asked for by name before its clip is known waits in
 * _awaitedMusic, until LoadArrivedClips or unmuting starts it. Mute flags are read in Awake and
 * stored on each change. Without a back end there are no sources, and play requests do nothing
 * audible.
 */
#include "services/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/asset_root.h"
#include "engine/log.h"
#include "engine/world.h"
#include "services/stored_flag.h"

namespace {

constexpr int kInitialEffectSources = 5;

}  // namespace

void AudioManager::Awake() {
    // The instance and the mute flags are set before the back end is checked, so a silent game
    // still has both.
    I = this;
    const engine::Preferences* prefs = world().services().preferences;
    _musicMuted = ReadStoredFlag(prefs, kMusicMutedKey, false);
    _effectMuted = ReadStoredFlag(prefs, kEffectMutedKey, false);
    engine::AudioBackend* backend = world().services().audio;
    if (!backend) {
        engine::Log::Line("AudioManager: no audio back end, the game plays silent");
        return;
    }
    AddClips(*backend);
    musicAudioSource = backend->CreateMusicSource();
    for (int i = 0; i < kInitialEffectSources; ++i) {
        // A source that could not be made is left out: the loops over the pool use its entries
        // without a null check.
        if (auto source = backend->CreateSource())
            effectAudioSources.push_back(std::move(source));
    }
}

AudioManager::Clip AudioManager::FindClip(std::string_view name) const {
    if (name.empty())
        return nullptr;
    const auto it = _dicAudio.find(name);
    return it == _dicAudio.end() ? nullptr : it->second;
}

void AudioManager::PlayOn(engine::AudioSource& source, const Clip& clip, bool loop) const {
    source.SetLoop(loop);
    source.SetClip(clip);
    source.SetVolume(_volume);
    source.Play();
}

engine::AudioSource* AudioManager::PlayEffect(std::string_view acName, bool loop) {
    if (_effectMuted)
        return nullptr;
    const Clip clip = FindClip(acName);
    return clip ? PlayEffect(clip, loop) : nullptr;
}

engine::AudioSource* AudioManager::PlayEffect(const Clip& ac, bool loop) {
    if (_effectMuted || !ac)
        return nullptr;
    // The first idle source is reused. With five sources all playing, a sixth effect adds one,
    // which stays in the pool. A returned pointer may therefore play a different effect later,
    // once its own has ended.
    for (const auto& source : effectAudioSources) {
        if (!source->IsPlaying()) {
            PlayOn(*source, ac, loop);
            return source.get();
        }
    }
    engine::AudioBackend* backend = world().services().audio;
    auto added = backend ? backend->CreateSource() : nullptr;
    if (!added)
        return nullptr;
    PlayOn(*added, ac, loop);
    effectAudioSources.push_back(std::move(added));
    return effectAudioSources.back().get();
}

void AudioManager::PlayMusic(std::string_view acName) {
    if (_musicMuted)
        return;
    if (const Clip clip = FindClip(acName)) {
        PlayMusic(clip);
    } else {
        // An unknown name replaces any earlier awaited one, and the current music plays on
        // meanwhile.
        _awaitedMusic = acName;
    }
}

void AudioManager::PlayMusic(const Clip& ac) {
    // Muted music takes no new clip either, so unmuting resumes the one set before.
    if (_musicMuted || !ac || !musicAudioSource)
        return;
    _awaitedMusic.clear();
    PlayOn(*musicAudioSource, ac, true);
}

void AudioManager::StopMusic() {
    // Forgetting the awaited name keeps a clip that arrives later from starting music after this
    // stop.
    _awaitedMusic.clear();
    if (musicAudioSource)
        musicAudioSource->Stop();
}

// The clips of the audio folder not known yet; those known keep their clip objects.
void AudioManager::AddClips(engine::AudioBackend& backend) {
    for (const Clip& clip : backend.LoadClips(engine::AssetPath(AudioPath))) {
        if (clip)
            _dicAudio.emplace(clip->name, clip);
    }
}

void AudioManager::LoadArrivedClips() {
    engine::AudioBackend* backend = world().services().audio;
    if (!backend)
        return;
    AddClips(*backend);
    if (!_awaitedMusic.empty() && !_musicMuted)
        PlayMusic(std::string(_awaitedMusic));
}

void AudioManager::StopEffect(std::string_view acName) {
    const Clip clip = FindClip(acName);
    if (!clip)
        return;
    for (const auto& source : effectAudioSources) {
        // Compares clip objects, not names; this works because AddClips never replaces a known
        // clip.
        if (source->IsPlaying() && source->clip() == clip)
            source->Stop();
    }
}

void AudioManager::StopAllEffect() {
    for (const auto& source : effectAudioSources)
        source->Stop();
}

void AudioManager::setMusicMuted(bool muted) {
    _musicMuted = muted;
    WriteStoredFlag(world().services().preferences, kMusicMutedKey, muted);
    if (!musicAudioSource)
        return;
    if (muted) {
        musicAudioSource->Stop();
    } else if (musicAudioSource->clip()) {
        musicAudioSource->Play();
    } else if (!_awaitedMusic.empty()) {
        PlayMusic(std::string(_awaitedMusic));
    }
}

void AudioManager::setEffectMuted(bool muted) {
    _effectMuted = muted;
    WriteStoredFlag(world().services().preferences, kEffectMutedKey, muted);
    // Stopped effects do not return on unmuting, unlike the music.
    if (muted)
        StopAllEffect();
}

void AudioManager::setVolume(float volume) {
    // clamp would let NaN through, as its comparisons are all false. Other values are limited: 1.5
    // becomes 1 and -0.2 becomes 0.
    if (std::isnan(volume)) {
        engine::Log::Line("AudioManager: volume that is not a number ignored");
        return;
    }
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (musicAudioSource)
        musicAudioSource->SetVolume(_volume);
    for (const auto& source : effectAudioSources)
        source->SetVolume(_volume);
}
