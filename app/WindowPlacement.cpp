#include "app/WindowPlacement.h"

#include <algorithm>

namespace app {

bool ReachableOnDisplays(const DesktopRect& window, const std::vector<DesktopRect>& displays) {
    // The top edge is what the title bar sits on; a window too small for the grip needs all of it.
    const int gripWidth = std::min(kGrip, window.w);
    const int gripHeight = std::min(kGripHeight, window.h);
    if (gripWidth <= 0 || gripHeight <= 0) return false;
    for (const DesktopRect& display : displays) {
        const int left = std::max(window.x, display.x);
        const int right = std::min(window.x + window.w, display.x + display.w);
        const int top = std::max(window.y, display.y);
        const int bottom = std::min(window.y + gripHeight, display.y + display.h);
        if (right - left >= gripWidth && bottom - top >= gripHeight) return true;
    }
    return false;
}

}  // namespace app
