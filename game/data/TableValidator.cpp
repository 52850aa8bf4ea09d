/*
 * Cross-checks the game's content tables and returns what does not fit together as a list of
 * ContentFault, leaving the data as it was. ValidateTables builds a Checker, which first keys the
 * records by id in maps and then runs its checks against those maps, so the indexing has to come
 * first. A failed check adds a fault and the pass goes on, so one run can show many problems at
 * once. ValidateLineUp and ValidateSpriteTable work without the Checker, on the summon line-up and
 * on the sprite arrays that are read by position. ReportContentFaults only logs a finished list;
 * what to do about the faults is left to the caller.
 */
#include "game/data/TableValidator.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/platform/Log.h"
#include "game/data/ArcheryGameData.h"
#include "game/data/SaveFile.h"
#include "game/data/StrategyGameData.h"
#include "game/data/UnitIds.h"

namespace TarnGame {
namespace {
using StrategyGameKit::AIData;
using StrategyGameKit::AttackData;
using StrategyGameKit::BuffData;
using StrategyGameKit::BuffType;
using StrategyGameKit::DamageBoxData;
using StrategyGameKit::PathType;
using StrategyGameKit::ProjectileData;
using StrategyGameKit::PropType;

constexpr int kTopLevelNumber = 10;  // level numbers run 1..10: growth rows 2..10
// The fault texts in CheckStages spell this number out as 7, so a change here needs those words
// changed too.
constexpr int kStagesPerChapter = 7;
// The summon bar's buttons.
constexpr std::size_t kLineUpMax = 8;
// A minimum, not an exact count: a longer sign-in list passes. The fault text in CheckRewards
// repeats the 7 in words.
constexpr std::size_t kSignInDays = 7;
// The bits of a damage box's teams that choose what it may hit.
constexpr std::int32_t kKnownTeams = static_cast<std::int32_t>(AttackTeamType::ToAllTeammate) |
                                     static_cast<std::int32_t>(AttackTeamType::ToAllOpponent) |
                                     static_cast<std::int32_t>(AttackTeamType::ToSelf);

// Cuts a '|'-separated id list into its parts: "a|b" gives "a" and "b", and an empty text gives no
// parts at all. Empty pieces inside a list are kept, so "a|" gives "a" and "", and the caller's
// lookup then reports the empty id instead of passing over it.
std::vector<std::string> SplitBars(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        // For the last piece `bar` is npos, which makes the length huge; substr clamps it to the
        // end of the text.
        parts.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

// True when the whole text is one number in 0..INT32_MAX. Comparing `end` with the end of the text
// rejects trailing characters such as "12a", and an overflow comes back in `error`. Leading zeros
// pass, so "010" is decimal. CheckScript relies on this test before it calls std::stoll, which
// throws on text that is no number.
bool IsDecimal(const std::string& text) {
    if (text.empty()) return false;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= INT32_MAX;
}

// Pads to at least two digits, as the variant ids need: 3 gives "03" and 10 gives "10".
std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Pads to at least three digits, the form of the level in a growth row: 2 gives "002" and 10 gives
// "010".
std::string ThreeDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// One pass over the tables. It keeps a reference to the data and its maps point into the lists, so
// the data must outlive the Checker and the lists must not change while it runs. Use an instance
// once, because Run moves the collected faults out.
class Checker {
public:
    explicit Checker(const StrategyGameData& data) : d_(data) {}

    std::vector<ContentFault> Run() {
        // Fills the maps that the checks below look ids up in; on empty maps nearly every
        // reference would be reported as missing. The order of the calls after it decides only the
        // order of the faults.
        IndexTables();
        CheckUnits();
        CheckGrowthTable();
        CheckVariants();
        CheckStages();
        CheckGear();
        CheckCombat();
        CheckRewards();
        CheckGlobals();
        CheckProfile();
        return std::move(faults_);
    }

private:
    // Records a fault and returns, so a check carries on after it. Code that cannot go on with the
    // bad value has to skip it itself, as CheckScript does with `continue`.
    void Fault(std::string table, std::string record, std::string field, std::string message) {
        faults_.push_back({std::move(table), std::move(record), std::move(field), std::move(message)});
    }

    // Keys each list, reporting repeats; the first record of a key is the one checked against.
    template <class T, class Key>
    std::map<std::string, const T*> Index(const char* table, const Table<T>& list, Key key) {
        // The entries must not be null, since each is dereferenced for its key. emplace leaves an
        // existing entry alone, so with two records of the key "1003" the map keeps the first and
        // the second becomes a fault.
        std::map<std::string, const T*> index;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string k = key(*list[i]);
            if (!index.emplace(k, list[i].get()).second)
                Fault(table, Label(k, i), "", "duplicate key \"" + k + "\" in " + table);
        }
        return index;
    }

    // Gives a record without a key a name by its place in the list, so that it can still be found:
    // an empty key at index 4 becomes "[4]".
    static std::string Label(const std::string& key, std::size_t i) {
        return key.empty() ? "[" + std::to_string(i) + "]" : key;
    }

    // Builds one map for each table that other records refer to, reporting duplicate keys on the
    // way. Growth rows are keyed by Key(), the others by their id field.
    void IndexTables() {
        units_ = Index("characterDataConfig.characterDataList", d_.characterDataConfig.characterDataList,
                       [](const CharacterData& r) { return r.Id; });
        grows_ = Index("characterGrowDataConfig.characterGrowDataList",
                       d_.characterGrowDataConfig.characterGrowDataList, [](const CharacterGrowData& r) { return r.Key(); });
        npcs_ = Index("npcConfig.npcDataList", d_.npcConfig.npcDataList, [](const NPCData& r) { return r.id; });
        weapons_ = Index("weaponConfig.weaponDataList", d_.weaponConfig.weaponDataList,
                         [](const WeaponData& r) { return r.id; });
        equips_ = Index("equipConfig.equipDataList", d_.equipConfig.equipDataList,
                        [](const EquipData& r) { return r.id; });
        drops_ = Index("dropPackageConfig.dropPackageDataList", d_.dropPackageConfig.dropPackageDataList,
                       [](const DropPackageData& r) { return r.id; });
        stages_ = Index("stageDataConfig.stageDataList", d_.stageDataConfig.stageDataList,
                        [](const StageData& r) { return r.id; });
        const AttackDataConfig& a = d_.attackDataConfig;
        attacks_ = Index("attackDataConfig.attackDataList", a.attackDataList, [](const AttackData& r) { return r.id; });
        projectiles_ = Index("attackDataConfig.projectileDataList", a.projectileDataList,
                             [](const ProjectileData& r) { return r.id; });
        boxes_ = Index("attackDataConfig.damageBoxDataList", a.damageBoxDataList,
                       [](const DamageBoxData& r) { return r.id; });
        buffs_ = Index("attackDataConfig.buffDataList", a.buffDataList, [](const BuffData& r) { return r.id; });
        ais_ = Index("aiConfig.aiList", d_.aiConfig.aiList, [](const AIData& r) { return r.id; });
        globals_ = Index("globalDataConfig.globalDataList", d_.globalDataConfig.globalDataList,
                         [](const GlobalData& r) { return r.id; });
        // The returned map is dropped because nothing looks these records up by id here; the call
        // is made for its duplicate check alone.
        Index("diamond2GoldDataConfig.diamond2GoldDataList", d_.diamond2GoldDataConfig.diamond2GoldDataList,
              [](const Diamond2GoldData& r) { return r.id; });
    }

    // The common test for a reference: a fault unless `id` is a key of `index`. With `noneAllowed`
    // the text "-1" counts as "no reference" and passes; without it "-1" is looked up like any
    // other id. An empty id is not treated as "none", so a caller whose field may be empty has to
    // test that first, as CheckVariants does for dropPackageId.
    template <class Map>
    void Names(const Map& index, const std::string& id, const char* table, const std::string& record,
               const char* field, const char* target, bool noneAllowed = false) {
        if (noneAllowed && id == "-1") return;
        if (!index.count(id)) Fault(table, record, field, "names \"" + id + "\", which " + target + " lacks");
    }

    // Checks the units the game needs by fixed id, then each unit's references and its growth
    // rows. The rows are held twice, inside the unit and in the growth table, and the loop over
    // growList keeps the two in step.
    void CheckUnits() {
        const char* t = "characterDataConfig.characterDataList";
        for (const char* id : {UnitIds::kFirstUnit, UnitIds::kBase, UnitIds::kSkeleton})
            if (!units_.count(id)) Fault(t, id, "Id", std::string("the unit \"") + id + "\" is required");
        const auto& list = d_.characterDataConfig.characterDataList;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CharacterData& u = *list[i];
            const std::string r = Label(u.Id, i);
            if (!SaveFile::IsPlainName(u.Id))
                Fault(t, r, "Id", "\"" + u.Id + "\" is not a plain name (letters, digits, '_', '-'), yet names a save file");
            if (u.resourceFileName.empty()) Fault(t, r, "resourceFileName", "is empty");
            Names(attacks_, u.attackId_1, t, r, "attackId_1", "attackDataConfig.attackDataList", true);
            Names(attacks_, u.attackId_2, t, r, "attackId_2", "attackDataConfig.attackDataList", true);
            Names(ais_, u.AIBehaviorId, t, r, "AIBehaviorId", "aiConfig.aiList", true);
            if (u.count < 1) Fault(t, r, "count", "must be at least 1");
            // Level number 1 has no row of its own, so ten level numbers need nine rows. A wrong
            // count does not stop the loop below, which still checks the rows that are there.
            if (u.growList.size() != kTopLevelNumber - 1)
                Fault(t, r, "growList", "holds " + std::to_string(u.growList.size()) + " rows; level numbers 2.." +
                                            std::to_string(kTopLevelNumber) + " need " +
                                            std::to_string(kTopLevelNumber - 1));
            for (std::size_t k = 0; k < u.growList.size(); ++k) {
                const CharacterGrowData& g = u.growList[k];
                const std::string field = "growList[" + std::to_string(k) + "]";
                // The row's index fixes its level number: index 0 must be "002" and index 8 must
                // be "010". A gap or a swap in the list therefore shows up at the first row that
                // is out of place.
                const std::string want = ThreeDigits(static_cast<int>(k) + 2);
                // The growth table is searched only for a row that is the right one for its place,
                // so a misplaced row gives one fault and not two.
                if (g.characterId != u.Id || g.level != want)
                    Fault(t, r, field, "is the row \"" + g.Key() + "\"; expected \"" + u.Id + want + "\"");
                else if (!grows_.count(g.Key()))
                    Fault(t, r, field, "\"" + g.Key() + "\" is missing from characterGrowDataConfig.characterGrowDataList");
            }
            // `level` counts from 0, and 0 needs no row. With nine rows the values 0 to 9 pass and
            // 10 is a fault.
            if (u.level < 0 || u.level > static_cast<int>(u.growList.size()))
                Fault(t, r, "level", "has no growth row for level " + std::to_string(u.level));
        }
    }

