/*
 * Drives the audio manager frame by frame and judges it by what the engine's audio record, the log
 * and the stored preferences hold afterwards. Tone requests gather in a queue that is played on
 * frames divisible by the flush interval, so tests that count frames first step to the start of a
 * window. Music has no such queue: its switch, the application pause and the window focus act on
 * one looping source. Stored switches must be written before the manager starts, since it reads
 * them then.
 */
#include <algorithm>

#include "ServicesFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "game/services/AudioManager.h"

using TarnGame::AudioManager;

namespace {

// Counts over the whole record since it was last cleared, so a clip heard in two windows counts as
// 2.
std::size_t CountPlayed(const std::string& clip) {
    const auto& played = engine::Audio::Get().Played();
    return static_cast<std::size_t>(
        std::count_if(played.begin(), played.end(), [&](const engine::SoundRecord& r) { return r.clip == clip; }));
}

class AudioManagerTest : public ServicesTest {
protected:
    // Preferences that a test wants the manager to find must be set before this call.
    AudioManager* Start() {
        LoadGameData();
        AudioManager* manager = AddService<AudioManager>();
        // Sounds recorded during start-up are dropped, so counts begin at zero. The log is kept,
        // because the duplicate-name test reads its start-up warning from there.
        engine::Audio::Get().ClearRecord();
        return manager;
    }
    // Steps to the first frame after the next flush, so that a request starts a fresh window.
    void ToWindowStart() {
        // Steps at least once, even when already at a window's start: from frame 7 it goes on to
        // frame 13 and passes the flush on frame 12. Tests use a second call to let one whole
        // window run out.
        do engine.StepFrames(1);
        while (engine.FrameCount() % AudioManager::kFlushInterval != 1);
    }
};

TEST_F(AudioManagerTest, CleanInstallSwitchesOnAndSetsUpTheSources) {
    AudioManager* manager = Start();
    EXPECT_EQ(AudioManager::Instance(), manager);
    // The default of -1 tells a key that was never stored from a switch stored as 0.
    EXPECT_EQ(engine::Preferences::GetInt("sound", -1), 1);
    EXPECT_EQ(engine::Preferences::GetInt("music", -1), 1);
    EXPECT_TRUE(manager->SoundStatus());
    EXPECT_TRUE(manager->MusicStatus());

    ASSERT_NE(manager->ToneSource(), nullptr);
    ASSERT_NE(manager->MusicSource(), nullptr);
    EXPECT_FALSE(manager->ToneSource()->PlayOnAwake());
    EXPECT_TRUE(manager->MusicSource()->PlayOnAwake());
    EXPECT_TRUE(manager->MusicSource()->Loop());
    EXPECT_FLOAT_EQ(manager->MusicSource()->Volume(), 0.3f);
    EXPECT_EQ(manager->ToneClips().size(), 4u);
    EXPECT_EQ(manager->MusicClips().size(), 2u);

    // The manager goes with its node, and Instance() must not keep pointing at it. The check comes
    // after a frame has been stepped.
    engine::Node::Destroy(framework);
    engine.StepFrames(1);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

TEST_F(AudioManagerTest, StoredSwitchesAreReadBack) {
    engine::Preferences::SetInt("sound", 0);
    engine::Preferences::SetInt("music", 0);
    AudioManager* manager = Start();
    EXPECT_FALSE(manager->SoundStatus());
    EXPECT_FALSE(manager->MusicStatus());
}

// From frame 6k+1, four steps reach 6k+5 with nothing played, and the fifth reaches 6k+6, where
// both tones play on the same frame in the order they were asked for.
TEST_F(AudioManagerTest, RequestsWithinOneWindowPlayOnceTogetherOnTheSixthFrame) {
    AudioManager* manager = Start();
    ToWindowStart();
    // Ten requests for one name take a single place in the queue, so with "Hit" the count is 2.
    for (int i = 0; i < 10; ++i) manager->PlayTone("Click");
    manager->PlayTone("Hit");
    EXPECT_EQ(manager->QueuedToneCount(), 2);
    engine.StepFrames(4);
    EXPECT_TRUE(engine::Audio::Get().Played().empty()) << "nothing plays before the flush";
    engine.StepFrames(1);
    const auto& played = engine::Audio::Get().Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Click");
    EXPECT_EQ(played[1].clip, "Hit");
    EXPECT_EQ(played[0].frame % 6, 0);
    EXPECT_EQ(played[1].frame, played[0].frame);
    EXPECT_EQ(manager->QueuedToneCount(), 0);

    // The next window hears it again.
    manager->PlayTone("Click");
    engine.StepFrames(6);
    // The record was not cleared in between, so 2 is one play from each window.
    EXPECT_EQ(CountPlayed("Click"), 2u);
}

// The switch is looked at when a tone is requested, not when the queue is played. "Click" got in
// before the switch went off and is heard; "Hit" came while it was off and never entered the
// queue.
TEST_F(AudioManagerTest, EffectsOffDropsRequestsButQueuedTonesStillPlay) {
    AudioManager* manager = Start();
    ToWindowStart();
    manager->PlayTone("Click");
    manager->SetSoundStatus(false);
    EXPECT_EQ(engine::Preferences::GetInt("sound", -1), 0);
    manager->PlayTone("Hit");
    manager->SetSoundStatus(true);
    // Twelve frames take in two flushes, so a "Hit" that was merely delayed would show up as well.
    engine.StepFrames(12);
    EXPECT_EQ(CountPlayed("Click"), 1u) << "already queued";
    EXPECT_EQ(CountPlayed("Hit"), 0u) << "dropped, not delayed";
}

TEST_F(AudioManagerTest, UnknownNamesAreLoggedAndPlayNothing) {
    AudioManager* manager = Start();
    manager->PlayTone("Nope");
    EXPECT_TRUE(engine::Log::Contains("音效不存在: Nope", engine::LogLevel::Error));
    manager->PlayTone("");

    manager->PlayMusic("Theme");
    manager->PlayMusic("Unknown");
    EXPECT_TRUE(engine::Log::Contains("音乐不存在: Unknown", engine::LogLevel::Error));
    // The name is taken over even when no clip is found, and the one before it moves to the last
    // name.
    EXPECT_EQ(manager->CurrentMusicName(), "Unknown");
    EXPECT_EQ(manager->LastMusicName(), "Theme");

    // A configured name whose file is missing is registered and silent.
    engine::Log::ClearCapture();
    manager->PlayTone("Missing");
    engine.StepFrames(12);
    // The capture was cleared after the error about "Nope", so a match here could only come from
    // "Missing".
    EXPECT_FALSE(engine::Log::Contains("音效不存在", engine::LogLevel::Error));
    EXPECT_EQ(CountPlayed("Nope") + CountPlayed("Missing"), 0u);
}

TEST_F(AudioManagerTest, TheLaterOfTwoClipsWithOneNameWins) {
    AudioManager* manager = Start();
    EXPECT_TRUE(engine::Log::Contains("重复添加音效文件:Hit", engine::LogLevel::Warning));
    const TarnGame::AudioClipSlot* slot = manager->FindTone("Hit");
    ASSERT_NE(slot, nullptr);
    // Compares the clip object itself: the later slot must hold the very clip that loading this
    // path returns.
    EXPECT_EQ(slot->clip, engine::Resources::Get().Load<engine::AudioClip>("Audio/Alt/Hit"));
}

TEST_F(AudioManagerTest, MusicFollowsItsSwitch) {
    AudioManager* manager = Start();
    EXPECT_EQ(manager->FindMusic("Battle")->clip, nullptr) << "music loads when first played";
    manager->SetMusicStatus(false);
    EXPECT_EQ(engine::Preferences::GetInt("music", -1), 0);
    // With the switch off the request only notes the name. Turning the switch on below loads the
    // clip and starts it, which is why exactly one play is on record there.
    manager->PlayMusic("Battle");
    engine.StepFrames(1);
    EXPECT_EQ(CountPlayed("Battle"), 0u);
    EXPECT_EQ(manager->CurrentMusicName(), "Battle");

    manager->SetMusicStatus(true);
    EXPECT_EQ(engine::Preferences::GetInt("music", -1), 1);
    EXPECT_NE(manager->FindMusic("Battle")->clip, nullptr);
    const auto& played = engine::Audio::Get().Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "Battle");
    EXPECT_TRUE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].volume, 0.3f);

    manager->PlayMusic("Theme");
    // Goes back to the last name: "Theme" had pushed "Battle" into that place, and the source must
    // carry its clip again.
    manager->RestoreMusic();
    EXPECT_EQ(manager->CurrentMusicName(), "Battle");
    EXPECT_EQ(manager->MusicSource()->Clip()->Name(), "Battle");

    manager->OnApplicationPause(true);
    EXPECT_TRUE(manager->MusicSource()->IsPaused());
    // The music resumes because its switch is still on.
    manager->OnApplicationPause(false);
    EXPECT_FALSE(manager->MusicSource()->IsPaused());

    manager->SetMusicStatus(false);
    EXPECT_FALSE(manager->MusicSource()->IsPlaying());
}

