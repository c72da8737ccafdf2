# SPDX-License-Identifier: GPL-3.0-or-later
# The page's diagram and guide in a real headless Chromium: a finger's drag on the plot moves the
# trip to the time under it, the cursor is drawn there, the event buttons step between stops, and
# the guide shows the case's own numbers, as the runner gives them.
import argparse
import json
import os
import shutil
import subprocess
import sys
import unittest

SKIP = 77  # CTest's SKIP_RETURN_CODE

# The browser as the page's other tests start it: the network blocked, the console read.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'web'))
from page_session import WIDE, PageSession  # noqa: E402

try:
    from selenium import webdriver
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.actions.pointer_input import PointerInput
    from selenium.webdriver.common.actions import interaction
except ImportError:
    webdriver = None

CURSOR = (80, 140, 255)
SPEEDS = '5,10,15,20,40'
LENGTH = 20

args = None


def browser_or_skip():
    missing = [p for p in ('chromium', 'chromedriver') if shutil.which(p) is None]
    if webdriver is None:
        missing.append('python3-selenium')
    if not missing:
        return
    message = 'missing: ' + ', '.join(missing)
    if os.environ.get('CI') == 'true':
        print(message, '(CI: the browser tests must run)')
        sys.exit(1)
    print('skipped,', message)
    sys.exit(SKIP)


class DiagramInTheBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = PageSession(args.page)
        cls.driver = cls.session.driver
        cls.driver.set_script_timeout(30)
        runner = subprocess.run([args.sim, '--speeds', SPEEDS, '--length', str(LENGTH), '--json'],
                                check=True, capture_output=True, text=True,
                                env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
        cls.desktop = json.loads(runner.stdout)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def tearDown(self):
        self.assertEqual(self.session.foreign_requests(), [], 'the page asked for something beyond its file')
        self.assertEqual(self.session.console_errors(), [], "the page's console shows errors")

    def js(self, script, *a):
        return self.driver.execute_script(script, *a)

    def finished_trip(self):
        d = self.driver
        self.session.open(f'speeds={SPEEDS}&length={LENGTH}')
        d.execute_async_script('''const done = arguments[0];
            const wait = () => (window.carovanaTest && window.carovanaTest.ready() && window.carovanaDiagram)
                ? done() : setTimeout(wait, 20);
            wait();''')
        self.js("document.getElementById('ManValida').click()")
        self.js("const d = document.getElementById('Durata'); d.value = '0'; d.dispatchEvent(new Event('change'))")
        self.js("document.getElementById('Via').click()")
        self.js("document.getElementById('Diagramma').click()")
        d.execute_async_script('''const done = arguments[0];
            const wait = () => window.carovanaTest.ended() ? done() : setTimeout(wait, 20);
            wait();''')
        self.js("document.getElementById('DiagrammaSpazioTempo').scrollIntoView()")

    def moment(self):
        return self.js('return window.carovanaTest.state().moment')

    def pixel(self, x, y):
        return tuple(self.js('''const c = document.getElementById('DiagrammaSpazioTempo');
            return Array.from(c.getContext('2d').getImageData(arguments[0], arguments[1], 1, 1).data.slice(0, 3));''',
                             x, y))

    def cursor_at(self, hours):
        """Whether the cursor's blue stands within a pixel of the plot's x for hours, at mid height."""
        layout = self.js('return window.carovanaDiagram.layout()')
        plot = layout['plot']
        x = plot['x'] + plot['w'] * hours / layout['hours']
        y = round(plot['y'] + plot['h'] / 2)
        return any(self.pixel(round(x) + dx, y) == CURSOR for dx in (-1, 0, 1))

    def test_a_drag_by_finger_moves_the_trip_and_its_cursor(self):
        self.finished_trip()
        end = self.moment()
        self.assertTrue(end['movable'])
        self.assertEqual(end['hours'], self.desktop['elapsed_hours'])
        self.assertTrue(self.cursor_at(end['hours']), 'the cursor at the end of the trip')
        layout = self.js('return window.carovanaDiagram.layout()')
        plot = layout['plot']
        canvas = self.driver.find_element('id', 'DiagrammaSpazioTempo')
        left = -canvas.size['width'] / 2  # the actions' offsets are from the element's centre
        top = -canvas.size['height'] / 2
        finger = PointerInput(interaction.POINTER_TOUCH, 'finger')
        actions = ActionBuilder(self.driver, mouse=finger)
        y = top + plot['y'] + plot['h'] * 0.5
        actions.pointer_action.move_to(canvas, round(left + plot['x'] + plot['w'] * 0.9), round(y))
        actions.pointer_action.pointer_down()
        for share in (0.8, 0.6, 0.4):
            actions.pointer_action.move_to(canvas, round(left + plot['x'] + plot['w'] * share), round(y))
        actions.pointer_action.pointer_up()
        actions.perform()
        lifted = round(left + plot['x'] + plot['w'] * 0.4) - left
        wanted = (lifted - plot['x']) / plot['w'] * layout['hours']
        shown = self.moment()
        # The last pass at or before the time under the finger: what a move to that time shows.
        self.assertLessEqual(shown['hours'], wanted)
        self.assertGreater(shown['hours'], wanted * 0.98)
        self.assertEqual(shown['reached'], end['reached'])
        self.assertTrue(self.cursor_at(shown['hours']), 'the cursor under the finger')
        self.assertFalse(self.cursor_at(end['hours']), 'no cursor left at the end')
        row = self.driver.find_element('id', 'MomentoMostrato').text
        self.assertTrue(row.startswith('Momento mostrato: '), row)
        self.assertIn(' di ' + self.desktop['elapsed'] + ' — ', row)

    def test_the_event_buttons_step_between_the_stops(self):
        self.finished_trip()
        stops = sorted({e['time_hours'] for e in self.desktop['events'] if e['kind'] != 'turn'})
        self.js("document.getElementById('EventoPrecedente').click()")
        before = self.moment()['hours']
        # One stop back from the end: the last event before it, as the runner listed them.
        self.assertLess(before, self.desktop['elapsed_hours'])
        self.assertIn(before, stops)
        self.assertTrue(self.cursor_at(before))
        self.js("document.getElementById('EventoSuccessivo').click()")
        self.assertEqual(self.moment()['hours'], self.desktop['elapsed_hours'])
        self.assertTrue(self.driver.find_element('id', 'EventoSuccessivo').get_property('disabled'))

    def test_on_a_phone_the_plot_is_drawn_at_its_own_size(self):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': 390, 'height': 844, 'deviceScaleFactor': 1, 'mobile': True})
        try:
            self.finished_trip()
            shown = self.js('''const c = document.getElementById('DiagrammaSpazioTempo');
                return [c.getBoundingClientRect().width, c.width, document.documentElement.clientWidth];''')
            # One canvas pixel to one screen pixel, within the phone's width: not shrunk by the page.
            self.assertEqual(shown[0], shown[1])
            self.assertLessEqual(shown[0], shown[2])
            self.js("document.getElementById('EventoPrecedente').click()")
            self.assertTrue(self.cursor_at(self.moment()['hours']))
        finally:
            self.session.resize(*WIDE)

    def test_the_guide_shows_the_cases_numbers(self):
        self.finished_trip()
        self.js("document.getElementById('Guida').click()")
        text = self.driver.find_element('id', 'TestoGuida').text
        self.assertIn(f"Il gruppo della moto: i K = {self.desktop['group_size']} più lenti", text)
        self.assertIn(f"= {self.desktop['predicted']}, il «Tempo previsto».", text)
        self.assertNotIn('Ctrl+W', text)


if __name__ == '__main__':
    parser = argparse.ArgumentParser()
    parser.add_argument('--page', required=True)
    parser.add_argument('--sim', required=True)
    args, rest = parser.parse_known_args()
    browser_or_skip()
    unittest.main(argv=[sys.argv[0]] + rest)
