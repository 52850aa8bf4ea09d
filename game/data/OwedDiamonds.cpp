/*
 * Pays gifts by noting the final balance rather than the amount, so that applying a note twice
 * cannot pay twice.
 */
#include "game/data/OwedDiamonds.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/data/StrategyGameProfile.h"

namespace TarnGame {

void OwedDiamonds::Claim(StrategyGameProfile& profile, std::int32_t amount, const std::function<void()>& recordClaim) {
    // A balance of 40 and a gift of 10 store 50.
    const std::int32_t owed = profile.Diamond() + amount;
    {
        engine::PreferencesChange change;
        engine::Preferences::SetInt(kKey, owed);
        recordClaim();
    }
    // The payment waits until the scope above has closed the preference change, and the note goes
    // last, so a stop in between leaves it for Settle.
    profile.SetDiamond(owed);
    engine::Preferences::DeleteKey(kKey);
}

void OwedDiamonds::Settle(StrategyGameProfile& profile) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine || !engine->GetModule<engine::PreferencesModule>() || !engine::Preferences::HasKey(kKey)) return;
    const std::int32_t owed = engine::Preferences::GetInt(kKey);
    // A balance already equal to the note was paid before the stop, so only the note is dropped.
    if (profile.Diamond() != owed) {
        engine::Log::Info("OwedDiamonds: paying a gift claimed before the last stop (" + std::to_string(profile.Diamond()) +
                          " -> " + std::to_string(owed) + " diamonds)");
        profile.SetDiamond(owed);
    }
    engine::Preferences::DeleteKey(kKey);
}

}  // namespace TarnGame