    // The other direction of the test in CheckUnits: there a unit's rows must exist in this table,
    // here each row of the table must belong to a known unit.
    void CheckGrowthTable() {
        const char* t = "characterGrowDataConfig.characterGrowDataList";
        for (const auto& g : d_.characterGrowDataConfig.characterGrowDataList) {
            Names(units_, g->characterId, t, g->Key(), "characterId", "characterDataConfig.characterDataList");
            if (g->level.size() != 3 || !IsDecimal(g->level))
                Fault(t, g->Key(), "level", "\"" + g->level + "\" is not a three-digit level number");
        }
    }

    // The units whose attacks can put a CallSkeleton buff on someone.
    bool Summons(const CharacterData& unit) const {
        // Follows the ids from attack to segments to damage boxes to buffs, and stops at the first
        // CallSkeleton found. A link that leads nowhere is skipped without a fault, because
        // CheckUnits and CheckCombat report missing references themselves.
        for (const std::string* attackId : {&unit.attackId_1, &unit.attackId_2}) {
            auto attack = attacks_.find(*attackId);
            if (attack == attacks_.end()) continue;
            for (const std::string& segment : SplitBars(attack->second->segments)) {
                // A segment is taken as a damage box id by default. For a projectile attack it
                // names a projectile instead, so the list is replaced by the boxes that projectile
                // carries, or by nothing if the projectile is unknown.
                std::vector<std::string> boxIds{segment};
                if (attack->second->propType == PropType::Projectile) {
                    auto p = projectiles_.find(segment);
                    boxIds = p == projectiles_.end() ? std::vector<std::string>{} : SplitBars(p->second->damageBoxs);
                }
                for (const std::string& boxId : boxIds) {
                    auto box = boxes_.find(boxId);
                    if (box == boxes_.end()) continue;
                    for (const std::string& buffId : SplitBars(box->second->buffId)) {
                        auto buff = buffs_.find(buffId);
                        if (buff != buffs_.end() && buff->second->buffType == BuffType::CallSkeleton) return true;
                    }
                }
            }
        }
        return false;
    }

