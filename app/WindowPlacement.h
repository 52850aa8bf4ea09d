#pragma once
#include <vector>

namespace app {

// A rectangle in desktop pixels: a window's client area or a display's bounds.
struct DesktopRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Whether a window placed there can still be reached and dragged: a piece of its top
// edge at least kGrip wide and kGripHeight high lies on one of the displays. A place
// remembered from a display that has since gone (or a hand-edited store) fails.
bool ReachableOnDisplays(const DesktopRect& window, const std::vector<DesktopRect>& displays);

inline constexpr int kGrip = 64;
inline constexpr int kGripHeight = 32;

}  // namespace app
