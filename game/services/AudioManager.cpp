/*
 * Plays short tones and background music by clip name. Names map to indexes in the clip lists, so
 * lists and maps have to be rebuilt together. PlayTone only queues an index; Update flushes the
 * queue every kFlushInterval frames, which merges repeated requests. PlayMusic acts at once on a
 * single looping source and remembers the current and previous names for RestoreMusic and for
 * switching music back on. Pause and focus changes meet in ApplyBackground, which pauses or
 * resumes that source.
 */
#include "game/services/AudioManager.h"

#include <exception>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "game/framework/DictionaryExtension.h"
#include "game/framework/TarnGameData.h"

namespace TarnGame {
namespace {

// The name is what follows the last slash: "Audio/Tone/click" gives "click", and a path without a
// slash is its own name.
std::string ClipNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A configured sound by resource path. Without an audio module (or without the
// file) the name stays registered and plays nothing, so requests by name behave
// the same everywhere.
AudioClipSlot SlotFor(const std::string& path) { return AudioClipSlot{ClipNameOf(path), nullptr, path}; }

bool ReadSwitch(const char* key) {
    // The first run stores 1, so both switches start on and the key exists from then on.
    if (!engine::Preferences::HasKey(key)) engine::Preferences::SetInt(key, 1);
    return engine::Preferences::GetInt(key, 1) != 0;
}

void MapNames(const std::vector<AudioClipSlot>& list, std::map<std::string, std::int32_t, std::less<>>& names,
              const char* duplicateWarning) {
    // The values are positions in the list, so entries from an earlier list must not remain.
    names.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Tested before the insertion, because afterwards the name would be found for every clip.
        if (names.contains(list[i].name)) engine::Log::Warning(duplicateWarning + list[i].name);
        DictionaryExtension::AddOrReplace(names, list[i].name, static_cast<std::int32_t>(i));
    }
}

}  // namespace

// The queue has one place per tone allowed in a flush, while the flag arrays are indexed by tone
// number. The tone list must therefore never grow beyond MAX_TONE_COUNT.
AudioManager::AudioManager()
    : toneQueue(MAX_TONE_SAME_TIME, 0), tonePlayFlagArray(MAX_TONE_COUNT, 0), toneSuppressFlagArray(MAX_TONE_COUNT, 0) {}

// A copy starts with an empty queue and cleared flags; its clip lists, name maps and sources are
// set up by its own Awake.
AudioManager::AudioManager(const AudioManager& other)
    : engine::ComponentT<AudioManager>(other), toneQueue(MAX_TONE_SAME_TIME, 0), tonePlayFlagArray(MAX_TONE_COUNT, 0),
      toneSuppressFlagArray(MAX_TONE_COUNT, 0) {}

AudioManager::~AudioManager() {
    if (instance == this) instance = nullptr;
}

void AudioManager::Awake() {
    instance = this;
    soundStatus = ReadSwitch(kSoundKey);
    musicStatus = ReadSwitch(kMusicKey);
    LoadConfiguredClips();
    toneAudioClipList = configuredTones;
    musicAudioClipList = configuredMusic;
    // The maps are built from the working lists, so this has to follow the two assignments above.
    RebuildNameMaps();

    // The sources sit on a child of their own, so that the framework node carries
    // only the global services.
    engine::Node* holder = engine::Node::Create("AudioSources", GetNode());
    engine::AudioSource* tone = holder->AddComponent<engine::AudioSource>();
    // This source only serves PlayOneShot and has nothing to start by itself.
    tone->SetPlayOnAwake(false);
    engine::AudioSource* music = holder->AddComponent<engine::AudioSource>();
    music->SetPlayOnAwake(true);
    music->SetLoop(true);
    music->SetVolume(kMusicVolume);
    toneAudioSource = tone;
    musicAudioSource = music;
}

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Loads a slot's clip at most once. The path is taken out before the attempt, so a missing audio
// module or a failed load leaves the clip null for good instead of trying, and logging, on each
// request.
void AudioManager::EnsureLoaded(AudioClipSlot& slot) {
    if (slot.pendingPath.empty()) return;
    const std::string path = std::exchange(slot.pendingPath, std::string());
    if (!engine::Audio::TryGet()) return;
    try {
        slot.clip = engine::Resources::Get().Load<engine::AudioClip>(path);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("sound ") + path + " cannot be loaded: " + e.what());
    }
}

