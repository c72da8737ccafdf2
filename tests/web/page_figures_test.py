# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's figures against the desktop's, in one headless Chromium: the default case run to its
end, thirty random cases given in the address, the address's other two forms, a bad address's
notice; and the harness's own record of requests and console errors, shown to see what it must."""

import os
import random
import time

from page_common import FASTEST, HERE, PageTestCase, comma
from page_session import arguments, main

RED = "rgb(255, 0, 0)"


def random_speeds(count, seed=3210):
    """Cases of 2..32 walkers on 1..50 km; every third from 1..5 km/h, so that ties and slow groups
    come up, as the suite's own random trips do."""
    draw = random.Random(seed)
    cases = []
    for k in range(count):
        top = 1 + draw.randint(0, 98) % 5 if k % 3 == 0 else 99
        speeds = [1 + draw.randint(0, 98) % top for _ in range(draw.randint(2, 32))]
        cases.append((speeds, draw.randint(1, 50)))
    return cases


class PageFigures(PageTestCase):
    def final_figures(self, sim, where):
        """Tp, the group, the legs and the final texts of a finished page against the runner's."""
        rows = sim["rows"]
        n = len(rows)
        self.assertEqual(self.text("Tempo(1)"), sim["predicted"], f"{where}: Tempo(1)")
        self.assertEqual(self.text("Tempo(0)"), sim["elapsed"], f"{where}: Tempo(0)")
        self.assertEqual(self.text("Giunti"), sim["arrivals"], f"{where}: Giunti")
        self.assertEqual(self.texts([f"Impiegato({i})" for i in range(1, n + 1)]), [r["time"] for r in rows],
                         f"{where}: Impiegato")
        self.assertEqual(self.texts([f"d{k}({i})" for i in range(1, n + 1) for k in range(3)]),
                         [comma(leg) for r in rows for leg in r["legs"]], f"{where}: the legs")
        self.assertEqual(self.texts([f"VelLabel({i})" for i in range(1, n + 1)]), [str(r["speed"]) for r in rows],
                         f"{where}: the sorted speeds")
        # The group is the rows whose labels turn red.
        colours = self.js("return arguments[0].map((id) => getComputedStyle(document.getElementById(id)).color)",
                          [f"Impiegato({i})" for i in range(1, n + 1)])
        self.assertEqual([c == RED for c in colours], [r["in_group"] for r in rows], f"{where}: the group")
        self.assertEqual(sum(c == RED for c in colours), sim["group_size"], f"{where}: the group's size")

    def test_a_probe_page_shows_the_record_working(self):
        # The checks after every test would pass on a harness that recorded nothing: a page that
        # asks the network and writes an error shows that they see both, and that the asks fail.
        self.session.open()  # the page file's own folder is not the probe's: only the probe asks
        self.session.forget()
        self.session.driver.get("file://" + os.path.join(HERE, "data", "probe.html"))
        wanted = {"https://carovana.invalid/remote.js", "http://carovana.invalid/picture.png",
                  "https://carovana.invalid/data.json"}
        deadline = time.monotonic() + 10
        while not wanted <= set(self.session.foreign_requests()) and time.monotonic() < deadline:
            time.sleep(0.05)
        asked = self.session.foreign_requests()
        self.assertLessEqual(wanted, set(asked))
        self.assertEqual(asked.count("(failed: inspector)"), 3, "each ask is blocked by the driver")
        self.assertTrue(any("sonda: errore voluto" in e for e in self.session.console_errors()))
        self.session.forget()

    def test_the_default_case_ends_with_the_runners_texts(self):
        self.open()
        self.assertEqual([self.value("SetWalker"), self.value("PathLen"), self.value("SetFix")], ["32", "10", "10"])
        self.run_to_the_end()
        self.final_figures(self.runner("--fixed", "10", "--count", "32", "--length", "10"), "the default case")
        end = self.desktop(["--fixed", "10", "--count", "32", "--length", "10"], "end")
        self.assert_track(end["moments"][0], 32, "the default case's end")
        # One cell to one pixel on a wide screen.
        width = self.js("return document.querySelector('#Sfondo canvas, canvas#Sfondo').getBoundingClientRect().width")
        self.assertEqual(width, 1010)

    def test_random_cases_in_the_address_end_as_the_runner_says(self):
        for speeds, length in random_speeds(30):
            listed = ",".join(map(str, speeds))
            fragment = f"speeds={listed}&length={length}"
            with self.subTest(fragment=fragment):
                self.open(fragment)
                self.assertEqual(self.text("Avviso") or "", "", f"{fragment}: a notice")
                self.assertEqual(self.value("PathLen"), str(length))
                self.assertEqual(self.value("SetWalker"), str(len(speeds)))
                self.run_to_the_end()
                self.final_figures(self.runner("--speeds", listed, "--length", str(length)), fragment)

    def test_the_addresses_other_forms(self):
        cases = [
            ("count=32&fixed=10&length=10", ["--fixed", "10", "--count", "32", "--length", "10"]),
            ("count=5&fixed=37&length=3", ["--fixed", "37", "--count", "5", "--length", "3"]),
            ("count=8&random=40&seed=7", ["--random", "40", "--count", "8", "--seed", "7", "--length", "10"]),
            ("length=44&seed=123456789&random=99&count=31",
             ["--random", "99", "--count", "31", "--seed", "123456789", "--length", "44"]),
        ]
        for fragment, options in cases:
            with self.subTest(fragment=fragment):
                self.open(fragment)
                self.run_to_the_end()
                self.final_figures(self.runner(*options), fragment)

    def test_the_legs_follow_the_browsers_language(self):
        # As the window takes the system's separator: a point in English, where Italian has a comma.
        self.session.locale("en-US")
        try:
            self.open("speeds=5,10,15,20&length=20")
            self.run_to_the_end()
            sim = self.runner("--speeds", "5,10,15,20", "--length", "20")
            self.assertEqual(self.texts([f"d{k}({i})" for i in range(1, 5) for k in range(3)]),
                             [leg for r in sim["rows"] for leg in r["legs"]])
        finally:
            self.session.locale("it-IT")

    def test_a_phone_has_the_whole_page_across_and_the_track_scaled_evenly(self):
        self.session.resize(390, 844, scale=3, mobile=True)
        try:
            self.open()
            # A tap is a click.
            self.choose_durata(FASTEST)
            self.tap("ManValida")
            self.wait_phase("validated")
            self.tap("Via")
            self.session.wait_for("return carovanaTest.ended()", 60, "the run's end")
            across = self.js("return [document.documentElement.scrollWidth, innerWidth]")
            self.assertLessEqual(across[0], across[1], "the page scrolls sideways")
            for element_id in ("Sfondo", "ManValida", "Via", "Ferma", "Passo", "Ripristina", "Durata", "Giunti"):
                right = self.js("return document.getElementById(arguments[0]).getBoundingClientRect().right",
                                element_id)
                self.assertLessEqual(right, 390, f"{element_id} reaches past the screen's edge")
            box = self.js("const r = document.querySelector('#Sfondo canvas').getBoundingClientRect();"
                          "return [r.width, r.height]")
            self.assertLess(box[0], 390)
            self.assertAlmostEqual(box[1] / box[0], 481 / 1010, delta=1 / box[0], msg="scaled unevenly")
            # Scaled on the screen only: the cells are the desktop's still.
            end = self.desktop(["--fixed", "10", "--count", "32", "--length", "10"], "end")
            self.assert_track(end["moments"][0], 32, "the default case's end on a phone")
        finally:
            self.session.resize(1400, 1000)

    def accessible_nodes(self):
        """The page's accessibility tree as a screen reader gets it: (role, name, live, DOM id)."""
        nodes = []
        for node in self.session.cdp("Accessibility.getFullAXTree", {})["nodes"]:
            if node.get("ignored") or "backendDOMNodeId" not in node:
                continue
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            described = self.session.cdp("DOM.describeNode", {"backendNodeId": node["backendDOMNodeId"]})["node"]
            attributes = described.get("attributes", [])
            element_id = dict(zip(attributes[::2], attributes[1::2])).get("id", described.get("nodeName"))
            nodes.append((node.get("role", {}).get("value"), node.get("name", {}).get("value", ""),
                          properties.get("live"), element_id))
        return nodes

    def test_the_controls_are_named_and_the_run_is_announced(self):
        self.open("speeds=5,10,15,20,40&length=20")
        self.js("""window.heard = [];
new MutationObserver(() => heard.push(document.getElementById('Annuncio').textContent))
    .observe(document.getElementById('Annuncio'), {childList: true, characterData: true, subtree: true});""")
        self.click("Diagramma")
        self.click("Guida")
        # An id names one control, as an object name does in the window, with its panels open too.
        twice = self.js("const seen = {}; for (const e of document.querySelectorAll('[id]')) seen[e.id] = (seen[e.id] || 0) + 1;"
                        "return Object.keys(seen).filter((id) => seen[id] > 1)")
        self.assertEqual(twice, [], "ids given to more than one element")
        nodes = self.accessible_nodes()
        controls = {"button", "slider", "combobox", "radio", "checkbox", "textbox", "spinbutton"}
        self.assertEqual([(role, element_id) for role, name, _, element_id in nodes if role in controls and not name],
                         [], "controls with no name for a screen reader")
        self.assertGreaterEqual(sum(1 for role, *_ in nodes if role in controls), 15)
        self.click("Guida")
        self.run_to_the_end()
        sim = self.runner("--speeds", "5,10,15,20,40", "--length", "20")
        arrived, total = sim["arrivals"].split(" = ")[1].split("/")
        self.click("Ripristina")
        self.wait_phase("cleared")
        heard = self.session.wait_for("return heard.includes('Ripristinata') && heard", 10, "the last announcement")
        # In the window's words, in the order the window says them.
        said = [h for h in heard if h in ("Pronta", "Simulazione in corso", "Ripristinata") or h.startswith("Terminata")]
        self.assertEqual(said, ["Pronta", "Simulazione in corso",
                                f"Terminata: tempo impiegato {sim['elapsed']}, giunti {arrived} su {total}", "Ripristinata"])

    def test_only_the_announcements_are_a_live_region(self):
        # A box the run rewrites at every frame (Tempo(0), Giunti) must not speak by itself, or a
        # screen reader reads it out at every frame; the window says the run's progress in its
        # announcements alone, at most every 5 seconds.
        self.open()
        self.click("Diagramma")
        live = {element_id for _, _, live, element_id in self.accessible_nodes() if live not in (None, "off")}
        self.assertEqual(sorted(live), ["Annuncio"], "live regions")

    def test_a_bad_address_says_which_part_and_opens_the_default_case(self):
        cases = [
            ("speeds=5,abc,10", "«speeds=5,abc,10»"),
            ("speeds=5", "«speeds=5»"),
            ("speeds=5,10&length=51", "«length=51»"),
            ("count=33&fixed=10", "«count=33»"),
            ("count=4&fixed=0", "«fixed=0»"),
            ("count=4&random=20&seed=-1", "«seed=-1»"),
            ("fixed=10", "«fixed=10»"),
            ("speeds=5,10&fixed=10", "«speeds=5,10&fixed=10»"),
            ("velocita=5,10", "«velocita=5,10»"),
        ]
        for fragment, part in cases:
            with self.subTest(fragment=fragment):
                self.open(fragment)
                notice = self.text("Avviso")
                self.assertTrue(notice and notice.startswith("Indirizzo non valido"), f"{fragment}: {notice!r}")
                self.assertIn(part, notice)
                self.assertNotIn("\n", notice)
                # The default case, whole: 32 walkers at a fixed 10 km/h on 10 km, not validated.
                self.assertEqual(self.phase(), "not validated")
                self.assertEqual([self.value("SetWalker"), self.value("PathLen"), self.value("SetFix")],
                                 ["32", "10", "10"])
                self.assertTrue(self.js("return document.getElementById('VelType(0)').checked"))
        # A good address after a bad one shows no notice.
        self.open("speeds=5,10")
        self.assertEqual(self.text("Avviso") or "", "")


if __name__ == "__main__":
    PageTestCase.paths = arguments(["page", "sim", "replay"])
    main()
