#pragma once

namespace app {

// How the player bot plays: every knob of its judgement, in one table. The field is
// measured in world units (the field spans about x -7 to 30), time in seconds.
struct BotPolicy {
    // --- Battle
    // A new look at the summon bar this often (game time), give or take the jitter.
    float summonInterval = 0.45f;
    float summonJitter = 0.15f;
    // A unit whose first attack reaches this far or more fights from behind the line.
    float rangedReach = 3.5f;
    // Opponents this close to the keep call for front-line units whatever else holds.
    float keepDanger = 9.0f;
    // Ranged units wanted per front-line unit on the field while the line holds.
    float rangedPerFront = 1.0f;
    // How long the hand waits, after the bow reads full, before the tap (uniform).
    float reactionMin = 0.05f;
    float reactionMax = 0.30f;
    // The aim's error, in degrees either side of the true arc (uniform).
    float aimError = 2.5f;
    // The hero backs off when he stands less than this far outside an opponent's
    // reach (its first attack's), and walks back to where he began once every
    // opponent's reach is at least `heroSafe` away.
    float heroDanger = 1.0f;
    float heroSafe = 2.5f;

    // How long (real time) a lesson's tip is read before the tap it asks for.
    float lessonPause = 0.6f;

    // --- Menus
    // The hand rests this long (real time) after each tap on a menu, and a screen
    // must have stood still this long before it is read.
    float menuPause = 0.35f;
    // A menu screen that stands this long (real time) with nothing the bot knows to
    // do there gets the back key.
    float stuckAfter = 20.0f;
    // Spending, after every battle, one purchase at a time until nothing on offer is
    // covered: after a battle lost with the hero's fall the outfit's next level first
    // when it is covered (his hit points are the battle's life); then the
    // next unit of the roster to unlock, when its price is covered; then the cheapest
    // level on offer (an owned unit, the keep, the bow, the outfit); diamonds last, on
    // what gold cannot buy. A loss pays nothing, so at a wall (a loss at the first stage
    // not won, with nothing left to buy) the bot wins gold on the stage before it, again
    // after each win there, until a purchase has made the army stronger; then it tries
    // the wall again.
    // Gold kept back when spending on upgrades (unlocking a unit may use it all).
    int goldReserve = 0;
    // Diamonds kept back; diamonds go on units that gold cannot buy.
    int diamondReserve = 0;
};

inline constexpr BotPolicy kBotPolicy{};

}  // namespace app
