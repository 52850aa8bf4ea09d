/*
 * Keeps the timing of sounds without a device. Play adds a record, Advance moves its clock, and a
 * record's presence in voices_ is what counts as playing. A sound that does not loop therefore
 * ends only through Advance or Stop.
 */
#include <algorithm>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

class SilentAudioBackend final : public AudioBackend {
public:
    SilentAudioBackend() { voices_.reserve(64); }

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        // Ids start at 1, leaving 0 to say that nothing was started.
        if (!clip) return 0;
        voices_.push_back({nextId_, clip->Length(), 0.0f, volume, loop, false});
        return nextId_++;
    }
    void Stop(VoiceId voice) override {
        std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
    }
    void SetPaused(VoiceId voice, bool paused) override {
        if (Voice* v = Find(voice)) v->paused = paused;
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (Voice* v = Find(voice)) v->volume = volume;
    }
    bool IsPlaying(VoiceId voice) const override { return Find(voice) != nullptr; }
    bool IsPaused(VoiceId voice) const override {
        const Voice* v = Find(voice);
        return v && v->paused;
    }
    void Advance(float seconds) override {
        // Paused voices keep their place. A 1.0 second clip advanced twice by 0.6 reaches 1.2 and
        // is removed; a looping one stays until stopped.
        for (Voice& v : voices_)
            if (!v.paused) v.elapsed += seconds;
        std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.elapsed >= v.length; });
    }
    bool IsSilent() const override { return true; }

private:
    struct Voice {
        VoiceId id;
        float length, elapsed, volume;
        bool loop, paused;
    };
    // The pointer is into the vector, so use it before anything adds or erases voices.
    Voice* Find(VoiceId id) {
        for (Voice& v : voices_)
            if (v.id == id) return &v;
        return nullptr;
    }
    // Casting const away only shares the search above, which changes nothing.
    const Voice* Find(VoiceId id) const { return const_cast<SilentAudioBackend*>(this)->Find(id); }

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace engine