    // Checks the opponents' records, whose ids are put together from a unit id and a level, first
    // from the side of the variants and then from the side of the units that must have them.
    void CheckVariants() {
        const char* t = "npcConfig.npcDataList";
        const auto& list = d_.npcConfig.npcDataList;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const NPCData& n = *list[i];
            const std::string r = Label(n.id, i);
            Names(units_, n.characterId, t, r, "characterId", "characterDataConfig.characterDataList");
            Names(ais_, n.aiId, t, r, "aiId", "aiConfig.aiList", true);
            // Both an empty id and "-1" mean that the variant drops nothing; the empty one is
            // tested here because Names would report it.
            if (!n.dropPackageId.empty())
                Names(drops_, n.dropPackageId, t, r, "dropPackageId", "dropPackageConfig.dropPackageDataList", true);
            if (n.dropChance < 0 || n.dropChance > 1) Fault(t, r, "dropChance", "must lie in 0..1");
            if (n.hp <= 0) Fault(t, r, "hp", "must be above 0");
            // Variants are built by number: unit id followed by the two-digit level.
            if (!IsDecimal(n.id) || n.id.size() != n.characterId.size() + 2 || n.id.rfind(n.characterId, 0) != 0)
                Fault(t, r, "id", "must be the unit id \"" + n.characterId + "\" followed by a two-digit level");
            auto unit = units_.find(n.characterId);
            // The size test comes before Summons and before the substr below, which takes
            // characters 3 and 4 as the level. That fits a unit id of three characters: "10203" is
            // level "03", and its skeleton must be the skeleton's unit id followed by "03".
            if (unit != units_.end() && n.id.size() >= 5 && Summons(*unit->second)) {
                const std::string skeleton = UnitIds::kSkeleton + n.id.substr(3, 2);
                Names(npcs_, skeleton, t, r, "id", "npcConfig.npcDataList (the skeleton it summons)");
            }
        }
        // Units that cross the dead line come back as the variant of their level + 1.
        for (const auto& unit : d_.characterDataConfig.characterDataList) {
            // Only units shown in the main view, and the skeleton, need the full row of variants;
            // the others are passed over.
            if (!unit->isMianViewDisplay && unit->Id != UnitIds::kSkeleton) continue;
            // Runs from level 0 up to and including the number of growth rows, while variants are
            // numbered from 1. A unit "102" with nine rows thus needs "10201" for level 0 through
            // "10210" for level 9.
            for (int level = 0; level <= static_cast<int>(unit->growList.size()); ++level) {
                const std::string id = unit->Id + TwoDigits(level + 1);
                if (!npcs_.count(id))
                    Fault("characterDataConfig.characterDataList", unit->Id, "Id",
                          "the variant \"" + id + "\" for a unit of level " + std::to_string(level) +
                              " returning as an opponent is missing from npcConfig.npcDataList");
            }
        }
    }

