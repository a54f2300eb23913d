#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "framework/fw.h"

// Background music on one looping music source (streamed from its file where the back end
// can) and sound effects on a pool of sources that only grows. Clips come from one folder of the
// assets and are played by name. The two mute switches are kept in the preference store and read
// back when the object wakes, before anything can play.
class AudioManager : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static inline engine::Handle<AudioManager> I;
    static constexpr const char* kMusicMutedKey = "musicMuted";
    static constexpr const char* kEffectMutedKey = "effectMuted";

    // Folder under the assets root; the template may change it before the object wakes.
    std::string AudioPath = "Audio";
    std::map<std::string, Clip, std::less<>> _dicAudio;
    std::vector<std::unique_ptr<engine::AudioSource>> effectAudioSources;
    std::unique_ptr<engine::AudioSource> musicAudioSource;

    bool effectMuted() const { return _effectMuted; }
    void setEffectMuted(bool muted);
    bool musicMuted() const { return _musicMuted; }
    void setMusicMuted(bool muted);
    float Volume() const { return _volume; }
    // Kept within [0, 1]; a value that is not a number is refused with a log line.
    void setVolume(float volume);

    // The returned source belongs to the manager and lives as long as it does.
    engine::AudioSource* PlayEffect(std::string_view acName, bool loop = false);
    engine::AudioSource* PlayEffect(const Clip& ac, bool loop = false);
    void PlayMusic(std::string_view acName);
    void PlayMusic(const Clip& ac);
    void StopMusic();
    // Takes the clips whose files have landed in the folder since the object woke (the page
    // fetches the music after the game has started); the ones it has keep their clip. Music
    // asked for by name while its file was missing starts now (or on unmuting), unless
    // other music or a stop came in between.
    void LoadArrivedClips();
    void StopEffect(std::string_view acName);
    void StopAllEffect();

  protected:
    void Awake() override;

  private:
    void AddClips(engine::AudioBackend& backend);
    Clip FindClip(std::string_view name) const;
    void PlayOn(engine::AudioSource& source, const Clip& clip, bool loop) const;

    bool _effectMuted = false;
    bool _musicMuted = false;
    float _volume = 1;
    // The music last asked for by a name that had no clip yet.
    std::string _awaitedMusic;
};

// Fw's accessor lives beside the manager: the framework below does not know it.
inline AudioManager* Fw::Audio() {
    return AudioManager::I.Get();
}
