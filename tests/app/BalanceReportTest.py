"""The balance lab's report on a fixture of four records with known sums
(tests/data/balance-records.jsonl), and the driver end to end on a few
short runs of the real game. ctest runs it with Debian's python3:
  EG_BINARY=build/endless-gambit PYTHONPATH=scripts python3 -m unittest tests/app/BalanceReportTest.py
"""

import copy
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.dont_write_bytecode = True  # no __pycache__ in scripts/

import balance_report as br  # noqa: E402

FIXTURE = os.path.join(ROOT, "tests", "data", "balance-records.jsonl")

# The four runs: scores 100 and 200 lost their king (at 5 and 10 game
# minutes), 300 and 400 were still playing after 15 minutes.


class Aggregation(unittest.TestCase):
    def setUp(self):
        self.records = br.load(FIXTURE)

    def test_final_scores_and_ends(self):
        self.assertEqual(br.final_scores(self.records), [100, 200, 300, 400])
        self.assertEqual(br.quartiles(br.final_scores(self.records)), (175.0, 250.0, 325.0))
        self.assertEqual(br.ends(self.records), {"king-lost": 2, "playing": 2})

    def test_survival_counts_only_lost_kings_as_deaths(self):
        alive, reached = br.survival(self.records, [0, 100, 101, 150, 250, 401])
        self.assertEqual(alive, [1.0, 1.0, 0.75, 0.75, 0.5, 0.5])
        self.assertEqual(reached, [1.0, 1.0, 0.75, 0.75, 0.5, 0.0])

    def test_score_over_time_keeps_an_ended_runs_final_score(self):
        times, q1, median, q3 = br.score_over_time(self.records, minutes=15)
        self.assertEqual(len(times), 15)
        self.assertEqual((times[0], times[-1]), (1.0, 15.0))
        self.assertEqual(median[0], 20)          # 20, 20, 20, 25
        self.assertEqual(median[9], 200)         # 100 (kept), 200, 200, 250
        self.assertEqual(median[14], 250)        # 100, 200, 300, 375
        self.assertEqual((q1[14], q3[14]), (175, 318.75))

    def test_king_takers_by_band_and_where_they_set_out(self):
        takers = br.king_takers(self.records)
        self.assertEqual({b: dict(c) for b, c in takers.items()}, {1: {"rook": 1}, 2: {"knight": 1}})
        self.assertEqual(br.taker_offsets(self.records), {(2, 0): 1, (1, 2): 1})
        self.assertEqual(br.band_labels(self.records), ["0–50", "51–150", "151–300", "301–2500"])
        self.assertEqual(br.bands_reached(self.records), {1: 1, 2: 2, 3: 1})

    def test_income_and_the_runs_each_dark_price_takes(self):
        self.assertEqual(br.income_per_minute(self.records, "whitePoints"), [6, 6, 6, 8])
        afford = br.runs_to_afford(self.records)
        # 8 dark points earned in 4 runs, 5 kept (one run bought gold with 3),
        # 11.25 game minutes a run.
        self.assertEqual(afford["RoyalPieces"], (300, 150, 240, 150 * 11.25))
        self.assertEqual(afford["RemoveAds"][:2], (30, 15))
        self.assertEqual(list(afford), ["RoyalPieces", "StoneTiles", "RemoveAds"])

    def test_item_tallies_add_up_over_runs(self):
        self.assertEqual(br.item_tally(self.records, "used"), {"Boomb_S": 3, "CpPawn": 4})
        self.assertEqual(br.item_tally(self.records, "bought"), {"Boomb_S": 1, "CpPawn": 4, "Gold": 1})
        self.assertEqual(br.item_tally(self.records, "won"), {"Boomb_S": 1, "Gold": 1, "Ruby": 1})
        self.assertEqual(br.wheel_prizes(self.records), {"Boomb_S": 1, "Gold": 1, "Ruby": 1})
        self.assertEqual(br.tally(self.records, "piecesLost"), {"pawn": 2, "knight": 1})

    def test_checkpoints_share_and_median_minutes(self):
        rows = br.checkpoint_minutes(self.records)
        self.assertEqual([(s, share) for s, share, _ in rows], [(100, 1.0), (200, 0.75), (300, 0.5), (400, 0.25)])
        self.assertEqual(rows[0][2], 5.0)
        self.assertAlmostEqual(rows[1][2], 10.0)
        self.assertAlmostEqual(rows[3][2], 800 / 60)

    def test_no_dark_income_is_never_affordable(self):
        poor = copy.deepcopy(self.records)
        for r in poor:
            r["darkPoints"] = {"earned": 0, "spent": 0, "held": 0}
        self.assertTrue(math.isinf(br.runs_to_afford(poor)["StoneTiles"][1]))


class Plots(unittest.TestCase):
    def test_the_page_and_every_image_for_two_sets_on_the_same_axes(self):
        records = br.load(FIXTURE)
        better = copy.deepcopy(records)
        for r in better:
            r["score"] *= 2
            r["scoreOverTime"] = [2 * s for s in r["scoreOverTime"]]
        with tempfile.TemporaryDirectory() as out:
            images = br.report([("shipped", records), ("doubled", better)], out, minutes=15)
            self.assertEqual(len(images), 9)
            with open(os.path.join(out, "index.html"), encoding="utf-8") as f:
                page = f.read()
            for name in images:
                with open(os.path.join(out, name), "rb") as f:
                    self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", name)
                self.assertIn("src='%s'" % name, page)
            self.assertIn("<th>shipped</th><th>doubled</th>", page)
            self.assertIn("<td>250</td><td>500</td>", page)  # the two medians, side by side


class Driver(unittest.TestCase):
    """./scripts/balance on three short runs, against the shipped table read as another."""

    def test_records_in_seed_order_the_same_for_the_same_table_and_a_report(self):
        binary = os.environ.get("EG_BINARY")
        if not binary:
            self.skipTest("EG_BINARY names no game to run")
        with tempfile.TemporaryDirectory() as out:
            done = subprocess.run(
                [os.path.join(ROOT, "scripts", "balance"), "--runs", "3", "--minutes", "0.5",
                 "--first-seed", "5", "--jobs", "2", "--binary", binary, "--out", out,
                 "--against", os.path.join(ROOT, "resources", "spawns")],
                capture_output=True, text=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("3/3 runs", done.stderr)
            with open(os.path.join(out, "records.jsonl"), "rb") as f:
                ours = f.read()
            with open(os.path.join(out, "against.jsonl"), "rb") as f:
                theirs = f.read()
            self.assertEqual(ours, theirs)
            seeds = [json.loads(line)["seed"] for line in ours.decode().splitlines()]
            self.assertEqual(seeds, [5, 6, 7])
            self.assertTrue(os.path.exists(os.path.join(out, "index.html")))

    def test_a_table_that_does_not_read_stops_before_any_run(self):
        binary = os.environ.get("EG_BINARY")
        if not binary:
            self.skipTest("EG_BINARY names no game to run")
        with tempfile.TemporaryDirectory() as out:
            bad = os.path.join(out, "bad-spawns")
            with open(bad, "w") as f:
                f.write("RGBA(1, 1, 1, 1)\nabc\n")
            done = subprocess.run(
                [os.path.join(ROOT, "scripts", "balance"), "--runs", "2", "--binary", binary,
                 "--out", out, "--spawns", bad], capture_output=True, text=True, timeout=60)
            self.assertNotEqual(done.returncode, 0)
            self.assertIn("bad-spawns: line", done.stderr)
            self.assertFalse(os.path.exists(os.path.join(out, "records.jsonl")))


if __name__ == "__main__":
    unittest.main()
