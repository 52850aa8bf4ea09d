#include "engine/render/PixelDensity.h"

#include <algorithm>
#include <cmath>

namespace engine {

int PixelDensity::ArtFor(float canvasDensity) {
    // A little over a whole step (a 1366 x 768 window) is not worth four times the art.
    return std::clamp(static_cast<int>(std::ceil(canvasDensity - 0.1f)), 1, 3);
}

}  // namespace engine