    // Checks one opponent script of a stage. On a map stage an entry names a variant outright; in
    // an endless stage it is the number of the first variant, and each of the `steps` difficulty
    // steps adds one to it. `field` is the name of the list, used to build the path shown in the
    // fault.
    void CheckScript(const StageData& s, const char* field, const std::vector<OpponentUnit>& script, int steps) {
        const char* t = "stageDataConfig.stageDataList";
        for (std::size_t k = 0; k < script.size(); ++k) {
            const OpponentUnit& e = script[k];
            const std::string f = std::string(field) + "[" + std::to_string(k) + "].opponentId";
            if (e.nextGap < 0) Fault(t, s.id, f, "nextGap must not be negative");
            if (!s.IsEndless()) {
                Names(npcs_, e.opponentId, t, s.id, f.c_str(), "npcConfig.npcDataList");
                continue;
            }
            // Must come before std::stoll, which would throw on other text. The upper limit in
            // IsDecimal also keeps the sums below far from overflow.
            if (!IsDecimal(e.opponentId)) {
                Fault(t, s.id, f, "\"" + e.opponentId + "\" must be a decimal number in an endless stage");
                continue;
            }
            const long long base = std::stoll(e.opponentId);
            // With "10201" and three steps the variants 10201, 10202 and 10203 must exist. The id
            // is rebuilt from a number, so leading zeros of the script's text are not part of the
            // lookup.
            for (int step = 0; step < steps; ++step) {
                const std::string id = std::to_string(base + step);
                if (!npcs_.count(id))
                    Fault(t, s.id, f, "difficulty step " + std::to_string(step) + " needs the variant \"" + id +
                                          "\", which npcConfig.npcDataList lacks");
            }
        }
    }

