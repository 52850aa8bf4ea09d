#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/screens/home/HomeScreenView.h"

namespace TarnGame {

// The settings dialog: music and sound (stored, and heard at once), rating the game,
// the feedback mail, and the desktop window (fullscreen, and the windowed size).
class SettingView : public engine::ComponentT<SettingView, HomeScreenView> {
public:
    void InitOnce() override;
    void OnExit(BaseContext& context) override;
    // F11 and a dragged window change the display settings under an open dialog too.
    void Update() override;
    // Fields: windowSizes (the windowed sizes offered, [width, height] each), besides the view's own.
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    // The size the size button offers after `current`: the next larger one, the first after the last.
    glm::ivec2 NextWindowSize(glm::ivec2 current) const;

    std::vector<glm::ivec2> windowSizes;

private:
    void ShowMusic();
    void ShowSound();
    void ShowDisplay();
    void ShowSwitch(const std::string& button, bool on, const char* onKey, const char* offKey, const char* onIcon,
                    const char* offIcon);

    struct Shown {
        bool fullscreen = false;
        glm::ivec2 size{0};
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shownDisplay_;
};

}  // namespace TarnGame
