/*
 * Answers nearest-enemy queries in two ways: a plain scan of the team list, and a walk over a copy
 * of that list sorted by x, which can stop early. Nearest takes a cached order from OrderOf, walks
 * it, refiles it once if an entry no longer matches the live list, and hands over to the plain
 * scan when a number involved is not usable. File stamps the units it sorts, and Moved uses the
 * stamp to record how far they have strayed since. The cached orders are file-level globals
 * without locking, so Nearest and Moved must not run on several threads at once.
 */
#include "game/combat/TargetIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/combat/Character.h"
#include "game/data/DataEnums.h"

namespace TarnGame::StrategyGameKit {

// A type without a case here, Base among them, is refused whatever the bits say, so a unit of that
// type enters a search through `withBase`.
bool SearchAdmits(std::int32_t targetBits, CharacterType type) {
    switch (type) {
        case CharacterType::Ground: return HasBit(targetBits, AttackTargetType::ToGround);
        case CharacterType::Sky: return HasBit(targetBits, AttackTargetType::ToSky);
        case CharacterType::Building: return HasBit(targetBits, AttackTargetType::ToBuilding);
        default: return false;
    }
}

NearestEnemy FindNearestEnemy(const Team& enemies, const glm::vec3& front, std::int32_t targetBits, bool withBase) {
    NearestEnemy found;
    float bestSquared = 0.0f;  // a little over best², so no nearer candidate is passed over
    // The exact distance only when the squared one says it may beat the mark.
    auto beats = [&](const glm::vec3& point) {
        const glm::vec3 offset = point - front;
        // The slack lets through a point whose squared distance rounds slightly above the mark.
        // The strict test on the true length then decides, so an equal distance leaves the earlier
        // candidate in place.
        if (glm::dot(offset, offset) > bestSquared) return false;
        const float distance = glm::length(offset);
        if (!(distance < found.distance)) return false;
        found.distance = distance;
        bestSquared = distance * distance * (1.0f + 1e-5f);
        return true;
    };
    // One pass over the candidates in list order, the base last: the first one
    // sets the mark with its front, then each may beat it with its front or back.
    auto consider = [&](Character* candidate) {
        // The distance starts at 0, which nothing could beat, so the first candidate has to set
        // the mark without a test.
        if (!found.nearest) {
            found.nearest = candidate;
            found.distance = glm::length(candidate->FrontPosition - front);
            bestSquared = found.distance * found.distance * (1.0f + 1e-5f);
        }
        if (beats(candidate->FrontPosition)) found.nearest = candidate;
        if (beats(candidate->BackPosition)) found.nearest = candidate;
    };
    for (const engine::Ref<Character>& ref : enemies) {
        Character* enemy = ref.Get();
        if (!enemy) continue;
        const TarnGame::CharacterData* data = enemy->CharacterData();
        if (!data || enemy->FrontPosition == glm::vec3(0.0f)) continue;  // not placed yet
        if (SearchAdmits(targetBits, data->selfType)) consider(enemy);
    }
    if (withBase && !enemies.empty())
        if (Character* base = enemies.front().Get()) consider(base);
    return found;
}

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Entry {
    float center = 0.0f;  // halfway between front and back, as filed
    float frontX = 0.0f;
    float backX = 0.0f;
    std::uint32_t listIndex = 0;
    Character* unit = nullptr;  // compared with the list's live entry, never followed first
};

// One team list in order by x, as it was at `frame` of the battle installed as `installs`.
struct Order {
    const Team* team = nullptr;
    std::uint64_t installs = 0;
    int frame = -1;
    std::size_t size = 0;
    const Character* first = nullptr;
    const Character* last = nullptr;
    // A new number for each filing makes slots handed out by an earlier filing stop matching.
    std::uint32_t stamp = 0;
    float halfWidth = 0.0f;  // the widest unit's half span between front and back
    float drift = 0.0f;      // the largest move of a front or back since filing
    bool scanOnly = false;   // a position that is not a number: the plain scan decides
    std::vector<Entry> entries;
};

// Two battles' worth of teams; the oldest is reused.
std::array<Order, 4> g_orders;
// Incremented before use, so the first filing gets 1 and a slot still holding 0 means the unit was
// not filed yet.
std::uint32_t g_lastStamp = 0;
std::size_t g_nextReuse = 0;

// Without a current engine this gives -1 every time, so the frame test in Fresh passes for orders
// filed that way and the other tests decide.
int CurrentFrame() {
    const engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->FrameCount() : -1;
}

const Character* At(const Team& team, std::size_t index) { return team[index].Get(); }

// Compares a fixed handful of values, so the cost does not grow with the team. A unit swapped in
// the middle of the list goes unseen here; WalkOutward notices it on reaching the changed entry.
bool Fresh(const Order& order, const Team& team) {
    return order.team == &team && order.installs == Battlefield::Installs() && order.frame == CurrentFrame() &&
           order.size == team.size() && (team.empty() || (order.first == At(team, 0) &&
                                                           order.last == At(team, team.size() - 1)));
}

void File(Order& order, const Team& team) {
    order.team = &team;
    order.installs = Battlefield::Installs();
    order.frame = CurrentFrame();
    order.size = team.size();
    order.first = team.empty() ? nullptr : At(team, 0);
    order.last = team.empty() ? nullptr : At(team, team.size() - 1);
    order.stamp = ++g_lastStamp;
    order.halfWidth = 0.0f;
    order.drift = 0.0f;
    order.scanOnly = false;
    order.entries.clear();
    for (std::size_t i = 0; i < team.size(); ++i) {
        Character* unit = team[i].Get();
        // Empty elements get no entry, yet the entries keep their position in the team list, which
        // the walk needs for its lookup and for ties.
        if (!unit) continue;
        Entry entry{(unit->FrontPosition.x + unit->BackPosition.x) * 0.5f, unit->FrontPosition.x,
                    unit->BackPosition.x, static_cast<std::uint32_t>(i), unit};
        if (!std::isfinite(entry.center)) order.scanOnly = true;
        // With a front at x 4 and a back at 3 the center is 3.5 and the half span 0.5.
        order.halfWidth = std::max(order.halfWidth, std::abs(entry.frontX - entry.backX) * 0.5f);
        order.entries.push_back(entry);
    }
    // A center that is not a number would break the ordering std::sort relies on. Units keep their
    // older stamps in this case, and Moved finds no match for those in this order.
    if (order.scanOnly) return;
    std::sort(order.entries.begin(), order.entries.end(),
              [](const Entry& a, const Entry& b) { return a.center < b.center; });
    // Slots hold positions in the sorted entries, so they can be given out only after the sort.
    for (std::size_t e = 0; e < order.entries.size(); ++e)
        order.entries[e].unit->searchSlot = {order.stamp, static_cast<std::uint32_t>(e)};
}

Order& OrderOf(const Team& team) {
    for (Order& order : g_orders)
        if (Fresh(order, team)) return order;
    // An outdated order of the same team is overwritten first, so that one team does not take up
    // several places.
    Order* slot = nullptr;
    for (Order& order : g_orders)
        if (order.team == &team) slot = &order;
    if (!slot) {
        slot = &g_orders[g_nextReuse];
        g_nextReuse = (g_nextReuse + 1) % g_orders.size();
    }
    File(*slot, team);
    return *slot;
}

// The best candidate so far: nearest, then earliest in list order.
struct Best {
    Character* unit = nullptr;
    float distance = kInfinity;
    std::uint32_t listIndex = 0;
};

// If the back distance is not a number the comparison fails and the front distance is returned,
// just as a back like that cannot win in the plain scan. A front distance that is not a number is
// returned, and the callers test for it.
float DistanceTo(const Character& unit, const glm::vec3& front) {
    const float toFront = glm::length(unit.FrontPosition - front);
    const float toBack = glm::length(unit.BackPosition - front);
    return toBack < toFront ? toBack : toFront;
}

// Stale asks for a new filing, Scan hands the query to FindNearestEnemy.
enum class Walk { Done, Stale, Scan };

Walk WalkOutward(const Order& order, const Team& team, const glm::vec3& front, std::int32_t targetBits, Best& best) {
    if (order.scanOnly) return Walk::Scan;
    const std::vector<Entry>& entries = order.entries;
    const float x = front.x;
    // With centers 1, 4 and 6 and x at 5, the right side starts at 6 and the left side at 4.
    const auto split = std::lower_bound(entries.begin(), entries.end(), x,
                                        [](const Entry& e, float at) { return e.center < at; });
    std::ptrdiff_t right = split - entries.begin();
    std::ptrdiff_t left = right - 1;
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(entries.size());
    // A front or back now lies at most this far in x from its filed center. With a half width of
    // 0.5, a drift of 0.25 and a best distance of 2, a center 3 away can be no nearer than 2.25,
    // so the walk ends there.
    const float margin = order.halfWidth + order.drift;
    while (left >= 0 || right < count) {
        // Infinity makes an exhausted side lose to any finite gap on the other.
        const float leftGap = left >= 0 ? x - entries[left].center : kInfinity;
        const float rightGap = right < count ? entries[right].center - x : kInfinity;
        const bool goLeft = leftGap <= rightGap;
        // Nothing further out can be nearer (a little slack for rounding).
        if (best.unit && (goLeft ? leftGap : rightGap) - margin > best.distance * (1.0f + 1e-5f) + 1e-5f) break;
        const Entry& entry = goLeft ? entries[left--] : entries[right++];
        Character* unit = team[entry.listIndex].Get();
        // The filed pointer may be outdated, so it is compared before anything is read through it.
        // Filed units are not null, so a match also rules out a null `unit`.
        if (unit != entry.unit) return Walk::Stale;
        const TarnGame::CharacterData* data = unit->CharacterData();
        if (!data || unit->FrontPosition == glm::vec3(0.0f)) continue;  // not placed yet
        if (!SearchAdmits(targetBits, data->selfType)) continue;
        const float distance = DistanceTo(*unit, front);
        if (std::isnan(distance)) return Walk::Scan;
        // Entries arrive by distance in x rather than in list order, so a tie has to be settled by
        // list index to agree with the plain scan.
        if (!best.unit || distance < best.distance || (distance == best.distance && entry.listIndex < best.listIndex))
            best = {unit, distance, entry.listIndex};
    }
    return Walk::Done;
}

}  // namespace

