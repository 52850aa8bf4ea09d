/*
 * Maps ease names to enum values and back through one table, and builds the tweeny tween that an
 * EaseCurve samples. The constructor picks the easing once, in MakeCurve; afterwards At only seeks
 * within that tween. A new ease needs both an entry in the table and a case in the switch: without
 * the first it can't be parsed by name, without the second it moves linearly.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <utility>

#include "engine/anim/EaseCurve.h"

namespace engine {
namespace {

// The curve is kept in tweeny's 16-bit ticks: steps of 1/60000 are far below what a frame can show.
constexpr std::uint16_t kCurveTicks = 60000;

struct Named {
    const char* name;
    Ease ease;
};
// The size must equal the number of entries; spare ones would hold a null name, which ParseEase
// would compare.
constexpr std::array<Named, 31> kEases{{
    {"Linear", Ease::Linear},
    {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint},
    {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
    {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
}};

// A template because tweeny's easings have different types; the result is tween<float> for them
// all, so MakeCurve can return one type.
template <class Easing>
tweeny::tween<float> Make(Easing easing) {
    return tweeny::from(0.0f).to(1.0f).during(kCurveTicks).via(easing);
}

tweeny::tween<float> MakeCurve(Ease ease) {
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear: return Make(E::linear);
        case Ease::InQuad: return Make(E::quadraticIn);
        case Ease::OutQuad: return Make(E::quadraticOut);
        case Ease::InOutQuad: return Make(E::quadraticInOut);
        case Ease::InCubic: return Make(E::cubicIn);
        case Ease::OutCubic: return Make(E::cubicOut);
        case Ease::InOutCubic: return Make(E::cubicInOut);
        case Ease::InQuart: return Make(E::quarticIn);
        case Ease::OutQuart: return Make(E::quarticOut);
        case Ease::InOutQuart: return Make(E::quarticInOut);
        case Ease::InQuint: return Make(E::quinticIn);
        case Ease::OutQuint: return Make(E::quinticOut);
        case Ease::InOutQuint: return Make(E::quinticInOut);
        case Ease::InSine: return Make(E::sinusoidalIn);
        case Ease::OutSine: return Make(E::sinusoidalOut);
        case Ease::InOutSine: return Make(E::sinusoidalInOut);
        case Ease::InExpo: return Make(E::exponentialIn);
        case Ease::OutExpo: return Make(E::exponentialOut);
        case Ease::InOutExpo: return Make(E::exponentialInOut);
        case Ease::InCirc: return Make(E::circularIn);
        case Ease::OutCirc: return Make(E::circularOut);
        case Ease::InOutCirc: return Make(E::circularInOut);
        case Ease::InBack: return Make(E::backIn);
        case Ease::OutBack: return Make(E::backOut);
        case Ease::InOutBack: return Make(E::backInOut);
        case Ease::InElastic: return Make(E::elasticIn);
        case Ease::OutElastic: return Make(E::elasticOut);
        case Ease::InOutElastic: return Make(E::elasticInOut);
        case Ease::InBounce: return Make(E::bounceIn);
        case Ease::OutBounce: return Make(E::bounceOut);
        case Ease::InOutBounce: return Make(E::bounceInOut);
    }
    // Reached only by a value outside the cases, which then moves linearly.
    return Make(E::linear);
}

}  // namespace

// Case matters, and `out` keeps its old value when the name is unknown, so a caller can set a
// default beforehand.
bool ParseEase(std::string_view name, Ease& out) {
    for (const Named& n : kEases)
        if (name == n.name) {
            out = n.ease;
            return true;
        }
    return false;
}

const char* EaseName(Ease ease) {
    for (const Named& n : kEases)
        if (n.ease == ease) return n.name;
    // An ease not in the table is reported as the one MakeCurve falls back to.
    return "Linear";
}

EaseCurve::EaseCurve(Ease ease) : ease_(ease), curve_(MakeCurve(ease)) {}

// Seeks to an absolute fraction, so results don't depend on earlier calls: InQuad at 0.5 gives
// 0.25. It moves the tween's own position, hence not const; the `true` keeps tweeny from running
// callbacks.
float EaseCurve::At(float progress) { return curve_.seek(progress, true); }

}  // namespace engine