TEST_F(AudioManagerTest, ExtraClipsJoinTheListsAndAFullWindowDropsTheExcess) {
    AudioManager* manager = Start();
    std::vector<std::shared_ptr<const engine::AudioClip>> extra;
    for (int i = 0; i < 25; ++i)
        extra.push_back(std::make_shared<engine::AudioClip>("Extra" + std::to_string(i), std::vector<std::int16_t>(80, 0), 8000));
    // The second list, the music, is empty, so only tones are added to the four configured ones.
    manager->RefreshSoundCache(extra, {});
    EXPECT_EQ(manager->ToneClips().size(), 4u + 25u);
    EXPECT_NE(manager->FindTone("Click"), nullptr) << "configured clips come first";

    ToWindowStart();
    // Twenty places are filled by Extra0 to Extra19, and the five requests after them are dropped.
    // Extra24, the last, is one of those.
    for (int i = 0; i < 25; ++i) manager->PlayTone("Extra" + std::to_string(i));
    EXPECT_EQ(manager->QueuedToneCount(), AudioManager::MAX_TONE_SAME_TIME);
    engine.StepFrames(6);
    EXPECT_EQ(engine::Audio::Get().Played().size(), 20u);
    EXPECT_EQ(CountPlayed("Extra24"), 0u);

    // A dropped tone is not stuck: it plays in a later window.
    manager->PlayTone("Extra24");
    engine.StepFrames(6);
    // The earlier request was dropped without a trace, so this single play comes from the new one.
    EXPECT_EQ(CountPlayed("Extra24"), 1u);
}

}  // namespace