NearestEnemy TargetIndex::Nearest(const Team& enemies, const glm::vec3& front, std::int32_t targetBits,
                                  bool withBase) {
    Best best;
    Walk walk = WalkOutward(OrderOf(enemies), enemies, front, targetBits, best);
    // The order passed Fresh and would be returned again as it is, hence the explicit filing. The
    // best so far came from the outdated order and is dropped.
    if (walk == Walk::Stale) {
        Order& order = OrderOf(enemies);
        File(order, enemies);
        best = {};
        walk = WalkOutward(order, enemies, front, targetBits, best);
    }
    if (walk != Walk::Done) return FindNearestEnemy(enemies, front, targetBits, withBase);
    if (withBase && !enemies.empty())
        if (Character* base = enemies.front().Get()) {
            const float distance = DistanceTo(*base, front);
            if (std::isnan(distance)) return FindNearestEnemy(enemies, front, targetBits, withBase);
            // The strict comparison keeps a unit ahead of the base on a tie, as in the plain scan,
            // where the base comes last.
            if (!best.unit || distance < best.distance) best = {base, distance, 0};
        }
    return {best.unit, best.unit ? best.distance : 0.0f};
}

void TargetIndex::Moved(const SearchSlot& slot, float frontX, float backX) {
    if (slot.stamp == 0) return;
    for (Order& order : g_orders) {
        if (order.stamp != slot.stamp || slot.entry >= order.entries.size()) continue;
        const Entry& entry = order.entries[slot.entry];
        // Measured from the filed x, not from the previous report, so small steps do not add up:
        // filed at 2, then reported at 3 and at 2.5, the drift is 1.
        const float move = std::max(std::abs(frontX - entry.frontX), std::abs(backX - entry.backX));
        if (!std::isfinite(move)) order.scanOnly = true;
        else order.drift = std::max(order.drift, move);
        return;
    }
}

}  // namespace TarnGame::StrategyGameKit
