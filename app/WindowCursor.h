#pragma once
#include <filesystem>

#include "engine/platform/Input.h"

struct SDL_Cursor;
struct SDL_Window;

namespace app {

// The window's mouse cursor: the desktop's arrow over menus and the UI, the game's
// bow-sight (content "Resources/Cursor/BowSight<size>.png", hotspot at its centre)
// where a click shoots. The sight is drawn at twice the size on a double-density
// screen. Without its picture the arrow stays, with one warning.
class WindowCursor {
public:
    WindowCursor(const std::filesystem::path& assetsDir, SDL_Window* window);
    ~WindowCursor();
    WindowCursor(const WindowCursor&) = delete;
    WindowCursor& operator=(const WindowCursor&) = delete;

    // Shows `shape`; nothing to do when it is showing already.
    void Show(engine::PointerShape shape);

private:
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* sight_ = nullptr;
    engine::PointerShape shown_ = engine::PointerShape::Arrow;
};

}  // namespace app