namespace {

// Only queues the event; the manager learns of it when the next frame is stepped. The engine is
// reached through Current() because this is a free function without the fixture's members.
void Focus(bool focused) {
    engine::InputEvent event;
    event.kind = engine::InputEvent::Kind::Focus;
    event.focused = focused;
    engine::Engine::Current().GetModule<engine::InputModule>()->Queue(event);
}

}  // namespace

// Away from the window the game is silent and the switches are not touched; back in
// front, the music goes on only if its switch is on.
TEST_F(AudioManagerTest, LosingTheWindowFocusMutesWithoutTouchingTheSwitches) {
    AudioManager* manager = Start();
    manager->PlayMusic("Battle");
    Focus(false);
    engine.StepFrames(1);
    EXPECT_TRUE(manager->InBackground());
    EXPECT_TRUE(manager->MusicSource()->IsPaused());
    ToWindowStart();
    manager->PlayTone("Click");
    // Runs through a whole window with its flush, so a tone that had been queued would have played
    // by now.
    ToWindowStart();
    EXPECT_EQ(CountPlayed("Click"), 0u) << "no tone while in the background";
    manager->PlayMusic("Theme");
    EXPECT_TRUE(manager->MusicSource()->IsPaused()) << "music started meanwhile waits too";
    EXPECT_EQ(engine::Preferences::GetInt("music", -1), 1);
    EXPECT_EQ(engine::Preferences::GetInt("sound", -1), 1);

    Focus(true);
    engine.StepFrames(1);
    EXPECT_FALSE(manager->InBackground());
    // The focus brings back the music that was started in the meantime, without another request.
    EXPECT_FALSE(manager->MusicSource()->IsPaused());
    ToWindowStart();
    manager->PlayTone("Click");
    ToWindowStart();
    EXPECT_EQ(CountPlayed("Click"), 1u);

    manager->SetMusicStatus(false);
    Focus(false);
    engine.StepFrames(1);
    Focus(true);
    engine.StepFrames(1);
    // Either stopped or paused will do; what must not happen is that the source is heard.
    EXPECT_FALSE(manager->MusicSource()->IsPlaying() && !manager->MusicSource()->IsPaused())
        << "music switched off stays off when the focus comes back";
}
