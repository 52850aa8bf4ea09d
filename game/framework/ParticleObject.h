#pragma once
#include <string>

#include "game/services/ParticleType.h"

namespace TarnGame {

// One effect kind: its template (also the name of its pool), and whether it stays
// after playing instead of going back to a pool.
struct ParticleObject {
    ParticleType particleType = ParticleType::base_explode;
    std::string path;
    bool notDestroy = false;
};

}  // namespace TarnGame