void AudioManager::LoadConfiguredClips() {
    configuredTones.clear();
    configuredMusic.clear();
    const TarnGameData* data = TarnGameData::Instance();
    if (!data) return;
    for (const std::string& path : data->toneAudioClipList) {
        configuredTones.push_back(SlotFor(path));
        // Tones are loaded up front so that the first request is not delayed by a file read. Music
        // below stays a path until PlayMusic needs it.
        EnsureLoaded(configuredTones.back());
    }
    for (const std::string& path : data->musicAudioClipList) configuredMusic.push_back(SlotFor(path));
    if (static_cast<std::int32_t>(configuredTones.size()) > MAX_TONE_COUNT) {
        engine::Log::Error("more than " + std::to_string(MAX_TONE_COUNT) + " tone clips are configured; the rest are ignored");
        // Anything past the limit would index outside the flag arrays in PlayTone and FlushTones.
        configuredTones.resize(MAX_TONE_COUNT);
    }
}

void AudioManager::RebuildNameMaps() {
    MapNames(toneAudioClipList, toneAudioClipDictionary, "重复添加音效文件:");
    MapNames(musicAudioClipList, musicAudioClipDictionary, "重复添加音乐文件:");
}

void AudioManager::RefreshSoundCache(const std::vector<std::shared_ptr<const engine::AudioClip>>& toneList,
                                     const std::vector<std::shared_ptr<const engine::AudioClip>>& musicList) {
    // Queued indexes would point at other clips once the list changes.
    for (std::int32_t i = 0; i < toneQueueIndex; ++i) tonePlayFlagArray[static_cast<std::size_t>(toneQueue[static_cast<std::size_t>(i)])] = 0;
    toneQueueIndex = 0;

    // Starting again from the configured lists drops the clips of the previous refresh. The music
    // slots copied here still carry their paths, so a song played before goes through EnsureLoaded
    // again.
    toneAudioClipList = configuredTones;
    musicAudioClipList = configuredMusic;
    // Null clips are skipped, and clips beyond MAX_TONE_COUNT are left out without a message,
    // unlike the configured ones.
    for (const auto& clip : toneList)
        if (clip && static_cast<std::int32_t>(toneAudioClipList.size()) < MAX_TONE_COUNT)
            toneAudioClipList.push_back({clip->Name(), clip, {}});
    for (const auto& clip : musicList)
        if (clip) musicAudioClipList.push_back({clip->Name(), clip, {}});
    RebuildNameMaps();
}

// The pointer leads into the list itself and is valid only until RefreshSoundCache replaces the
// contents.
const AudioClipSlot* AudioManager::FindTone(std::string_view name) const {
    const auto found = toneAudioClipDictionary.find(name);
    return found == toneAudioClipDictionary.end() ? nullptr : &toneAudioClipList[static_cast<std::size_t>(found->second)];
}

const AudioClipSlot* AudioManager::FindMusic(std::string_view name) const {
    const auto found = musicAudioClipDictionary.find(name);
    return found == musicAudioClipDictionary.end() ? nullptr : &musicAudioClipList[static_cast<std::size_t>(found->second)];
}

void AudioManager::PlayTone(std::string_view toneName) {
    if (!soundStatus || InBackground() || toneName.empty()) return;
    const auto found = toneAudioClipDictionary.find(toneName);
    if (found == toneAudioClipDictionary.end()) {
        engine::Log::Error("音效不存在: " + std::string(toneName));
        return;
    }
    const auto index = static_cast<std::size_t>(found->second);
    // A tone already waiting is not queued twice: three requests for the same name before a flush
    // are heard once.
    if (tonePlayFlagArray[index] != 0) return;
    // A full window drops the excess: those tones are heard in plenty already.
    if (toneQueueIndex >= MAX_TONE_SAME_TIME) return;
    // The queue and the flag change together; FlushTones relies on every queued index having its
    // flag set and clears it there.
    toneQueue[static_cast<std::size_t>(toneQueueIndex++)] = found->second;
    tonePlayFlagArray[index] = 1;
}

