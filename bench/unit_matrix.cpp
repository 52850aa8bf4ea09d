// One-kind armies of equal cost against each other on the shipped content: how often
// each kind beats each other kind. Not a timing benchmark: it fights the pairs it is
// given and prints one JSON line per fight, for tools/unit_matrix.py to tabulate.
//
//     unit_matrix A B [--seeds N] [--budget ENERGY] [--level N] [--cap SECONDS]
//
// Each seed fights twice, A on the player's side and then on the opponent's, so that
// neither side's ground (the keep behind it, which way it walks) favours a kind. An
// army is as many summons of its kind as the budget pays for at the kind's energy
// price (a summon brings the kind's count of units), all at the same level. A fight
// ends when one army has no living unit; at the cap it goes on points to the army
// with the clearly larger share of its blood left, else it is a draw.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Armies.h"
#include "ShippedGame.h"
#include "engine/core/Random.h"

using namespace TarnGame;
using namespace TarnGame::StrategyGameKit;

namespace {

struct Options {
    std::string a, b;
    int seeds = 3;
    int budget = 300;
    int level = 1;
    float capSeconds = 120.0f;
};

// How much more of its blood an army must have kept to win on points at the cap.
constexpr float kPointsMargin = 0.1f;

struct Outcome {
    char winner = 'd';  // 'a', 'b' or 'd' (a draw)
    float seconds = 0.0f;
    float aLeft = 0.0f, bLeft = 0.0f;  // each army's blood at the end, as a share of its start
    int aUnits = 0, bUnits = 0;
};

// The living blood of a team's army: every unit but its base and the hero.
float ArmyBlood(const CharacterLoader::Team& team) {
    float blood = 0.0f;
    for (std::size_t i = 1; i < team.size(); ++i) {
        const Character* unit = team[i].Get();
        if (unit && !unit->IsDead && !unit->isLeaderPlayer) blood += unit->Blood();
    }
    return blood;
}

// Bases that cannot fall, so that an army which slips past the other (fliers over
// walkers) cannot end the battle before the armies have fought it out.
void HoldBases(CharacterLoader& loader) {
    for (CharacterLoader::Team* team : {&loader.PlayerTeamList, &loader.OpponentTeamList})
        if (!team->empty())
            if (Character* base = (*team)[0].Get()) {
                base->SetMaxBlood(1e9f);
                base->SetBlood(1e9f);
            }
}

int DeployArmy(CharacterLoader& loader, const std::shared_ptr<CharacterData>& record, TeamType team, int budget) {
    const int summons = record->mpConsume > 0 ? static_cast<int>(static_cast<float>(budget) / record->mpConsume) : 0;
    const int units = summons * std::max(1, record->count);
    for (int i = 0; i < units; ++i) bench::SpawnInBand(loader, record, team, i, units);
    return units;
}

Outcome Fight(const Options& options, std::uint32_t seed, bool aIsPlayer) {
    bench::ShippedGame game;
    auto& units = game.Data().characterDataConfig.characterDataDictionary;
    const std::shared_ptr<CharacterData> a = units.at(options.a), b = units.at(options.b);
    a->level = b->level = options.level - 1;
    game.OpenQuietBattle("1001");
    engine::Random::Seed(seed);

    Outcome outcome;
    CharacterLoader* loader = CharacterLoader::Instance();
    if (!loader) return outcome;
    HoldBases(*loader);
    outcome.aUnits = DeployArmy(*loader, a, aIsPlayer ? TeamType::Player : TeamType::Opponent, options.budget);
    outcome.bUnits = DeployArmy(*loader, b, aIsPlayer ? TeamType::Opponent : TeamType::Player, options.budget);
    const CharacterLoader::Team& aTeam = aIsPlayer ? loader->PlayerTeamList : loader->OpponentTeamList;
    const CharacterLoader::Team& bTeam = aIsPlayer ? loader->OpponentTeamList : loader->PlayerTeamList;
    const float aStart = ArmyBlood(aTeam), bStart = ArmyBlood(bTeam);

    constexpr double kFrame = 1.0 / bench::ShippedGame::kFps;
    const int capFrames = static_cast<int>(options.capSeconds * bench::ShippedGame::kFps);
    float aBlood = aStart, bBlood = bStart;
    int frame = 0;
    for (; frame < capFrames && aBlood > 0.0f && bBlood > 0.0f; ++frame) {
        game.Engine().Step(kFrame);
        aBlood = ArmyBlood(aTeam);
        bBlood = ArmyBlood(bTeam);
    }
    outcome.seconds = static_cast<float>(frame * kFrame);
    outcome.aLeft = aStart > 0.0f ? aBlood / aStart : 0.0f;
    outcome.bLeft = bStart > 0.0f ? bBlood / bStart : 0.0f;
    const float lead = outcome.aLeft - outcome.bLeft;
    if (aBlood <= 0.0f || bBlood <= 0.0f) outcome.winner = aBlood > 0.0f ? 'a' : bBlood > 0.0f ? 'b' : 'd';
    else outcome.winner = std::abs(lead) < kPointsMargin ? 'd' : lead > 0.0f ? 'a' : 'b';
    return outcome;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seeds") && hasValue) options.seeds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--budget") && hasValue) options.budget = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--level") && hasValue) options.level = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--cap") && hasValue) options.capSeconds = static_cast<float>(std::atof(argv[++i]));
        else if (argv[i][0] != '-' && positional < 2) (positional++ ? options.b : options.a) = argv[i];
        else return false;
    }
    return positional == 2 && options.seeds > 0 && options.budget > 0 && options.level >= 1 && options.capSeconds > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: unit_matrix A B [--seeds N] [--budget ENERGY] [--level N] [--cap SECONDS]\n");
        return 2;
    }
    for (int seed = 1; seed <= options.seeds; ++seed)
        for (const bool aIsPlayer : {true, false}) {
            const Outcome o = Fight(options, static_cast<std::uint32_t>(seed), aIsPlayer);
            std::printf(
                "{\"a\": \"%s\", \"b\": \"%s\", \"seed\": %d, \"aSide\": \"%s\", \"winner\": \"%c\", "
                "\"seconds\": %.2f, \"aLeft\": %.3f, \"bLeft\": %.3f, \"aUnits\": %d, \"bUnits\": %d}\n",
                options.a.c_str(), options.b.c_str(), seed, aIsPlayer ? "player" : "opponent", o.winner, o.seconds,
                o.aLeft, o.bLeft, o.aUnits, o.bUnits);
            std::fflush(stdout);
        }
    return 0;
}