    // Checks each stage alone, then the place of the map stages in the list, then the chain that
    // links them. Those places matter because the map finds a stage by its index, so inserting a
    // stage in the middle shifts the ones after it.
    void CheckStages() {
        const char* t = "stageDataConfig.stageDataList";
        const auto& list = d_.stageDataConfig.stageDataList;
        const auto stepsEntry = globals_.find(GlobalDataConfig::kEndlessStepsId);
        const GlobalData* stepsValue = stepsEntry != globals_.end() ? stepsEntry->second : nullptr;
        // The cast drops a fraction, so 2.7 counts as 2. A missing entry or a value below 1 gives
        // one step, so that an endless script has at least its first variant checked.
        const int steps = stepsValue ? std::max(1, static_cast<int>(stepsValue->value)) : 1;
        bool anyEndless = false;
        std::size_t mapStages = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const StageData& s = *list[i];
            const std::string r = Label(s.id, i);
            anyEndless = anyEndless || s.IsEndless();
            if (!IsDecimal(s.id)) Fault(t, r, "id", "\"" + s.id + "\" must be a decimal number");
            if (s.statueHp <= 0) Fault(t, r, "statueHp", "must be above 0");
            if (s.initEnergy < 0) Fault(t, r, "initEnergy", "must not be negative");
            // Endless battles are never won, so only a map stage needs its pay.
            if (!s.hasGoldAward && !s.IsEndless()) Fault(t, r, "goldAward", "is missing: a victory pays no gold");
            if (s.hasGoldAward && s.goldAward < 0) Fault(t, r, "goldAward", "must not be negative: a victory pays no gold");
            CheckScript(s, "opponentunitList_Init", s.opponentunitList_Init, steps);
            CheckScript(s, "opponentunitList_Loop", s.opponentunitList_Loop, steps);
            // One of the two lists is enough; only a stage with both empty sends nobody.
            if (s.opponentunitList_Init.empty() && s.opponentunitList_Loop.empty())
                Fault(t, r, "opponentunitList_Init", "the stage sends no opponent");
            for (const std::string& unit : s.stagePreviewList)
                Names(units_, unit, t, r, "stagePreviewList", "characterDataConfig.characterDataList");
            // Stages off the map leave the loop here, before the position test, and are not
            // counted in `mapStages`.
            if (s.chapter == -1) {
                if (!s.IsEndless()) Fault(t, r, "chapter", "a stage off the map (-1) must be an endless stage (id \"9...\")");
                continue;
            }
            if (s.IsEndless()) Fault(t, r, "chapter", "an endless stage must have chapter -1");
            // The map picks a stage's button by its list position: chapter c, stage p at 7(c-1)+p-1.
            const long long want = static_cast<long long>(kStagesPerChapter) * (s.chapter - 1) + s.stageNum - 1;
            // The range is tested first, so an index is compared only for a stage that has a place
            // on the map. Chapter 2, stage 3 belongs at 7 * 1 + 3 - 1 = 9, the tenth entry.
            // Together with the unique index this makes the map stages fill the front of the list
            // without gaps, ahead of the endless ones.
            if (s.chapter < 1 || s.stageNum < 1 || s.stageNum > kStagesPerChapter)
                Fault(t, r, "stageNum", "chapter " + std::to_string(s.chapter) + " stage " + std::to_string(s.stageNum) +
                                            " has no place on a chapter map of 7 stages");
            else if (want != static_cast<long long>(i))
                Fault(t, r, "stageNum", "chapter " + std::to_string(s.chapter) + " stage " + std::to_string(s.stageNum) +
                                            " must be list entry " + std::to_string(want) + ", not " + std::to_string(i));
            // Counts the stages with a chapter, including those just reported as misplaced; the
            // chain check below uses the count as the length of the map part.
            ++mapStages;
        }
        // The map stages form one chain in list order, each unlocking the next.
        for (std::size_t i = 0; i < mapStages && i < list.size(); ++i) {
            const StageData& s = *list[i];
            const bool last = i + 1 == mapStages;
            // The last map stage must end the chain with "-1", the others must name the entry
            // after them. With 14 map stages, entry 12 names the id of entry 13, and entry 13
            // holds "-1". Reading `i + 1` stays in range because `last` is false only while a
            // further counted stage follows.
            const std::string want = last ? "-1" : list[i + 1]->id;
            // If the list is out of order, an off-map stage can sit among these first entries; it
            // takes no part in the chain and is left out.
            if (s.chapter != -1 && s.nextStageId != want)
                Fault(t, Label(s.id, i), "nextStageId", "is \"" + s.nextStageId + "\"; the next stage in the list is \"" + want + "\"");
        }
        if (!anyEndless) Fault(t, "", "id", "no endless stage: an id starting with \"9\" is required");
        // "-1" is not accepted here: the current stage has to be a real record.
        Names(stages_, d_.currentStageId, "StrategyGameData", "", "currentStageId", "stageDataConfig.stageDataList");
    }

    // The rules that bows and equipment share: an item names its next level in its own table, with
    // "-1" at the end of the chain. `Rec` needs id, nextLevelId and the three prices, so a new
    // kind of gear with these fields can use it as well.
    template <class Map, class Rec>
    void CheckChain(const char* t, const Map& index, const Rec& rec) {
        Names(index, rec.nextLevelId, t, rec.id, "nextLevelId", t, true);
        // The length is tested first, since `size() - 2` on a shorter id would wrap around and
        // make substr throw.
        if (rec.id.size() < 2 || !IsDecimal(rec.id.substr(rec.id.size() - 2)))
            Fault(t, rec.id, "id", "must end in two digits, the level");
        if (rec.goldNeed < -1 || rec.diamondNeed < -1 || rec.adsNeed < -1)
            Fault(t, rec.id, "goldNeed", "prices are -1 (not sold that way) or more");
    }

    // Bows get two tests beyond the shared ones. Their attack is required, so "-1" is a fault here
    // although a unit's attack may be "-1".
    void CheckGear() {
        const char* w = "weaponConfig.weaponDataList";
        for (const auto& bow : d_.weaponConfig.weaponDataList) {
            CheckChain(w, weapons_, *bow);
            Names(attacks_, bow->attackId, w, bow->id, "attackId", "attackDataConfig.attackDataList");
            if (bow->throwSpeed_min > bow->throwSpeed_max) Fault(w, bow->id, "throwSpeed_min", "exceeds throwSpeed_max");
        }
        for (const auto& item : d_.equipConfig.equipDataList) CheckChain("equipConfig.equipDataList", equips_, *item);
    }

    // Follows attacks to projectiles or boxes, projectiles to boxes, and boxes to buffs, one table
    // at a time. Summons walks the same links and relies on this method to report the broken ones.
    void CheckCombat() {
        const char* at = "attackDataConfig.attackDataList";
        for (const auto& a : d_.attackDataConfig.attackDataList) {
            const std::vector<std::string> segments = SplitBars(a->segments);
            // Only an empty text gives no parts. A stray bar gives an empty part, which the lookup
            // below reports as a missing id.
            if (segments.empty()) Fault(at, a->id, "segments", "is empty");
            for (const std::string& s : segments) {
                if (a->propType == PropType::DamageBox)
                    Names(boxes_, s, at, a->id, "segments", "attackDataConfig.damageBoxDataList");
                else
                    Names(projectiles_, s, at, a->id, "segments", "attackDataConfig.projectileDataList");
            }
            if (a->CDMax < 0) Fault(at, a->id, "CDMax", "must not be negative");
        }
        const char* pt = "attackDataConfig.projectileDataList";
        for (const auto& p : d_.attackDataConfig.projectileDataList) {
            // A projectile with no boxes passes, as the loop then has nothing to check; the same
            // holds for a box without buffs further down.
            for (const std::string& b : SplitBars(p->damageBoxs))
                Names(boxes_, b, pt, p->id, "damageBoxs", "attackDataConfig.damageBoxDataList");
            if (p->resourcePath.empty()) Fault(pt, p->id, "resourcePath", "is empty");
            // Speed is required for the two straight paths alone; a projectile on another path may
            // leave it at 0.
            const bool straight = p->pathType == PathType::StraightLine_NoTarget || p->pathType == PathType::StraightLine_AimTarget;
            if (straight && p->speed <= 0) Fault(pt, p->id, "speed", "a straight flight needs a speed above 0");
            if (p->flightSprite < -1) Fault(pt, p->id, "flightSprite", "must be a sprite index or -1");
            if (p->restSprite < -1) Fault(pt, p->id, "restSprite", "must be a sprite index or -1");
        }
        const char* bt = "attackDataConfig.damageBoxDataList";
        for (const auto& b : d_.attackDataConfig.damageBoxDataList) {
            for (const std::string& buff : SplitBars(b->buffId))
                Names(buffs_, buff, bt, b->id, "buffId", "attackDataConfig.buffDataList");
            if (b->duration <= 0) Fault(bt, b->id, "duration", "must be above 0");
            // One known bit is enough. By the values in the message the mask is 7: a type of 6
            // passes, 8 is a fault, and 9 passes because its lowest bit is known.
            if ((b->attackTeamType & kKnownTeams) == 0)
                Fault(bt, b->id, "attackTeamType",
                      "names no team (ToAllTeammate 1, ToAllOpponent 2, ToSelf 4): the box would hit nothing");
            // A box that does not push its target may leave the time at 0.
            if (b->targetShift > 0 && b->targetShiftTime <= 0)
                Fault(bt, b->id, "targetShiftTime", "a push-back needs a time above 0");
        }
        const char* ft = "attackDataConfig.buffDataList";
        if (!buffs_.count(UnitIds::kSlowDownBuff))
            Fault(ft, UnitIds::kSlowDownBuff, "id",
                  std::string("the slow-down record \"") + UnitIds::kSlowDownBuff + "\" is required");
        // The type is tested only when the record was found, since the end iterator must not be
        // dereferenced.
        auto key = buffs_.find("key");
        if (key == buffs_.end())
            Fault(ft, "key", "id", "the first-attack award record \"key\" is required");
        else if (key->second->buffType != BuffType::FirstAttackAward)
            Fault(ft, "key", "buffType", "the record \"key\" must be a FirstAttackAward");
        for (const auto& ai : d_.aiConfig.aiList) {
            if (ai->dodgeDistance_min > ai->dodgeDistance_max)
                Fault("aiConfig.aiList", ai->id, "dodgeDistance_min", "exceeds dodgeDistance_max");
            if (ai->triggerTimes < 0) Fault("aiConfig.aiList", ai->id, "triggerTimes", "must not be negative");
        }
    }

    // Checks drop packages, the length of the sign-in list, and the bands for changing diamonds
    // into gold.
    void CheckRewards() {
        const char* dt = "dropPackageConfig.dropPackageDataList";
        for (const auto& pack : d_.dropPackageConfig.dropPackageDataList) {
            float total = 0;
            for (const DropItem& item : pack->dropItemList) {
                if (item.chance < 0 || item.currency < 0) Fault(dt, pack->id, "dropItemList", "item \"" + item.id + "\" has a negative chance or amount");
                // A faulty item still goes into the sum, so a negative chance lowers the total
                // compared below.
                total += item.chance;
            }
            // The margin allows for float rounding: ten chances of 0.1 can add up to slightly more
            // than 1. A total below 1 is accepted.
            if (total > 1.0001f) Fault(dt, pack->id, "dropItemList", "the chances add up to more than 1");
        }
        if (d_.signInDataList.size() < kSignInDays)
            Fault("signInDataList", "", "", "holds " + std::to_string(d_.signInDataList.size()) + " days; 7 are needed");
        const char* gt = "diamond2GoldDataConfig.diamond2GoldDataList";
        for (const auto& band : d_.diamond2GoldDataConfig.diamond2GoldDataList) {
            // Equal limits are a fault as well: with both at 100 the draw has no value left, since
            // it excludes the maximum.
            if (band->goldRandomMin >= band->goldRandomMax)
                Fault(gt, band->id, "goldRandomMax", "must exceed goldRandomMin (the draw excludes the maximum)");
            if (band->goldImageName != "gold1" && band->goldImageName != "gold2" && band->goldImageName != "gold3")
                Fault(gt, band->id, "goldImageName", "must be \"gold1\", \"gold2\" or \"gold3\"");
        }
    }

    // Global values are reached in two ways, by id and by position, and each needs its own test:
    // the ids could be complete while the list is still too short for the positions.
    void CheckGlobals() {
        for (const char* id : GlobalDataConfig::kNamedIds)
            if (!globals_.count(id))
                Fault("globalDataConfig.globalDataList", id, "id", std::string("the global value \"") + id + "\" is required");
        // Positions count from 0, so reading up to position 12 takes at least 13 entries.
        if (d_.globalDataConfig.globalDataList.size() <= GlobalDataConfig::kLastNamedPosition)
            Fault("globalDataConfig.globalDataList", "", "", "values are read by position up to 12; the list holds " +
                                                                 std::to_string(d_.globalDataConfig.globalDataList.size()));
    }

    // Checks the ids in the profile and line-up held by the data itself. None of them may be "-1",
    // so the bow, the hat, the equipment and the story stage must each name a record.
    void CheckProfile() {
        const StrategyGameProfile& p = d_.profile;
        Names(weapons_, p.weaponId, "StrategyGameData.profile", "", "weaponId", "weaponConfig.weaponDataList");
        Names(equips_, p.hatId, "StrategyGameData.profile", "", "hatId", "equipConfig.equipDataList");
        Names(equips_, p.equipId, "StrategyGameData.profile", "", "equipId", "equipConfig.equipDataList");
        Names(stages_, p.mainMissionProgress, "StrategyGameData.profile", "", "mainMissionProgress",
              "stageDataConfig.stageDataList");
        for (const std::string& id : d_.fightCandidateConfig.fightCandidateList)
            Names(units_, id, "StrategyGameData.fightCandidateConfig", "", "fightCandidateList",
                  "characterDataConfig.characterDataList");
    }

    const StrategyGameData& d_;
    std::vector<ContentFault> faults_;
    // Lookup maps from key to record, filled by IndexTables. The pointers do not own the records;
    // they belong to the lists in `d_`.
    std::map<std::string, const CharacterData*> units_;
    std::map<std::string, const CharacterGrowData*> grows_;
    std::map<std::string, const NPCData*> npcs_;
    std::map<std::string, const WeaponData*> weapons_;
    std::map<std::string, const EquipData*> equips_;
    std::map<std::string, const DropPackageData*> drops_;
    std::map<std::string, const StageData*> stages_;
    std::map<std::string, const AttackData*> attacks_;
    std::map<std::string, const ProjectileData*> projectiles_;
    std::map<std::string, const DamageBoxData*> boxes_;
    std::map<std::string, const BuffData*> buffs_;
    std::map<std::string, const AIData*> ais_;
    std::map<std::string, const GlobalData*> globals_;
};
}  // namespace

