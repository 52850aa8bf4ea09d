#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Module.h"

namespace engine {

class AudioClip;
class Engine;

// One sound that was started: for the headless report and for tests.
struct SoundRecord {
    std::string clip;
    int frame = 0;        // the frame it started on
    double time = 0.0;    // unscaled seconds since the engine started
    float volume = 1.0f;
    bool loop = false;
    int endFrame = -1;    // the frame it ended or was stopped on; -1 while it plays
    bool stopped = false; // stopped rather than run to its end
};

// The engine's sound service: starts and controls voices on its backend and keeps
// a record of every sound started, whichever backend plays it.
class Audio : public Module {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio() override;
    // The running engine's audio; throws when it has none.
    static Audio& Get();
    static Audio* TryGet();

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    bool IsSilent() const { return backend_->IsSilent(); }

    const std::vector<SoundRecord>& Played() const { return records_; }
    void ClearRecord();
    // The record is bounded so that a long window session cannot grow it without end.
    static constexpr std::size_t kRecordLimit = 100000;

    void PostUpdate() override;
    void Shutdown() override;

private:
    struct Live {
        VoiceId voice;
        std::size_t record;
    };
    void NoteEnd(std::size_t record, bool stopped);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<SoundRecord> records_;
    std::vector<Live> live_;
};

// Adds the audio module: the silent backend when `headless`, else the sound device,
// falling back to silence with one warning when it cannot be opened. Registers the
// AudioClip loader with the resources module, which must be installed first.
Audio& InstallAudio(Engine& engine, bool headless);
// Registers the audio component types for templates.
void RegisterAudioComponents();

}  // namespace engine
