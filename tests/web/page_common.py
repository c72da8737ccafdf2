# SPDX-License-Identifier: GPL-3.0-or-later
"""What the browser tests share: reading the page as a user sees it (an element's text, its
controls' state, the track canvas's pixels) and asking the desktop's engine what it shows."""

import os
import unittest

from page_session import PageSession, run_json

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "track_pixels.js"), encoding="utf-8") as source:
    TRACK_PIXELS = source.read()

# The page's Durata entries by caption, as the desktop's.
FASTEST = "Massima velocità"


def comma(leg):
    """A leg as the desktop writes it under an Italian locale: the browser is started in Italian."""
    return leg.replace(".", ",")


class PageTestCase(unittest.TestCase):
    """One browser for the whole class; after every test, nothing asked of the network and no
    error on the console."""

    paths = None  # set by the module: page, sim, replay
    session = None

    @classmethod
    def setUpClass(cls):
        cls.session = PageSession(cls.paths["page"])

    @classmethod
    def tearDownClass(cls):
        if cls.session:
            cls.session.close()

    def tearDown(self):
        self.assertEqual(self.session.foreign_requests(), [], "the page asked for something beyond its file")
        self.assertEqual(self.session.console_errors(), [], "the page's console shows errors")

    # The page.
    def open(self, fragment=""):
        self.session.open(fragment)
        self.session.wait_for("return window.carovanaTest && carovanaTest.ready()", 15,
                              "the page's start")
        return self.session

    def js(self, script, *args):
        return self.session.js(script, *args)

    def text(self, element_id):
        return self.js("const e = document.getElementById(arguments[0]);"
                       "return e === null ? null : e.textContent.trim()", element_id)

    def texts(self, ids):
        return self.js("return arguments[0].map((id) => { const e = document.getElementById(id);"
                       " return e === null ? null : e.textContent.trim(); })", ids)

    def value(self, element_id):
        return self.js("return document.getElementById(arguments[0]).value", element_id)

    def enabled(self, element_id):
        return self.js("return !document.getElementById(arguments[0]).disabled", element_id)

    def click(self, element_id):
        element = self.session.driver.find_element("id", element_id)
        self.assertTrue(element.is_enabled(), f"{element_id} is disabled")
        element.click()

    def tap(self, element_id):
        """A finger's tap on the element's middle, as a phone's screen gives it (touch emulated)."""
        self.js("document.getElementById(arguments[0]).scrollIntoView({block: 'center'})", element_id)
        x, y = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2]", element_id)
        self.session.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.session.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def phase(self):
        return self.js("return carovanaTest.phase()")

    def wait_phase(self, *phases, timeout=30):
        return self.session.wait_for("return arguments[0].includes(carovanaTest.phase()) && carovanaTest.phase()",
                                     timeout, f"the phase {' or '.join(phases)}", list(phases))

    def choose_durata(self, caption):
        chosen = self.js("""
const select = document.getElementById('Durata');
const option = [...select.options].find((o) => o.text.trim() === arguments[0]);
if (!option) return null;
select.value = option.value;
select.dispatchEvent(new Event('input', {bubbles: true}));
select.dispatchEvent(new Event('change', {bubbles: true}));
return select.options[select.selectedIndex].text.trim();""", caption)
        self.assertEqual(chosen, caption, "Durata has no such entry")

    def run_to_the_end(self):
        """Convalida, Via at the fastest pace, and the trip's end."""
        self.choose_durata(FASTEST)
        self.click("ManValida")
        self.wait_phase("validated")
        self.click("Via")
        self.session.wait_for("return carovanaTest.ended()", 60, "the run's end")
        self.wait_phase("finished")

    def moment(self):
        """The moment the page says it shows: {hours, reached, ...} and its pass."""
        return self.js("const s = carovanaTest.state(); return Object.assign({pass: carovanaTest.pass()}, s.moment)")

    # The desktop.
    def runner(self, *options):
        return run_json([self.paths["sim"], *options, "--json"])

    def desktop(self, case, *queries):
        return run_json([self.paths["replay"], *case, *queries])

    # What the page shows against what the desktop shows.
    def assert_run_texts(self, moment, participants, where):
        """Tempo(0), Giunti and each row's Impiegato as the desktop has them at the moment."""
        ids = ["Tempo(0)", "Giunti"] + [f"Impiegato({i})" for i in range(1, participants + 1)]
        self.assertEqual(self.texts(ids), [moment["elapsed"], moment["arrivals"]] + moment["impiegato"], where)

    def assert_plan_texts(self, desktop, where):
        """Tempo(1) and every row's legs as the desktop's plan writes them."""
        n = desktop["participants"]
        ids = ["Tempo(1)"] + [f"d{k}({i})" for i in range(1, n + 1) for k in range(3)]
        legs = [comma(leg) for row in desktop["legs"] for leg in row]
        self.assertEqual(self.texts(ids), [desktop["predicted"]] + legs, where)

    def assert_track(self, moment, participants, where):
        canvas = self.session.driver.find_element("css selector", "#Sfondo canvas, canvas#Sfondo")
        differences = self.js(TRACK_PIXELS, canvas, moment["track"], participants)
        self.assertEqual(differences, [], f"{where}: the track's cells differ from the desktop's")