// Leaves out the parts that are empty, with their separators. A profile fault without a record
// reads "StrategyGameData.profile, field weaponId: ...", and one about a whole list is just the
// table and the message.
std::string ContentFault::Text() const {
    std::string text = table;
    if (!record.empty()) text += " " + record;
    if (!field.empty()) text += ", field " + field;
    return text + ": " + message;
}

// Makes a new Checker for each call, so repeated calls do not mix their faults.
std::vector<ContentFault> ValidateTables(const StrategyGameData& data) { return Checker(data).Run(); }

// Checks the line-up as FightCandidateList() returns it, whereas CheckProfile reads the field
// directly. An empty or overlong line-up is a fault, a unit listed twice is not.
std::vector<ContentFault> ValidateLineUp(const StrategyGameData& data) {
    const char* t = "FightCandidateConfigKey";
    const auto& list = data.fightCandidateConfig.FightCandidateList();
    const auto& units = data.characterDataConfig.characterDataList;
    std::vector<ContentFault> faults;
    if (list.empty()) faults.push_back({t, "", "", "the line-up is empty: battles start with an empty summon bar"});
    if (list.size() > kLineUpMax)
        faults.push_back({t, "", "", "the line-up holds " + std::to_string(list.size()) + " units; the summon bar shows " +
                                          std::to_string(kLineUpMax)});
    // Runs even when the list is too long, so unknown units past the eighth are reported too.
    // Entries are labelled by position because the same id may occur more than once. Null records
    // in the unit table are skipped.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::none_of(units.begin(), units.end(), [&](const auto& unit) { return unit && unit->Id == list[i]; }))
            faults.push_back({t, "entry " + std::to_string(i), "", "names the unit \"" + list[i] +
                                                                    "\", which characterDataConfig.characterDataList lacks"});
    return faults;
}

