#!/usr/bin/env python3
"""What the balance tools conclude from the lines they read: the campaign tool's
parse of the bot's battle lines and its targets, and the unit matrix's scores."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import campaign  # noqa: E402
import unit_matrix  # noqa: E402

# Two chapters of three stages, enough to show a chapter's last stage.
STAGES = [("1001", 1, 1), ("1002", 1, 2), ("1003", 1, 3), ("1004", 2, 1), ("1005", 2, 2), ("1006", 2, 3)]


def battles(*plays):
    """A run from (stage, won) pairs, numbered and tried as the bot numbers them."""
    out, tries = [], {}
    for n, (stage, won) in enumerate(plays, 1):
        tries[stage] = tries.get(stage, 0) + 1
        out.append({"battle": n, "stage": stage, "won": won, "seconds": 60.0 + n, "gold": 10 * n,
                    "diamonds": 0, "hero_deaths": 0 if won else 1, "try": tries[stage]})
    return out


def clean_run(extra_tries):
    """Every stage won, with `extra_tries` losses before each win of the named stages."""
    plays = []
    for sid, _, _ in STAGES:
        plays += [(sid, False)] * extra_tries.get(sid, 0) + [(sid, True)]
    return battles(*plays)


class CampaignTest(unittest.TestCase):
    def test_parses_the_bots_battle_line_and_nothing_else(self):
        line = "[info] bot: battle 12 stage 1004 won 93.4 s gold 1520 diamonds 35 hero_deaths 1 try 2\n"
        self.assertEqual(campaign.parse(line), {"battle": 12, "stage": "1004", "won": True, "seconds": 93.4,
                                                "gold": 1520, "diamonds": 35, "hero_deaths": 1, "try": 2})
        for other in ("[info] bot: bought keep level for 90 gold", "[info] bot: daily gift day 1",
                      "[info] bot: battle 3 stage endless lost 80.0 s gold 0 diamonds 0 hero_deaths 1 try 1 kills 9"):
            self.assertIsNone(campaign.parse(other), other)

    def checks(self, runs):
        rows = campaign.stage_rows(STAGES, runs)
        checks, _ = campaign.targets(rows, runs, STAGES[-1][0])
        return rows, {name: ok for name, _, ok in checks}

    def test_a_stage_some_seed_never_won_misses_the_tries_target(self):
        stuck = battles(("1001", True), ("1002", True), ("1003", False), ("1003", False))
        rows, ok = self.checks([clean_run({}), stuck])
        self.assertEqual((rows[2]["seeds"], rows[2]["won"], rows[2]["tries"]), (2, 1, 1.0))
        self.assertFalse(ok["No stage needs more than 4 tries on average"])
        self.assertFalse(ok["The campaign takes 60-120 battles"])  # one seed never finished

    def test_tries_first_try_wins_and_the_chapters_hardest_stage(self):
        cases = [  # extra tries per stage of two seeds -> chapter 1's last stage is the hardest?
            ({"1003": 1}, {"1003": 2}, True),
            ({"1002": 2}, {"1003": 1}, False),
            # equal tries: fewer first-try wins make 1003 the harder
            ({"1002": 1}, {"1003": 1}, True),
        ]
        for first, second, hardest in cases:
            rows, ok = self.checks([clean_run(first), clean_run(second)])
            self.assertEqual(ok["Chapter 1: its last stage is the hardest"], hardest, (first, second))
        rows, ok = self.checks([clean_run({"1001": 1}), clean_run({})])
        self.assertEqual((rows[0]["tries"], rows[0]["first_try"]), (1.5, 0.5))
        self.assertFalse(ok["Stage 1001 won at the first try by at least 95 % of seeds"])

    def test_endless_kills_must_rise_at_every_level(self):
        levels = campaign.ENDLESS_LEVELS
        rising = {level: [2 * i + 1, 2 * i + 2] for i, level in enumerate(levels)}
        flat = {**rising, levels[1]: rising[levels[0]]}
        self.assertTrue(campaign.endless_check(rising)[2])
        self.assertFalse(campaign.endless_check(flat)[2])


class UnitMatrixTest(unittest.TestCase):
    def test_scores_count_a_draw_half_and_both_ways(self):
        kinds = [("100", "Swordsman", 10), ("101", "Javelin thrower", 12)]
        fights = [{"a": "100", "b": "101", "winner": w} for w in ("a", "a", "d", "b")]
        score = unit_matrix.tabulate(kinds, fights)
        self.assertEqual((score["100", "101"], score["101", "100"]), (0.625, 0.375))
        won, lost, even, _ = unit_matrix.verdicts(kinds, score)["101"]
        self.assertEqual((won, lost, even), (0, 1, 0))


if __name__ == "__main__":
    unittest.main()