void AudioManager::Update() {
    FollowFocus();
    if (engine::Time::FrameCount() % kFlushInterval == 0) FlushTones();
}

void AudioManager::FlushTones() {
    engine::AudioSource* source = toneAudioSource.Get();
    for (std::int32_t i = 0; i < toneQueueIndex; ++i) {
        const auto index = static_cast<std::size_t>(toneQueue[static_cast<std::size_t>(i)]);
        // Cleared even when the tone is then skipped or has no clip, since otherwise it could
        // never be queued again.
        tonePlayFlagArray[index] = 0;
        // Suppression is used up by one flush: the tone is skipped this time and plays normally
        // when next requested.
        if (toneSuppressFlagArray[index] != 0) {
            toneSuppressFlagArray[index] = 0;
            continue;
        }
        if (source && toneAudioClipList[index].clip) source->PlayOneShot(toneAudioClipList[index].clip);
    }
    toneQueueIndex = 0;
}

void AudioManager::PlayMusic(std::string_view musicName) {
    // Both names are recorded before the switch is checked, so a song requested while music is off
    // is the one that starts when it is turned on.
    lastMusicName = currentMusicName;
    currentMusicName = std::string(musicName);
    if (!musicStatus || musicName.empty()) return;
    const auto found = musicAudioClipDictionary.find(musicName);
    if (found == musicAudioClipDictionary.end()) {
        engine::Log::Error("音乐不存在: " + std::string(musicName));
        return;
    }
    engine::AudioSource* source = musicAudioSource.Get();
    if (!source) return;
    // A reference, not a copy, so that the clip EnsureLoaded stores stays in the list for the next
    // request.
    AudioClipSlot& slot = musicAudioClipList[static_cast<std::size_t>(found->second)];
    EnsureLoaded(slot);
    source->SetClip(slot.clip);
    source->Play();
    // A scene that starts its music while the game is in the background keeps it for later.
    if (InBackground()) source->Pause();
}

// The name is copied because PlayMusic overwrites lastMusicName before it reads its argument.
// After "menu" and then "battle", this plays "menu" and makes "battle" the previous one, so
// repeated calls alternate.
void AudioManager::RestoreMusic() { PlayMusic(std::string(lastMusicName)); }

// currentMusicName is kept, which lets SetMusicStatus start the same song again.
void AudioManager::StopMusic() {
    if (engine::AudioSource* source = musicAudioSource.Get()) source->Stop();
}

void AudioManager::SetMusicStatus(bool on) {
    musicStatus = on;
    engine::Preferences::SetInt(kMusicKey, on ? 1 : 0);
    if (on) {
        // Copied for the same reason as in RestoreMusic: PlayMusic assigns currentMusicName and
        // still uses the view for its lookup.
        PlayMusic(std::string(currentMusicName));
    } else {
        StopMusic();
    }
}

// Affects new requests only; tones already in the queue still go out with the next flush.
void AudioManager::SetSoundStatus(bool on) {
    soundStatus = on;
    engine::Preferences::SetInt(kSoundKey, on ? 1 : 0);
}

// Pause and focus are kept in separate flags, so the end of one does not wipe out the other while
// it still holds.
void AudioManager::OnApplicationPause(bool paused) {
    suspended = paused;
    ApplyBackground();
}

void AudioManager::OnApplicationFocus(bool focused) {
    unfocused = !focused;
    ApplyBackground();
}

void AudioManager::FollowFocus() {
    const auto* input = engine::Engine::Current().GetModule<engine::InputModule>();
    // Acts only in frames where focus changes and passes on the state at that time, so losing and
    // regaining it within one frame ends as focused.
    if (input && (input->FocusLost() || input->FocusGained())) OnApplicationFocus(input->HasFocus());
}

void AudioManager::ApplyBackground() {
    engine::AudioSource* source = musicAudioSource.Get();
    if (!source) return;
    if (InBackground()) {
        source->Pause();
    } else if (musicStatus) {
        source->UnPause();
    }
}

}  // namespace TarnGame
