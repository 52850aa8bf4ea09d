#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// One sound being played; 0 is none.
using VoiceId = std::uint64_t;

// Where sounds go: the sound device or nowhere. A voice plays a clip once or in a
// loop until it ends or is stopped; paused voices still count as playing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Called once a frame with the real time that passed.
    virtual void Advance(float) {}
    virtual bool IsSilent() const = 0;
    virtual void Close() {}
};

// Plays nothing but keeps each voice's clock, so sources see sounds start and end
// as they would on a device. Used headless and when no device opens.
std::unique_ptr<AudioBackend> MakeSilentAudioBackend();
// The sound device through SDL2_mixer; nothing when it cannot be opened (the
// reason is in `error`).
std::unique_ptr<AudioBackend> MakeMixerAudioBackend(std::string* error);

}  // namespace engine
