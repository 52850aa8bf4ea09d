#pragma once
#include <cstdint>

#include <tweeny/tweeny.h>

#include "engine/anim/Ease.h"

namespace engine {

// The eased fraction of a motion, sampled from a tweeny tween of 0 to 1.
class EaseCurve {
public:
    explicit EaseCurve(Ease ease = Ease::Linear);
    Ease Kind() const { return ease_; }
    // The eased value at `progress` in 0 to 1 (overshooting eases leave 0 to 1 on the way).
    float At(float progress);

private:
    Ease ease_;
    tweeny::tween<float> curve_;
};

}  // namespace engine
