/*
 * Starts and controls voices on one audio backend and logs each sound that starts while the log
 * has room. Play hands the clip to the backend, appends a record and, if a voice came back, links
 * the voice to that record's index in live_. Stop and the per-frame PostUpdate later close the
 * record and drop the link. The loader turns recipes and sound files into clips, reusing earlier
 * synthesis from the derived cache. InstallAudio picks the backend and registers that loader
 * before adding the module.
 */
#include "engine/audio/Audio.h"

#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFile.h"
#include "engine/audio/AudioRecipe.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/DerivedCache.h"
#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) { live_.reserve(64); }

Audio::~Audio() { Shutdown(); }

Audio& Audio::Get() {
    Audio* audio = TryGet();
    if (!audio) throw std::logic_error("the engine has no audio module");
    return *audio;
}

// Null covers two cases: no engine is current, or the current one has no audio module.
Audio* Audio::TryGet() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetModule<Audio>() : nullptr;
}

VoiceId Audio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    const VoiceId voice = backend_->Play(clip, volume, loop);
    // Past the limit a sound still plays and returns its voice, but it gets neither a record nor a
    // live_ entry. When the backend returns 0, the record is closed at once, so its start and end
    // frames match and stopped stays false.
    if (records_.size() < kRecordLimit) {
        Engine* engine = Engine::TryCurrent();
        SoundRecord record;
        record.clip = clip->Name();
        record.frame = engine ? engine->FrameCount() : 0;
        record.time = engine ? engine->Timing().UnscaledTime() : 0.0;
        record.volume = volume;
        record.loop = loop;
        records_.push_back(std::move(record));
        if (voice) live_.push_back({voice, records_.size() - 1});
        else NoteEnd(records_.size() - 1, false);
    }
    return voice;
}

void Audio::Stop(VoiceId voice) {
    if (!voice) return;
    backend_->Stop(voice);
    // The entry goes as its record is closed, so PostUpdate cannot later mark the same sound as
    // having run to its end.
    std::erase_if(live_, [&](const Live& live) {
        if (live.voice != voice) return false;
        NoteEnd(live.record, true);
        return true;
    });
}

void Audio::SetPaused(VoiceId voice, bool paused) { backend_->SetPaused(voice, paused); }
void Audio::SetVolume(VoiceId voice, float volume) { backend_->SetVolume(voice, volume); }
bool Audio::IsPlaying(VoiceId voice) const { return voice && backend_->IsPlaying(voice); }
bool Audio::IsPaused(VoiceId voice) const { return voice && backend_->IsPaused(voice); }

// Both lists must be emptied together, because live_ holds indices into records_. Voices already
// sounding play on, but their end is no longer noted.
void Audio::ClearRecord() {
    records_.clear();
    live_.clear();
}

void Audio::NoteEnd(std::size_t record, bool stopped) {
    Engine* engine = Engine::TryCurrent();
    records_[record].endFrame = engine ? engine->FrameCount() : 0;
    records_[record].stopped = stopped;
}

void Audio::PostUpdate() {
    // Sound runs on real time: a paused game does not freeze what is already playing.
    if (Engine* engine = Engine::TryCurrent()) backend_->Advance(engine->Timing().UnscaledDeltaTime());
    // Polling comes after Advance, so a voice whose clock runs out in this step is closed on this
    // frame. Paused voices count as playing and keep their entry.
    std::erase_if(live_, [&](const Live& live) {
        if (backend_->IsPlaying(live.voice)) return false;
        NoteEnd(live.record, false);
        return true;
    });
}

// The destructor calls this too, so a backend's Close must tolerate being called twice.
void Audio::Shutdown() {
    if (backend_) backend_->Close();
}

namespace {

std::string ClipName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A recipe's samples from the cache when it was synthesised before, else made and kept.
SynthesizedSound SynthesizeOrRecall(const nlohmann::json& recipe, const std::string& file) {
    DerivedCache& cache = DerivedCache::Shared();
    // The key is built from the parsed recipe, so whitespace in the file makes no difference.
    const DerivedCache::Key key = DerivedCache::KeyOf("sound", recipe.dump());
    SynthesizedSound sound;
    // A payload is the sample rate followed by raw 16-bit samples in host byte order. One too
    // short for the rate, or with an odd byte left over, is ignored and the sound is synthesised
    // again, as it is for a rate of zero or less.
    if (std::optional<std::string> cached = cache.Get(key);
        cached && cached->size() >= sizeof(sound.sampleRate) && (cached->size() - sizeof(sound.sampleRate)) % 2 == 0) {
        std::memcpy(&sound.sampleRate, cached->data(), sizeof(sound.sampleRate));
        sound.samples.resize((cached->size() - sizeof(sound.sampleRate)) / 2);
        std::memcpy(sound.samples.data(), cached->data() + sizeof(sound.sampleRate), sound.samples.size() * 2);
        if (sound.sampleRate > 0) return sound;
    }
    sound = SynthesizeRecipe(recipe, file);
    std::string payload(reinterpret_cast<const char*>(&sound.sampleRate), sizeof(sound.sampleRate));
    payload.append(reinterpret_cast<const char*>(sound.samples.data()), sound.samples.size() * 2);
    cache.Put(key, payload);
    return sound;
}

std::shared_ptr<Asset> LoadClip(Resources& resources, const std::string& path) {
    const std::filesystem::path file = resources.FindFile(path, {".json", ".wav", ".ogg"});
    if (file.empty()) return nullptr;
    if (file.extension() != ".json") return LoadAudioFile(file, ClipName(path));
    SynthesizedSound sound = SynthesizeOrRecall(Resources::ReadJsonFile(file), file.string());
    return std::make_shared<AudioClip>(ClipName(path), std::move(sound.samples), sound.sampleRate);
}

}  // namespace

Audio& InstallAudio(Engine& engine, bool headless) {
    std::unique_ptr<AudioBackend> backend;
    if (!headless) {
        std::string error;
        backend = MakeMixerAudioBackend(&error);
        if (!backend) Log::Warning("no sound device (" + error + "); sounds are silent");
    }
    // Reached with no backend either when headless or when the device failed to open.
    if (!backend) backend = MakeSilentAudioBackend();
    if (Resources* resources = engine.GetModule<Resources>()) resources->RegisterLoader<AudioClip>(LoadClip);
    else Log::Warning("audio installed without resources: clips cannot be loaded by path");
    return engine.AddModule(std::make_unique<Audio>(std::move(backend)));
}

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace engine
