#pragma once
#include <optional>
#include <string_view>

namespace engine {

// What the desktop says about its scale, for a window system that does not scale
// windows itself (X11: a window's pixels are the screen's).
struct DesktopScaleHints {
    std::optional<std::string_view> gdkScale;       // GDK_SCALE: a whole factor (GTK's)
    std::optional<std::string_view> qtScaleFactor;  // QT_SCALE_FACTOR: any factor (Qt's)
    float dpi = 0.0f;                               // the display's, 0 when unknown
};

// The scale the desktop asks of windows: GDK_SCALE, else QT_SCALE_FACTOR, else the
// display's DPI over 96 (down to a half step); 1 when none says more. Values that are
// not numbers, or lie outside 1-4, are passed over.
float DesktopScaleFrom(const DesktopScaleHints& hints);
// The same from the environment and the primary display (SDL's video must be up).
float DetectDesktopScale();

}  // namespace engine
