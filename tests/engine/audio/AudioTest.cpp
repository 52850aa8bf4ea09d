/*
 * Covers sound from its source to its playback: recipes rendered to samples, sound files, sources
 * on nodes and the choice of output device. Most tests use the silent backend, which keeps a
 * record of each sound played and ends it by counting frames of 1/45 s, so that start and end
 * frames can be checked exactly. The last test opens a real mixer through SDL and then makes that
 * fail by changing SDL_AUDIODRIVER, which it puts back at the end.
 */
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/FixtureConfig.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFile.h"
#include "engine/audio/AudioRecipe.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

EngineConfig AudioFixtures() { return FixtureConfig("audio"); }

// The loudest sample in [from, to), with the end cut to the data; an empty range gives 0. Samples
// are widened to int first, because the magnitude of -32768 does not fit in 16 bits.
int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallResources(engine);
        // True asks for the silent backend; the device test at the end passes false.
        InstallAudio(engine, true);
        RegisterAudioComponents();
    }
    std::shared_ptr<AudioClip> Clip(const char* path) { return Resources::Get().Load<AudioClip>(path); }
    // The sound started last, whether or not it still plays. At least one must have been played,
    // as back() needs an element.
    const SoundRecord& Last() { return Audio::Get().Played().back(); }

    Engine engine{AudioFixtures()};
};

}  // namespace

TEST_F(AudioTest, RecipesRenderTheirLengthAndFadeToSilence) {
    struct Case {
        const char* path;
        double seconds;  // the notes and their release, the echo's repeats, or the fixed length
        bool fades;      // a looping track rather wraps its tail onto its start
    };
    // The click lasts 0.05 s. The fanfare has six notes of 0.25 s, a release of 0.1 s and four
    // echo repeats of 0.12 s, 2.08 s in all.
    const Case cases[] = {
        {"Audio/Click", 0.03 + 0.02, true}, {"Audio/Fanfare", 6 * 0.25 + 0.1 + 4 * 0.12, true}, {"Audio/Loop", 2.0, false}};
    for (const Case& c : cases) {
        auto clip = Clip(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        // A length is a whole number of samples, so it may be off by about one of them.
        EXPECT_NEAR(clip->Length(), c.seconds, 1.5 / clip->SampleRate()) << c.path;
        const auto& s = clip->Samples();
        EXPECT_GT(Peak(s, 0, s.size()), 3000) << c.path << " is audible";
        // The last 2 ms are where a sound cut off too early would still be loud.
        const std::size_t tail = static_cast<std::size_t>(clip->SampleRate() * 0.002);
        if (c.fades) {
            EXPECT_LT(Peak(s, s.size() - tail, s.size()), 1200) << c.path << " ends released, without a click";
        }
    }
    EXPECT_EQ(Clip("Audio/Click")->Name(), "Click");
    // This compares the shared pointers, so it holds only if both loads give the same object.
    EXPECT_EQ(Clip("Audio/Click"), Clip("Audio/Click")) << "clips are cached";
}

TEST(AudioRecipe, NoteNamesAndSlides) {
    EXPECT_DOUBLE_EQ(NoteFrequency("A4"), 440.0);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) is 261.626.
    EXPECT_NEAR(NoteFrequency("C4"), 261.626, 1e-3);
    EXPECT_NEAR(NoteFrequency("C#5"), NoteFrequency("Db5"), 1e-9);
    // A negative frequency marks a name that is no note: an unknown letter, a missing octave, one
    // digit too many, an empty name or a small letter.
    for (const char* bad : {"H4", "A", "A44", "", "a4"}) EXPECT_LT(NoteFrequency(bad), 0.0) << bad;

    // A sine gliding an octave up crosses zero about 1.5 times as often as the start pitch would.
    const nlohmann::json slide = {{"sampleRate", 8000},
                                  {"voices", {{{"wave", "sine"}, {"freq", 200}, {"slide", 400}, {"duration", 1.0}, {"gain", 1.0},
                                               {"envelope", {{"attack", 0}, {"decay", 0}, {"sustain", 1}, {"release", 0}}}}}}};
    // The flat envelope and full gain keep the loudness out of the way, so the sign changes come
    // from the pitch alone.
    const SynthesizedSound sound = SynthesizeRecipe(slide, "slide.json");
    int crossings = 0;
    for (std::size_t i = 1; i < sound.samples.size(); ++i) crossings += (sound.samples[i - 1] < 0) != (sound.samples[i] < 0);
    // A cycle crosses zero twice. A glide of equal ratios from 200 to 400 Hz over one second runs
    // through 200 / ln 2, about 288.5 cycles; a glide of equal steps would give 300, which the
    // tolerance of 6 shuts out.
    EXPECT_NEAR(crossings / 2.0, 200.0 / std::log(2.0), 6.0);
}