// Checks array lengths only, not what the sprites hold. Most are minimums, so spare sprites at the
// end do no harm.
std::vector<ContentFault> ValidateSpriteTable(const ArcheryGameData& sprites, const StrategyGameData& data) {
    std::vector<ContentFault> faults;
    const DisplayUISprite& s = sprites.UISpriteArray;
    if (s.bloodSprites.size() < 4)
        faults.push_back({"ArcheryGameData.UISpriteArray", "", "bloodSprites", "four health-bar sprites are needed"});
    const std::size_t units = data.characterDataConfig.characterDataList.size();
    // An exact match, unlike the other arrays: portraits pair with units by position, so adding a
    // unit to the table needs a portrait added as well.
    if (s.playerSprites.size() != units)
        faults.push_back({"ArcheryGameData.UISpriteArray", "", "playerSprites",
                          "holds " + std::to_string(s.playerSprites.size()) + " portraits for " + std::to_string(units) + " units"});
    if (s.halfWeaponSprites.size() < 4)
        faults.push_back({"ArcheryGameData.UISpriteArray", "", "halfWeaponSprites", "four projectile sprites are needed"});
    if (s.CongratulationViewArray.size() < 3)
        faults.push_back({"ArcheryGameData.UISpriteArray", "", "CongratulationViewArray", "three gold pictures are needed"});
    // Entry 5 is the sixth, hence the minimum of six.
    if (s.mySprites.size() < 6)
        faults.push_back({"ArcheryGameData.UISpriteArray", "", "mySprites", "the map reads entries up to 5"});
    return faults;
}

// Logs and returns, without throwing or stopping the game. The total comes last, after the single
// faults.
void ReportContentFaults(const std::string& file, const std::vector<ContentFault>& faults) {
    for (const ContentFault& fault : faults) engine::Log::Error("content fault: " + file + ": " + fault.Text());
    if (!faults.empty()) engine::Log::Error("content check: " + std::to_string(faults.size()) + " fault(s) in the game tables");
}

}  // namespace TarnGame
