/*
 * DetectDesktopScale gathers two environment variables and the first display's horizontal DPI, and
 * DesktopScaleFrom picks the first usable one. The choice is kept apart from the gathering, so it
 * can run on given values alone.
 */
#include "engine/platform/DesktopScale.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>

namespace engine {

namespace {

constexpr float kMaxScale = 4.0f;

std::optional<float> Factor(std::optional<std::string_view> text, bool whole) {
    if (!text || text->empty()) return std::nullopt;
    const std::string value(*text);
    char* end = nullptr;
    const float factor = std::strtof(value.c_str(), &end);
    // The number must use up the whole text: "2x" is refused, and so are "nan" and "5".
    if (end != value.c_str() + value.size() || !std::isfinite(factor) || factor < 1.0f || factor > kMaxScale)
        return std::nullopt;
    if (whole && factor != std::floor(factor)) return std::nullopt;
    return factor;
}

std::optional<std::string_view> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

}  // namespace

float DesktopScaleFrom(const DesktopScaleHints& hints) {
    // A GDK_SCALE of "1.5" is not whole, so the choice moves on to Qt's value.
    if (auto gdk = Factor(hints.gdkScale, true)) return *gdk;
    if (auto qt = Factor(hints.qtScaleFactor, false)) return *qt;
    // Half steps: a 110 dpi monitor is an ordinary one, not a 1.15 one.
    const float fromDpi = std::floor(hints.dpi / 96.0f * 2.0f) / 2.0f;
    // 144 dpi gives 1.5; 110 dpi floors to 1.0 and falls through to the plain 1.
    if (std::isfinite(fromDpi) && fromDpi > 1.0f) return std::fmin(fromDpi, kMaxScale);
    return 1.0f;
}

float DetectDesktopScale() {
    DesktopScaleHints hints{Environment("GDK_SCALE"), Environment("QT_SCALE_FACTOR"), 0.0f};
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0) hints.dpi = horizontal;
    return DesktopScaleFrom(hints);
}

}  // namespace engine