TEST_F(AudioTest, MalformedRecipesNameTheirFileAndEntry) {
    struct Case {
        const char* path;
        const char* entry;
    };
    // The expected entries count from zero, so voices[1].notes[1] is the second note of the second
    // voice.
    const Case cases[] = {{"Audio/BadNote", "voices[1].notes[1]"},
                          {"Audio/BadWave", "voices[0].wave: unknown waveform 'sawtooth'"},
                          {"Audio/BadEnvelope", "voices[0].envelope.sustain"}};
    for (const Case& c : cases) {
        try {
            Clip(c.path);
            // Reached only when the load did not throw; without it, a recipe accepted by mistake
            // would pass the test.
            ADD_FAILURE() << c.path << " should fail";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(std::string(c.path) + ".json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.entry), std::string::npos) << what;
        }
    }
    EXPECT_THROW(SynthesizeRecipe(nlohmann::json::object(), "empty.json"), ContentError);
}

TEST_F(AudioTest, SoundFilesLoad) {
    auto wav = Clip("Audio/Tone");
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->SampleRate(), 8000);
    EXPECT_EQ(wav->Samples().size(), 2000u) << "stereo becomes mono";
    EXPECT_GT(Peak(wav->Samples(), 0, 2000), 10000);

    // The length of an Ogg stream: 44100 Hz in its first page, 88200 samples in its last.
    std::string ogg = "OggS" + std::string(22, '\0') + std::string(1, '\x01') + std::string(1, '\x1e');
    ogg += "\x01vorbis" + std::string(5, '\0');
    // The lengths are passed because these strings hold zero bytes, at which a plain C string
    // would end.
    ogg += std::string("\x44\xac\x00\x00", 4) + std::string(14, '\0');
    ogg += "OggS" + std::string(2, '\0') + std::string("\x88\x58\x01\x00\x00\x00\x00\x00", 8) + std::string(20, '\0');
    EXPECT_DOUBLE_EQ(OggVorbisLength(ogg), 2.0);
    // Forty bytes end just before the sample rate, so no length can be worked out and the result
    // is negative.
    EXPECT_LT(OggVorbisLength(ogg.substr(0, 40)), 0.0);
    EXPECT_LT(OggVorbisLength("RIFF"), 0.0);
}

TEST_F(AudioTest, SilentBackendRecordsPlaysLoopsAndStops) {
    Node* node = Node::Create("Speaker");
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(Clip("Audio/Loop"));
    source->SetLoop(true);
    source->SetVolume(0.3f);
    // One frame goes by first so that the recorded start frame is not 0, which an unset field
    // might also hold.
    engine.StepFrames(1);
    source->Play();
    const int started = engine.FrameCount();
    engine.StepFrames(200);  // well past the track's 2 s
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Last().clip, "Loop");
    EXPECT_EQ(Last().frame, started);
    EXPECT_TRUE(Last().loop);
    EXPECT_FLOAT_EQ(Last().volume, 0.3f);
    // An end frame of -1 means that the sound has not ended, though 200 frames are more than two
    // rounds of the track.
    EXPECT_EQ(Last().endFrame, -1);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Last().stopped);
    EXPECT_EQ(Last().endFrame, engine.FrameCount());

    // A clip played once ends by itself after its length (0.05 s is three frames at 45 fps).
    source->SetLoop(false);
    source->SetClip(Clip("Audio/Click"));
    source->Play();
    // Two frames are 0.044 s, still inside the click's 0.05 s; the third, at 0.067 s, is past it.
    engine.StepFrames(2);
    EXPECT_TRUE(source->IsPlaying());
    engine.StepFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    // The flag tells a sound that ran out from one ended by Stop, as the loop was above.
    EXPECT_FALSE(Last().stopped);
    EXPECT_EQ(Last().endFrame, engine.FrameCount());
    // Two calls to Play make two records; the rounds of a loop add none.
    EXPECT_EQ(Audio::Get().Played().size(), 2u);
}

