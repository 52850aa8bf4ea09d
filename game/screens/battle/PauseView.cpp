/*
 * Stops the battle clock while the screen is entered and starts it again on exit. InitOnce wires
 * the buttons; the switches change the AudioManager and then redraw from its state, so the view
 * stores no setting of its own. Every way of closing goes through ClosePauseScreen, which works on
 * the context stack and not on the view, and so can also be used from the endless-mode question
 * lying on top.
 */
#include "game/screens/battle/PauseView.h"

#include "engine/resources/RefRemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StrategyGameData.h"
#include "game/services/AudioManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"
#include "game/ui/ScreenContexts.h"
#include "game/ui/UiCommonView.h"

namespace TarnGame {
namespace {

// The button holds one child per state and exactly one is shown; a missing child is passed over.
void ShowSwitch(engine::Button& button, engine::Text& text, bool on, const char* onName, const char* offName,
                const char* onKey, const char* offKey) {
    text.SetText(LTLocalization::GetText(on ? onKey : offKey));
    if (engine::Node* shown = button.GetNode()->Find(onName)) shown->SetActive(on);
    if (engine::Node* hidden = button.GetNode()->Find(offName)) hidden->SetActive(!on);
}

}  // namespace

// Searches from the top for the pause context, then pops until the stack is as tall as its index,
// which removes that context too. With battle, pause and question on the stack the index is 1, so
// two pops leave the battle. Without a pause context nothing is popped.
void ClosePauseScreen() {
    ContextManager& stack = ContextManager::Instance();
    const auto& contexts = stack.Stack();
    for (std::size_t i = contexts.size(); i-- > 0;) {
        if (!dynamic_cast<const PauseContext*>(contexts[i].get())) continue;
        while (stack.Stack().size() > i) stack.Pop();
        return;
    }
}

// The pause screen must go first: pushed before that, the statistics would lie above it and be
// popped along with it. PauseView restarts the clock on exit and StatsView stops it again.
void EndEndlessRun() {
    ClosePauseScreen();
    ContextManager::Instance().Push<StatsContext>();
}

void PauseView::OnEnter(BaseContext& context) {
    StopTime();
    BaseView::OnEnter(context);
}

// The view is destroyed on exit instead of being kept hidden.
void PauseView::OnExit(BaseContext&) {
    StartTime();
    DestroySelf();
}

void PauseView::InitOnce() {
    music = Part<engine::Button>("box_2/Button_music");
    sound = Part<engine::Button>("box_2/Button_sound");
    exit = Part<engine::Button>("box_2/Button_suggestion");
    close = Part<engine::Button>("box_2/Button_close");
    Continue = Part<engine::Button>("box_2/Button_continue");
    musicText = Part<engine::Text>("box_2/Button_music/Text");
    soundText = Part<engine::Text>("box_2/Button_sound/Text");
    // Both refreshes dereference the buttons and texts, so they must come after the lookups above.
    RefreshMusic();
    RefreshSound();
    quitGame = Label("box_2/Button_suggestion/Text", "1023");
    title = Label("box_2/title", "1025");
    resume = Label("box_2/Button_continue/Text", "1024");
    Connect(music.Get(), [this] {
        // The status is flipped before RefreshMusic, which reads it back; without an AudioManager
        // the press changes nothing.
        if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicStatus(!audio->MusicStatus());
        RefreshMusic();
        PlayTone("UI_Click");
    });
    Connect(sound.Get(), [this] {
        if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundStatus(!audio->SoundStatus());
        RefreshSound();
        PlayTone("UI_Click");
    });
    Connect(close.Get(), [this] {
        PlayTone("UI_Click");
        Close();
    });
    Connect(Continue.Get(), [this] { Close(); });
    Connect(exit.Get(), [this] {
        PlayTone("UI_Click");
        Quit();
    });
}

// Without an AudioManager the switch is shown as on.
void PauseView::RefreshMusic() {
    const AudioManager* audio = AudioManager::Instance();
    ShowSwitch(*music, *musicText, !audio || audio->MusicStatus(), "musicOn", "musicOff", "1001", "1002");
}

void PauseView::RefreshSound() {
    const AudioManager* audio = AudioManager::Instance();
    ShowSwitch(*sound, *soundText, !audio || audio->SoundStatus(), "soundOn", "soundOff", "1031", "1032");
}

void PauseView::Close() { ClosePauseScreen(); }

// Outside endless mode this leaves at once for the mode choice on the home scene. In endless mode
// one answer ends the run, closing the question and this screen together, while the other pops
// only the question. The callbacks capture nothing, so they don't depend on this view still
// existing.
void PauseView::Quit() {
    if (!StrategyGameData::InEndlessMode()) {
        Leave(SceneType::HOMESCENE, EnterHomeSceneMode::ChooseModeView);
        return;
    }
    ContextManager::Instance().Push<UiCommonViewContext>(
        "1037", [] { EndEndlessRun(); }, [] { ContextManager::Instance().Pop(); },
        static_cast<std::int32_t>(UiLayoutType::normal_twoBtn));
}

// The base class remaps its own references first; each Ref declared by this view follows.
void PauseView::RemapRefs(const engine::RefRemap& remap) {
    BaseView::RemapRefs(remap);
    remap(music);
    remap(sound);
    remap(exit);
    remap(close);
    remap(Continue);
    remap(musicText);
    remap(soundText);
    remap(quitGame);
    remap(title);
    remap(resume);
}

}  // namespace TarnGame
