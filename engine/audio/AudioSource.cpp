/*
 * Plays a component's sounds through the shared Audio service, keeping only voice ids: one for the
 * main clip and a list for one-shots. Volume and mute are stored apart and combined by
 * EffectiveVolume, which each start and each volume change uses. Methods that touch voices ask for
 * the service first and leave voices alone when there is none. OnEnable may start the clip, while
 * OnDisable and OnDestroy both end in Stop, which forgets the ids.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"

namespace engine {

// A copy plays nothing of the original's.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_), mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Passing the flag back unchanged pushes the new volume to the voices already playing.
    SetMute(mute_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Audio* audio = Audio::TryGet();
    if (!audio) return;
    audio->SetVolume(voice_, EffectiveVolume());
    // A one-shot keeps its own scale: volume 0.5 with scale 0.5 gives 0.25.
    for (const OneShot& shot : oneShots_) audio->SetVolume(shot.voice, EffectiveVolume() * shot.scale);
}

void AudioSource::Play() {
    Audio* audio = Audio::TryGet();
    if (!audio || !clip_) return;
    // Must come before voice_ is overwritten, or a looping clip would play on with no id left to
    // stop it.
    audio->Stop(voice_);
    voice_ = audio->Play(clip_, EffectiveVolume(), loop_);
    paused_ = false;
}

void AudioSource::Stop() {
    Audio* audio = Audio::TryGet();
    if (audio) {
        audio->Stop(voice_);
        for (const OneShot& shot : oneShots_) audio->Stop(shot.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    Audio* audio = Audio::TryGet();
    if (!audio) return;
    audio->SetPaused(voice_, true);
    for (const OneShot& shot : oneShots_) audio->SetPaused(shot.voice, true);
    paused_ = true;
}

void AudioSource::UnPause() {
    Audio* audio = Audio::TryGet();
    if (!audio) return;
    audio->SetPaused(voice_, false);
    for (const OneShot& shot : oneShots_) audio->SetPaused(shot.voice, false);
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Audio* audio = Audio::TryGet();
    if (!audio || !clip) return;
    // Finished one-shots are dropped here, so the list does not grow with each shot fired.
    std::erase_if(oneShots_, [audio](const OneShot& shot) { return !audio->IsPlaying(shot.voice); });
    const float scale = std::max(0.0f, volumeScale);
    // Id 0 means nothing started, so there is nothing to track.
    if (const VoiceId voice = audio->Play(clip, EffectiveVolume() * scale, false)) oneShots_.push_back({voice, scale});
}

bool AudioSource::IsPlaying() const {
    Audio* audio = Audio::TryGet();
    if (!audio) return false;
    if (audio->IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [audio](const OneShot& shot) { return audio->IsPlaying(shot.voice); });
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Read(const nlohmann::json& fields, TemplateReader& reader) {
    // A missing or empty path keeps the present clip; the other fields likewise default to their
    // current values.
    if (const std::string path = reader.Get<std::string>(fields, "clip", ""); !path.empty()) {
        clip_ = Resources::Get().Load<AudioClip>(path);
        if (!clip_) reader.Fail("field 'clip': no sound at '" + path + "'");
    }
    loop_ = reader.Get<bool>(fields, "loop", loop_);
    volume_ = std::clamp(reader.Get<float>(fields, "volume", volume_), 0.0f, 1.0f);
    mute_ = reader.Get<bool>(fields, "mute", mute_);
    playOnAwake_ = reader.Get<bool>(fields, "playOnAwake", playOnAwake_);
}

}  // namespace engine
