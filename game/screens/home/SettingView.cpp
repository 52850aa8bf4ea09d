/*
 * Runs the settings screen: music, sound, fullscreen and window size, with buttons for rating,
 * mail and closing. Each switch changes its service first and then redraws from what the service
 * reports, so the screen keeps no on/off state of its own. The display is the exception:
 * ShowDisplay remembers what it drew, and Update compares that with the real state in each pass.
 * Read fills the list of sizes that the size button steps through.
 */
#include "game/screens/home/SettingView.h"

#include "engine/core/ContentError.h"
#include "engine/core/Node.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/TarnGameData.h"
#include "game/framework/Utility.h"
#include "game/services/AudioManager.h"
#include "game/services/DisplaySettings.h"
#include "game/ui/ContextManager.h"
#include "game/ui/LTLocalization.h"

namespace TarnGame {
namespace {

constexpr const char* kBox = "box_2/";

std::string SizeText(glm::ivec2 size) { return std::to_string(size.x) + " × " + std::to_string(size.y); }

}  // namespace

void SettingView::InitOnce() {
    Label("box_2/title", "1003");
    Label("box_2/Button_rate/Text", "1005");
    Label("box_2/Button_suggestion/Text", "1004");
    ShowMusic();
    ShowSound();
    ShowDisplay();
    // These two switches play their click after the change, so that turning sound off is silent.
    ScreenView::Connect(Part<engine::Button>("box_2/Button_music"), [this] {
        // With no audio manager the press changes nothing, and ShowMusic goes on showing the
        // switch as on.
        if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicStatus(!audio->MusicStatus());
        ShowMusic();
        PlayTone("UI_Click");
    });
    ScreenView::Connect(Part<engine::Button>("box_2/Button_sound"), [this] {
        if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundStatus(!audio->SoundStatus());
        ShowSound();
        PlayTone("UI_Click");
    });
    Connect(Part<engine::Button>("box_2/Button_rate"), [] { Utility::RateUs(); });
    Connect(Part<engine::Button>("box_2/Button_suggestion"), [] {
        if (const TarnGameData* data = TarnGameData::Instance()) Utility::SendEmail(data->pluginManagerConfig.developerEmail);
    });
    Connect(Part<engine::Button>("box_2/Button_fullscreen"), [this] {
        DisplaySettings::SetFullscreen(!DisplaySettings::Fullscreen());
        ShowDisplay();
    });
    Connect(Part<engine::Button>("box_2/Button_size"), [this] {
        // The step starts from the window's real size, which need not be one of the listed sizes.
        DisplaySettings::SetWindowSize(NextWindowSize(DisplaySettings::WindowSize()));
        ShowDisplay();
    });
    Connect(Part<engine::Button>("Button_close"), [] { ContextManager::Instance().Pop(); });
}

// Shows one of two icons and its matching caption. Both icon nodes must exist under the button, as
// each is switched on every call.
void SettingView::ShowSwitch(const std::string& button, bool on, const char* onKey, const char* offKey,
                             const char* onIcon, const char* offIcon) {
    const std::string path = kBox + button;
    Label(path + "/Text", on ? onKey : offKey);
    PartNode(path + "/" + onIcon)->SetActive(on);
    PartNode(path + "/" + offIcon)->SetActive(!on);
}

void SettingView::ShowMusic() {
    const AudioManager* audio = AudioManager::Instance();
    ShowSwitch("Button_music", !audio || audio->MusicStatus(), "1001", "1002", "musicOn", "musicOff");
}

void SettingView::ShowSound() {
    const AudioManager* audio = AudioManager::Instance();
    ShowSwitch("Button_sound", !audio || audio->SoundStatus(), "1031", "1032", "soundOn", "soundOff");
}

void SettingView::Update() {
    // Catches a change that did not come through this screen's buttons. The first test skips the
    // comparison until something has been drawn.
    if (shownDisplay_ && *shownDisplay_ != Shown{DisplaySettings::Fullscreen(), DisplaySettings::WindowSize()}) ShowDisplay();
}

void SettingView::ShowDisplay() {
    const bool fullscreen = DisplaySettings::Fullscreen();
    // Stored on every redraw; otherwise Update would see a difference each time and redraw without
    // end.
    shownDisplay_ = Shown{fullscreen, DisplaySettings::WindowSize()};
    ShowSwitch("Button_fullscreen", fullscreen, "5001", "5002", "fullOn", "fullOff");
    Label("box_2/Button_size/Text", "5003")->SetText(LTLocalization::GetText("5003") + "\n" +
                                                     SizeText(DisplaySettings::WindowSize()));
    // The windowed size does not show while the window fills the screen.
    Part<engine::Button>("box_2/Button_size")->SetInteractable(!fullscreen && !windowSizes.empty());
}

// Returns the first listed size that is wider, or as wide and taller, so the list has to run from
// small to large. With 1280 × 720, 1600 × 900 and 1920 × 1080, a window of 1280 × 720 goes to 1600
// × 900, and so does one of 1300 × 700.
glm::ivec2 SettingView::NextWindowSize(glm::ivec2 current) const {
    if (windowSizes.empty()) return current;
    for (const glm::ivec2& size : windowSizes)
        if (size.x > current.x || (size.x == current.x && size.y > current.y)) return size;
    // Nothing larger is left, so the cycle starts over: 1920 × 1080 goes back to 1280 × 720.
    return windowSizes.front();
}

void SettingView::OnExit(BaseContext&) { DestroySelf(); }

void SettingView::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    HomeScreenView::Read(fields, reader);
    windowSizes.clear();
    const auto sizes = fields.find("windowSizes");
    // The field is optional. Without it the list stays empty and ShowDisplay keeps the size button
    // disabled.
    if (sizes == fields.end()) return;
    for (const auto& size : *sizes) {
        // A pair such as [1280, 720] passes; [1280.5, 720] or three numbers stop the load with an
        // error.
        if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
            throw engine::ContentError("Setting template: windowSizes holds [width, height] pairs of whole numbers");
        windowSizes.emplace_back(size[0].get<int>(), size[1].get<int>());
    }
}

}  // namespace TarnGame