TEST_F(AudioTest, OneShotsOverlapAndPauseHoldsThem) {
    Node* node = Node::Create("Speaker");
    auto* source = node->AddComponent<AudioSource>();
    auto click = Clip("Audio/Click");
    auto fanfare = Clip("Audio/Fanfare");
    // All three start on frame 0, and the records follow the order of the calls: the fanfare is 0
    // and the clicks are 1 and 2.
    source->PlayOneShot(fanfare);
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(click, 0.5f);
    ASSERT_EQ(Audio::Get().Played().size(), 3u);
    EXPECT_FLOAT_EQ(Last().volume, 0.5f);
    engine.StepFrames(3);
    EXPECT_EQ(Audio::Get().Played()[1].endFrame, 3) << "both clicks ran their own course";
    EXPECT_EQ(Audio::Get().Played()[2].endFrame, 3);
    EXPECT_TRUE(source->IsPlaying()) << "the fanfare still plays";

    source->Pause();
    // This is 4.4 s, more than twice the fanfare's 2.08 s, so it would end here if the pause did
    // not hold its time.
    engine.StepFrames(200);
    EXPECT_TRUE(source->IsPlaying()) << "a paused sound does not run out";
    source->UnPause();
    // With the three frames before the pause this makes 103, or 2.29 s of playing, just enough to
    // finish.
    engine.StepFrames(100);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, TemplateSourcePlaysOnAwakeAndStopsWhenDisabled) {
    nlohmann::json tree = {{"name", "Music"},
                           {"components", {{{"type", "AudioSource"}, {"clip", "Audio/Loop"}, {"loop", true}, {"volume", 0.3}}}}};
    Node* music = Node::Attach(BuildTree(tree, "music.json"), nullptr);
    auto* source = music->GetComponent<AudioSource>();
    // Nothing has called Play: attaching the tree started the source.
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_TRUE(Last().loop);
    EXPECT_FLOAT_EQ(Last().volume, 0.3f);
    music->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Last().stopped);

    nlohmann::json bad = {{"name", "X"}, {"components", {{{"type", "AudioSource"}, {"clip", "Audio/Nothing"}}}}};
    // A clip that does not exist is reported when the tree is built and not when it would first
    // play.
    EXPECT_THROW(BuildTree(bad, "bad.json"), ContentError);
}

// What the process writes to stderr while `run` runs.
template <class Run>
std::string StderrOf(Run&& run) {
    // Text already waiting in the buffer belongs to the caller and must go out before stderr is
    // redirected.
    std::fflush(stderr);
    char name[] = "/tmp/bowstand-stderr-XXXXXX";
    const int file = ::mkstemp(name);
    // The swap is made on the descriptor, so output from C libraries that bypass the log is caught
    // too. The duplicate keeps the real stderr open for the way back.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    run();
    // Whatever run left in the buffer has to reach the file before the descriptor is switched
    // back.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // Seeking to the end gives the size, and pread then reads from offset 0 whatever the file
    // position is.
    std::string text(static_cast<std::size_t>(::lseek(file, 0, SEEK_END)), '\0');
    ::pread(file, text.data(), text.size(), 0);
    ::close(file);
    ::unlink(name);
    return text;
}

TEST(AudioDevice, PlaysOnADeviceAndFallsBackToSilenceWithOneWarning) {
    {
        // The test environment's dummy driver is a real device to the mixer.
        Engine engine{AudioFixtures()};
        InstallResources(engine);
        Log::ClearCapture();
        Audio& audio = InstallAudio(engine, false);
        ASSERT_FALSE(audio.IsSilent()) << "the dummy audio driver should open";
        auto clip = Resources::Get().Load<AudioClip>("Audio/Fanfare");
        const VoiceId voice = audio.Play(clip, 1.0f, false);
        EXPECT_TRUE(audio.IsPlaying(voice));
        // The fanfare started first must keep its voice while these come in, because it is stopped
        // by its id below.
        for (int i = 0; i < 40; ++i) audio.Play(clip, 0.2f, false);  // more than the first channels
        EXPECT_TRUE(audio.IsPlaying(audio.Play(clip, 0.2f, true)));
        audio.Stop(voice);
        EXPECT_FALSE(audio.IsPlaying(voice));
        // A source still playing when the engine goes stops in a mixer that is still open.
        RegisterAudioComponents();
        nlohmann::json tree = {{"name", "Music"}, {"components", {{{"type", "AudioSource"}, {"clip", "Audio/Loop"}, {"loop", true}}}}};
        Node* music = Node::Attach(BuildTree(tree, "music.json"), nullptr);
        ASSERT_TRUE(music->GetComponent<AudioSource>()->IsPlaying());
    }
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    // ALSA without a sound card prints a page of its own on stderr.
    for (const char* driver : {"no-such-driver", "alsa"}) {
        // The driver has to be set before the audio is installed, as that is when the device is
        // opened.
        setenv("SDL_AUDIODRIVER", driver, 1);
        Engine engine{AudioFixtures()};
        InstallResources(engine);
        Log::ClearCapture();
        // The log's own warning would otherwise land in the captured stderr. The capture still
        // holds it, and the checks below read it from there.
        Log::SetConsole(false);
        Audio* audio = nullptr;
        const std::string printed = StderrOf([&] { audio = &InstallAudio(engine, false); });
        Log::SetConsole(true);
        if (!audio->IsSilent()) continue;  // this machine has a sound card
        EXPECT_EQ(printed, "") << driver;
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(Log::Contains("no sound device", LogLevel::Warning));
        // Even without a device a play returns a voice id other than 0, so callers need no special
        // case.
        EXPECT_NE(audio->Play(Resources::Get().Load<AudioClip>("Audio/Click"), 1.0f, false), 0u);
    }
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}
