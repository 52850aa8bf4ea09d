#pragma once
#include "engine/core/Component.h"

namespace engine {

// Lets pointer events reach the graphics of the canvas on its node (and of the
// canvases inside it). A canvas without one is only drawn: health bars over units
// don't catch the taps meant for the field.
class GraphicRaycaster : public ComponentT<GraphicRaycaster> {};

}  // namespace engine
