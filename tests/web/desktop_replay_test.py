# SPDX-License-Identifier: GPL-3.0-or-later
"""desktop_replay, the browser tests' yardstick, against the runner: the same case gives the same
plan and final texts, and its moves land where the window's would. No browser is needed."""

import random
import unittest

from page_session import arguments, run_json

PATHS = arguments(["sim", "replay"])

# The address's three kinds of case, as the runner's options.
CASES = [
    ["--speeds", "5,10,15,20", "--length", "20"],
    ["--speeds", "9,33,98", "--length", "37"],
    ["--fixed", "10", "--count", "32", "--length", "10"],
    ["--fixed", "1", "--count", "32", "--length", "10"],
    ["--random", "40", "--count", "8", "--seed", "7", "--length", "10"],
    ["--speeds", "99,1", "--length", "50"],
]


def random_cases(count, seed=32):
    draw = random.Random(seed)
    cases = []
    for _ in range(count):
        speeds = [draw.randint(1, 99) for _ in range(draw.randint(2, 32))]
        cases.append(["--speeds", ",".join(map(str, speeds)), "--length", str(draw.randint(1, 50))])
    return cases


def replay(case, *queries):
    return run_json([PATHS["replay"], *case, *queries])


def expand(rows):
    """A track's rows of colour runs as 32 lists of 1014 colours."""
    return [[colour for colour, run in row for _ in range(run)] for row in rows]


class DesktopReplayTest(unittest.TestCase):
    def test_plan_and_final_texts_equal_the_runners(self):
        for case in CASES + random_cases(10):
            with self.subTest(case=" ".join(case)):
                sim = run_json([PATHS["sim"], *case, "--json"])
                got = replay(case, "end")
                end = got["moments"][0]
                self.assertEqual(got["predicted"], sim["predicted"])
                self.assertEqual(got["group_size"], sim["group_size"])
                self.assertEqual(got["legs"], [row["legs"] for row in sim["rows"]])
                self.assertEqual(got["speeds"], [row["speed"] for row in sim["rows"]])
                self.assertEqual(got["passes"], sim["passes"])
                self.assertEqual(end["hours"], sim["elapsed_hours"])
                self.assertEqual(end["elapsed"], sim["elapsed"])
                self.assertEqual(end["arrivals"], sim["arrivals"])
                self.assertEqual(end["impiegato"], [row["time"] for row in sim["rows"]])
                # Every row's marker stops where the runner's final picture has it.
                cells = expand(end["track"])
                for i, row in enumerate(sim["rows"]):
                    x = row["marker_column"]
                    self.assertNotEqual(cells[i][x + 9], "000000", f"row {i + 1}")
                    self.assertEqual(cells[i][x + 10:], ["000000"] * (1004 - x), f"row {i + 1}")

    def test_moves_land_on_the_events(self):
        case = CASES[0]
        got = replay(case, "pass:0", "step:0", "hours:0.3", "step:0.3", "previous:0.3",
                     "next:0.3:0.7", "next:0.3:0.2", "previous:0")
        events = [e["hours"] for e in got["events"]]
        start, step0, at, step, previous, upcoming, beyond, none = got["moments"]
        self.assertEqual((start["pass"], start["elapsed"]), (0, "0h00m00s"))
        # The first step ends with the first drop-off, 0h10m16s.
        self.assertEqual(step0["hours"], events[1])
        self.assertEqual(step0["elapsed"], "0h10m16s")
        # A click shows the last pass at or before it; a step goes to the next event after it.
        self.assertLessEqual(at["hours"], 0.3)
        self.assertEqual(step["hours"], min(h for h in events if h > at["hours"]))
        self.assertEqual(previous["hours"], max(h for h in events if h < at["hours"]))
        self.assertEqual(upcoming["hours"], step["hours"])
        # Where the run has not got as far as the next event, and before the first, there is none.
        self.assertIsNone(beyond)
        self.assertIsNone(none)
        self.assertEqual(len(expand(start["track"])), 32)
        self.assertTrue(all(len(row) == 1014 for row in expand(start["track"])))


if __name__ == "__main__":
    unittest.main(verbosity=2)
