#pragma once
#include "engine/core/Component.h"

namespace app {

// The purse and settings screens on one shelf (--scene DialogShelf): the three
// counters, the price buttons on real records (one at its top level), the advert
// progress and the rolling gold panel, and a way into the sign-in calendar, the
// exchange, the settings and the hero screen, for a look at each before the home menu leads there.
class DialogShelfScene : public engine::ComponentT<DialogShelfScene> {
public:
    void Start() override;
};

}  // namespace app
