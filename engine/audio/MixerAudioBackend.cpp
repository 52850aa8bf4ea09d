/*
 * Plays clips on a real device through SDL_mixer, mapping voice ids to mixer channels. Open starts
 * the audio subsystem and the device; Play then prepares the clip's chunk, finds or adds a free
 * channel and records the new id in channels_. Later calls search that table through ChannelOf, so
 * an id whose channel has finished or been reused is ignored. Close undoes what Open achieved, and
 * the factory returns null when Open fails.
 */
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// The sound libraries under SDL (ALSA above all) print their own complaints on
// stderr while a device is looked for; the game says what matters in one warning,
// from SDL's error text. Output is held back only for the time of the search.
class QuietStderr {
public:
    QuietStderr() {
        // Flushed first so text already buffered still reaches the real stderr.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved, since the destructor could not restore
        // it otherwise.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        // Still redirected here, so whatever was buffered during the search goes to /dev/null too.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

class MixerAudioBackend final : public AudioBackend {
public:
    // Each flag is set right after its step succeeds. A failure in the second step therefore
    // leaves subsystem_ set, and Close, run by the destructor, shuts down just that part.
    bool Open(std::string* error) {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = SDL_GetError();
            return false;
        }
        subsystem_ = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            *error = Mix_GetError();
            return false;
        }
        opened_ = true;
        Mix_Init(MIX_INIT_OGG);
        // Sized by what the mixer really allocated, which may differ from the request; 0 marks a
        // channel without a voice.
        channels_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
        return true;
    }
    ~MixerAudioBackend() override { Close(); }

    // Clearing the flags makes a second call harmless, as happens when the destructor follows an
    // explicit Close.
    void Close() override {
        if (opened_) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
            Mix_Quit();
            opened_ = false;
        }
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        if (!clip || !opened_) return 0;
        Mix_Chunk* chunk = ChunkOf(*clip);
        const int channel = FreeChannel();
        if (!chunk || channel < 0) return 0;
        // Set before playback starts, as the channel may still have the volume of the sound it
        // played last.
        Mix_Volume(channel, ToMixVolume(volume));
        // The mixer's count is of extra repeats: -1 loops without end, 0 plays once.
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Warning(std::string("cannot play ") + clip->Name() + ": " + Mix_GetError());
            return 0;
        }
        // Replaces the id of the finished sound, so a holder of that old id cannot stop or alter
        // the new one.
        channels_[static_cast<std::size_t>(channel)] = nextId_;
        return nextId_++;
    }
    void Stop(VoiceId voice) override {
        if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    }
    void SetPaused(VoiceId voice, bool paused) override {
        if (const int ch = ChannelOf(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }
    bool IsPlaying(VoiceId voice) const override { return ChannelOf(voice) >= 0; }
    bool IsPaused(VoiceId voice) const override {
        const int ch = ChannelOf(voice);
        return ch >= 0 && Mix_Paused(ch);
    }
    bool IsSilent() const override { return false; }

private:
    // Adding 0.5 rounds to the nearest step of the mixer's 0 to 128 range: 0.7 gives 89.6, then
    // 90.1, and is cut to 90.
    static int ToMixVolume(float volume) {
        return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
    }

    // The channel still playing this voice, or -1.
    int ChannelOf(VoiceId voice) const {
        // Without this test, voice 0 would match an unused channel's entry.
        if (voice == 0 || !opened_) return -1;
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i] == voice) return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
        return -1;
    }

    // Channels are added as overlapping sounds need them.
    int FreeChannel() {
        // The mixer reports a paused channel as playing, so a paused voice keeps its channel.
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
        const int count = static_cast<int>(channels_.size());
        if (count >= kMaxChannels) return -1;
        // Doubles up to the limit. With 16 busy channels the table grows to 32 and channel 16, the
        // first new one, is returned; if the mixer adds none, the result is -1.
        channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(count * 2, kMaxChannels))), 0);
        return count < static_cast<int>(channels_.size()) ? count : -1;
    }

    // Prepares a clip on its first play and stores the chunk on the clip for reuse. Clips with a
    // file path are decoded by the mixer; the others are converted from their samples.
    Mix_Chunk* ChunkOf(const AudioClip& clip) {
        if (clip.DeviceChunk()) return clip.DeviceChunk();
        Mix_Chunk* chunk = clip.EncodedFile().empty() ? Convert(clip) : Mix_LoadWAV(clip.EncodedFile().string().c_str());
        if (!chunk) Log::Warning("cannot prepare sound " + clip.Name() + ": " + Mix_GetError());
        clip.SetDeviceChunk(chunk);
        return chunk;
    }

    // The clip's mono samples in the device's format, owned by the chunk.
    static Mix_Chunk* Convert(const AudioClip& clip) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&rate, &format, &channels) || clip.Samples().empty()) return nullptr;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.SampleRate(), format, static_cast<Uint8>(channels), rate) < 0) return nullptr;
        const int bytes = static_cast<int>(clip.Samples().size() * sizeof(std::int16_t));
        // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
        // samples are 2000 bytes, times len_mult.
        auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult)));
        auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
        if (!buffer || !chunk) {
            // SDL_free accepts null, so this covers either allocation failing.
            SDL_free(buffer);
            SDL_free(chunk);
            return nullptr;
        }
        std::memcpy(buffer, clip.Samples().data(), static_cast<std::size_t>(bytes));
        cvt.buf = buffer;
        cvt.len = bytes;
        if (cvt.needed) SDL_ConvertAudio(&cvt);
        // Marks the samples as owned by the chunk, so Mix_FreeChunk frees both; that is why they
        // come from SDL_malloc.
        chunk->allocated = 1;
        chunk->abuf = buffer;
        // len_cvt is meaningful only after a conversion; otherwise the input length stands.
        chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes);
        chunk->volume = MIX_MAX_VOLUME;
        return chunk;
    }

    std::vector<VoiceId> channels_;
    VoiceId nextId_ = 1;
    bool opened_ = false;
    bool subsystem_ = false;
};

}  // namespace

// On failure the half-opened backend is destroyed on return, closing what it had opened; the
// reason is copied out only if the caller passed a string.
std::unique_ptr<AudioBackend> MakeMixerAudioBackend(std::string* error) {
    auto backend = std::make_unique<MixerAudioBackend>();
    std::string reason;
    if (!backend->Open(&reason)) {
        if (error) *error = reason;
        return nullptr;
    }
    return backend;
}

}  // namespace engine
