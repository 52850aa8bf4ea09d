#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace TarnGame {

// A registered sound: its name and, once the sound is loaded, the clip. A name
// whose sound could not be loaded still counts as registered and plays nothing.
struct AudioClipSlot {
    std::string name;
    std::shared_ptr<const engine::AudioClip> clip;
    // The resource path of a configured sound not loaded yet; empty once it is.
    std::string pendingPath;
};

// One of the framework's global services, added by start-up: plays sound effects
// (tones) and one looping music track by clip name. Tone requests are collected
// and played together every sixth frame, each tone at most once per window. The
// "sound" and "music" switches live in the preference store.
class AudioManager : public engine::ComponentT<AudioManager> {
public:
    static constexpr std::int32_t MAX_TONE_SAME_TIME = 20;
    static constexpr std::int32_t MAX_TONE_COUNT = 1000;
    static constexpr const char* kSoundKey = "sound";
    static constexpr const char* kMusicKey = "music";
    static constexpr float kMusicVolume = 0.3f;
    static constexpr int kFlushInterval = 6;

    AudioManager();
    // A copy shares no sources and no queue with the original.
    AudioManager(const AudioManager& other);
    ~AudioManager() override;

    static AudioManager* Instance() { return instance; }

    void PlayTone(std::string_view toneName);
    void PlayMusic(std::string_view musicName);
    void RestoreMusic();
    void StopMusic();

    bool MusicStatus() const { return musicStatus; }
    void SetMusicStatus(bool on);
    bool SoundStatus() const { return soundStatus; }
    void SetSoundStatus(bool on);

    // Rebuilds both lists as the configured clips followed by these, and both name maps.
    void RefreshSoundCache(const std::vector<std::shared_ptr<const engine::AudioClip>>& toneList,
                           const std::vector<std::shared_ptr<const engine::AudioClip>>& musicList);

    // The application was suspended (true) or resumed (false).
    void OnApplicationPause(bool paused);
    // The window lost (false) or regained (true) the focus. Either way in the background
    // the game is silent, music paused and no tone played, while the stored switches
    // stay as they are; back in front, the music goes on if its switch is on.
    void OnApplicationFocus(bool focused);
    bool InBackground() const { return suspended || unfocused; }

    const std::string& CurrentMusicName() const { return currentMusicName; }
    const std::string& LastMusicName() const { return lastMusicName; }
    std::int32_t QueuedToneCount() const { return toneQueueIndex; }
    const std::vector<AudioClipSlot>& ToneClips() const { return toneAudioClipList; }
    // The slot a name plays, or nothing when the name is not registered.
    const AudioClipSlot* FindTone(std::string_view name) const;
    const AudioClipSlot* FindMusic(std::string_view name) const;
    const std::vector<AudioClipSlot>& MusicClips() const { return musicAudioClipList; }
    engine::AudioSource* ToneSource() const { return toneAudioSource.Get(); }
    engine::AudioSource* MusicSource() const { return musicAudioSource.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadConfiguredClips();
    static void EnsureLoaded(AudioClipSlot& slot);
    void RebuildNameMaps();
    void FlushTones();
    void FollowFocus();
    void ApplyBackground();

    static inline AudioManager* instance = nullptr;

    std::vector<std::int32_t> toneQueue;
    std::int32_t toneQueueIndex = 0;
    std::vector<std::int32_t> tonePlayFlagArray;
    std::vector<std::int32_t> toneSuppressFlagArray;
    engine::Ref<engine::AudioSource> toneAudioSource;
    engine::Ref<engine::AudioSource> musicAudioSource;
    std::vector<AudioClipSlot> configuredTones;
    std::vector<AudioClipSlot> configuredMusic;
    std::vector<AudioClipSlot> toneAudioClipList;
    std::vector<AudioClipSlot> musicAudioClipList;
    std::map<std::string, std::int32_t, std::less<>> toneAudioClipDictionary;
    std::map<std::string, std::int32_t, std::less<>> musicAudioClipDictionary;
    std::string currentMusicName;
    std::string lastMusicName;
    bool musicStatus = true;
    bool soundStatus = true;
    bool suspended = false;
    bool unfocused = false;
};

}  // namespace TarnGame
