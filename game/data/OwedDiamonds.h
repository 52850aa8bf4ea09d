#pragma once
#include <cstdint>
#include <functional>

namespace TarnGame {

class StrategyGameProfile;

// A gift whose claim lives in the preference store (a claim timer) and whose payment
// lives in the profile: the two stores share no write. The claim is stored together
// with the diamonds the profile holds once paid, in one preference change; the
// payment follows, then that note is dropped. A start-up that finds the note
// finishes the payment, so a process killed between the two neither loses the gift
// nor leaves it to be claimed a second time.
class OwedDiamonds {
public:
    static constexpr const char* kKey = "OwedDiamonds";

    // Stores what `recordClaim` writes to the preferences with the note, then pays.
    static void Claim(StrategyGameProfile& profile, std::int32_t amount, const std::function<void()>& recordClaim);
    // Pays a note a stop left; at start-up, once the profile has been read.
    static void Settle(StrategyGameProfile& profile);
};

}  // namespace TarnGame
