# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's moments against the desktop replay's, in one headless Chromium: a run suspended, a
step, the previous and the next event, the diagram's cursor and the trip resumed to its end each
show the texts and the track cells the desktop shows at that moment; and a trial by the keyboard
alone, as a presenter's remote gives it."""

import time

try:
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
except ImportError:  # main() says so and skips
    ActionChains = Keys = None

from page_common import PageTestCase
from page_session import arguments, main

# Four walkers on 20 km: some 3800 passes and four stops of pick-ups and drop-offs before the end.
CASE = ["--speeds", "5,10,15,20", "--length", "20"]
FRAGMENT = "speeds=5,10,15,20&length=20"
N = 4


class PageMoments(PageTestCase):
    def assert_shows(self, expected, where):
        """The page stands at the desktop's moment: the same pass, its time, texts and cells."""
        shown = self.moment()
        self.assertEqual((shown["pass"], shown["hours"]), (expected["pass"], expected["hours"]), where)
        self.assert_run_texts(expected, N, where)
        self.assert_track(expected, N, where)
        return shown

    def one(self, query):
        return self.desktop(CASE, query)["moments"][0]

    def suspended_mid_run(self, after=4):
        """Suspended some way into a run at "20 s": a fifth of the trip, where the machine keeps up."""
        self.open(FRAGMENT)
        self.choose_durata("20 s")
        self.click("ManValida")
        self.wait_phase("validated")
        self.click("Via")
        time.sleep(after)
        self.click("Ferma")
        self.wait_phase("suspended")

    def test_suspend_step_and_the_events_show_the_desktops_moments(self):
        self.open(FRAGMENT)
        self.choose_durata("60 s")
        self.click("ManValida")
        self.wait_phase("validated")
        desktop = self.desktop(CASE, "validated")
        self.assert_track(desktop["moments"][0], N, "after Convalida")
        self.click("Via")
        self.wait_phase("running")
        self.assert_plan_texts(desktop, "after Via")
        time.sleep(1.5)
        self.click("Ferma")
        self.wait_phase("suspended")
        self.assertEqual(self.text("Ferma"), "Riprendi")
        shown = self.moment()
        self.assertGreater(shown["pass"], 0, "suspended before the first pass")
        self.assertLess(shown["pass"], desktop["passes"], "the run ended before it was suspended")
        shown = self.assert_shows(self.one(f"pass:{shown['pass']}"), "suspended")

        # A step plays on at the pace: a quick one, so that it ends soon.
        self.choose_durata("5 s")
        self.click("Passo")
        self.wait_phase("suspended")
        shown = self.assert_shows(self.one(f"step:{shown['hours']!r}"), "after Passo")

        # The event buttons are the diagram's; opening it moves nothing.
        self.click("Diagramma")
        self.assert_shows(self.one(f"pass:{shown['pass']}"), "with the diagram open")
        self.click("EventoPrecedente")
        shown = self.assert_shows(self.one(f"previous:{shown['hours']!r}"), "after Evento precedente")

        self.click("EventoSuccessivo")
        shown = self.assert_shows(self.one(f"next:{shown['hours']!r}:{shown['reached']!r}"), "after Evento successivo")

        # Resumed, the trip ends as an undisturbed run ends.
        self.click("Ferma")
        self.session.wait_for("return carovanaTest.ended()", 30, "the run's end")
        self.wait_phase("finished")
        self.assert_shows(self.one("end"), "at the end")
        self.assert_plan_texts(desktop, "at the end")

    def test_the_diagrams_cursor_shows_the_desktops_moment(self):
        self.suspended_mid_run()
        reached = self.moment()["reached"]
        self.click("Diagramma")
        cursor = self.session.driver.find_element("id", "Cursore")
        self.assertTrue(cursor.is_enabled(), "the cursor of a suspended run")
        # Home, then the arrows: each step a thousandth of the way reached, as a drag lands.
        for keys, share in (([Keys.HOME], 0), ([Keys.ARROW_RIGHT] * 250, 0.25), ([Keys.END], 1),
                            ([Keys.ARROW_LEFT] * 100, 0.9)):
            cursor.send_keys(*keys)
            shown = self.moment()
            where = f"the cursor at {share} of the way"
            self.assertAlmostEqual(shown["hours"], share * reached, delta=reached / 1000 + 1e-3, msg=where)
            self.assert_shows(self.one(f"hours:{shown['hours']!r}"), where)
        # A drag over the plot with the pointer moves the trip to the time under it.
        plot = self.session.driver.find_element("id", "DiagrammaSpazioTempo")
        layout = self.js("return carovanaDiagram.layout()")
        x_of = lambda hours: layout["plot"]["x"] + layout["plot"]["w"] * hours / layout["hours"]
        centre = (plot.size["width"] / 2, plot.size["height"] / 2)
        y = layout["plot"]["y"] + layout["plot"]["h"] / 2 - centre[1]
        ActionChains(self.session.driver) \
            .move_to_element_with_offset(plot, round(x_of(0.8 * reached) - centre[0]), round(y)) \
            .click_and_hold().move_by_offset(round(x_of(0.5 * reached) - x_of(0.8 * reached)), 0) \
            .release().perform()
        shown = self.moment()
        pixel = layout["hours"] / layout["plot"]["w"]
        self.assertAlmostEqual(shown["hours"], 0.5 * reached, delta=2 * pixel, msg="a drag on the plot")
        self.assert_shows(self.one(f"hours:{shown['hours']!r}"), "after a drag on the plot")

    def test_a_trial_by_the_keyboard_alone(self):
        self.open(FRAGMENT)
        keys = ActionChains(self.session.driver)

        def press(*sequence):
            for key in sequence:
                keys.send_keys(key).perform()

        def focused():
            return self.js("return document.activeElement && document.activeElement.id")

        # No click: the page opens with the focus where the first key acts.
        self.assertEqual(focused(), "ManValida", "the focus at the start")
        press(Keys.PAGE_DOWN)
        self.wait_phase("validated")
        self.assertEqual(focused(), "Via")
        press("-", "-")  # slower: "120 s"
        self.assertEqual(self.js("const s = document.getElementById('Durata'); return s.options[s.selectedIndex].text"),
                         "120 s")
        press(Keys.PAGE_DOWN)
        self.wait_phase("running")
        self.assertEqual(focused(), "Ferma")
        time.sleep(1.5)
        press("b")
        self.wait_phase("suspended")
        shown = self.assert_shows(self.one(f"pass:{self.moment()['pass']}"), "suspended by B")
        press(Keys.PAGE_UP)
        shown = self.assert_shows(self.one(f"previous:{shown['hours']!r}"), "back by Page Up")
        press("+", "+", "+")  # "10 s": the step plays on at the pace
        press("p")
        self.wait_phase("suspended")
        shown = self.assert_shows(self.one(f"step:{shown['hours']!r}"), "a step by P")
        press("+", "+")  # as fast as it goes
        press(".")
        self.session.wait_for("return carovanaTest.ended()", 30, "the run's end")
        self.wait_phase("finished")
        end = self.assert_shows(self.one("end"), "the end")
        # Once the trip has ended, Page Up and Page Down walk it back and forth.
        press(Keys.PAGE_UP)
        back = self.assert_shows(self.one(f"previous:{end['hours']!r}"), "Page Up at the end")
        press(Keys.PAGE_DOWN)
        self.assert_shows(self.one(f"next:{back['hours']!r}:{end['reached']!r}"), "Page Down after it")
        press("r")
        self.wait_phase("cleared")
        self.assertEqual(self.texts(["Tempo(0)", "Tempo(1)", "Giunti"]), ["0h00m00s", "0h00m00s", "0/0 + 0/0 = 0/0"])


if __name__ == "__main__":
    PageTestCase.paths = arguments(["page", "sim", "replay"])
    main()
