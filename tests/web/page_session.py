# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser tests' harness: Debian's Chromium, headless, driven through chromedriver.

One PageSession is one browser: a fixed viewport at a device pixel ratio of 1, every address
outside the page's own file blocked, and a record of what the page asked for and what its
console said. A missing browser or driver skips the tests outside CI and fails them under
CI=true, as the suite's screen tests do.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests

BROWSER_CANDIDATES = ("/usr/bin/chromium", "/usr/lib/chromium/chromium")
DRIVER_CANDIDATES = ("/usr/bin/chromedriver", "/usr/lib/chromium/chromedriver")

# Wide enough for the track's 1014 columns, one to a pixel, beside nothing else narrowing it.
WIDE = (1400, 1000)
# Every scheme a page could reach another machine by; the page's own file is file://.
BLOCKED = ["http://*", "https://*", "ws://*", "wss://*", "ftp://*"]


class Unavailable(Exception):
    """No browser to test with: a skip outside CI, a failure in it."""


def _first_executable(paths):
    for path in paths:
        if os.path.isfile(path) and os.access(path, os.X_OK):
            return path
    return None


def _selenium():
    try:
        from selenium import webdriver  # noqa: F401
        return webdriver
    except ImportError as error:
        raise Unavailable(f"python3-selenium is missing ({error}); run scripts/setup.sh") from error


class PageSession:
    """A headless Chromium showing one page file; `open` loads it afresh with an address fragment."""

    def __init__(self, page, width=WIDE[0], height=WIDE[1], scale=1, mobile=False, locale="it-IT"):
        webdriver = _selenium()
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service

        browser = _first_executable(BROWSER_CANDIDATES)
        driver = _first_executable(DRIVER_CANDIDATES)
        if not browser or not driver:
            raise Unavailable("chromium or chromium-driver is missing; run scripts/setup.sh")
        if not os.path.isfile(page):
            raise AssertionError(f"no page at {page}: build the target carovana_web")
        self.page = os.path.abspath(page)
        self.url = "file://" + urllib.parse.quote(self.page)
        self.profile = tempfile.mkdtemp(prefix="carovana-chromium-")

        options = Options()
        options.binary_location = browser
        for flag in ("--headless", "--disable-gpu", "--no-first-run", "--no-default-browser-check",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-default-apps", "--disable-extensions", "--mute-audio",
                     "--force-device-scale-factor=%g" % scale, "--window-size=%d,%d" % (width, height),
                     # Nothing resolves and no proxy answers: the blocked list's second line.
                     "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost",
                     "--user-data-dir=" + self.profile, "--lang=" + locale, "--accept-lang=" + locale):
            options.add_argument(flag)
        if os.geteuid() == 0:
            # Chromium refuses to start as root inside its sandbox.
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(driver), options=options)
        except Exception as error:  # the driver's own message says why it could not start
            shutil.rmtree(self.profile, ignore_errors=True)
            raise Unavailable(f"chromium did not start headless: {error}") from error
        self.driver.set_script_timeout(120)
        self.cdp("Network.enable", {})
        self.cdp("Network.setBlockedURLs", {"urls": BLOCKED})
        self.locale(locale)
        self.resize(width, height, scale, mobile)
        self.requests = []
        self.console = []

    def resize(self, width, height, scale=1, mobile=False):
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": mobile, "maxTouchPoints": 5})

    def locale(self, locale):
        """The language the page's numbers are written in (Intl's default), from the next load on."""
        self.cdp("Emulation.setLocaleOverride", {"locale": locale})

    def cdp(self, command, arguments):
        return self.driver.execute_cdp_cmd(command, arguments)

    def open(self, fragment=""):
        """Loads the page afresh (a new document, not a jump within it) at the address fragment."""
        self.driver.get("about:blank")
        # What the browser asked for before (its own start page, an earlier page) is not this page's.
        self.driver.get_log("performance")
        self.collect_console()
        self.driver.get(self.url + ("#" + fragment if fragment else ""))
        return self

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, script, timeout=30, what=None, *args):
        """Polls the script until it returns something true; that value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.js(script, *args)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {timeout} s for {what or script}")
            time.sleep(0.02)

    def collect(self):
        """Moves the driver's logs into this session's record; they are read once each."""
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                self.requests.append(message["params"]["request"]["url"])
            elif message.get("method") == "Network.loadingFailed":
                reason = message["params"].get("blockedReason") or message["params"].get("errorText")
                self.requests.append(f"(failed: {reason})")
        self.collect_console()

    def collect_console(self):
        self.console.extend(self.driver.get_log("browser"))

    def foreign_requests(self):
        """Every address asked for that is not the page's own file or data inside it."""
        self.collect()
        own = (self.url, "about:blank", "data:", "blob:")
        return [url for url in self.requests if not url.split("#")[0].startswith(own)]

    def console_errors(self):
        self.collect()
        return [f"{e['level']}: {e['message']}" for e in self.console if e["level"] == "SEVERE"]

    def forget(self):
        """Starts the record afresh: what was asked for and said so far is not held against the page."""
        self.collect()
        self.requests.clear()
        self.console.clear()

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


def run_json(command):
    """Runs a native program of the build and reads the one JSON object it prints."""
    done = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} exited {done.returncode}: {done.stderr.strip()}")
    return json.loads(done.stdout)


def arguments(names):
    """--name value pairs given by ctest, before unittest sees the rest."""
    values = {}
    rest = [sys.argv[0]]
    argv = sys.argv[1:]
    while argv:
        flag = argv.pop(0)
        name = flag[2:] if flag.startswith("--") else None
        if name in names and argv:
            values[name] = argv.pop(0)
        else:
            rest.append(flag)
    missing = [n for n in names if n not in values]
    if missing:
        sys.exit(f"missing --{' --'.join(missing)}")
    sys.argv = rest
    return values


def check_available():
    """Raises Unavailable where there is no browser to drive; starts nothing."""
    _selenium()
    if not _first_executable(BROWSER_CANDIDATES) or not _first_executable(DRIVER_CANDIDATES):
        raise Unavailable("chromium or chromium-driver is missing; run scripts/setup.sh")


def main():
    """Runs the module's tests; no browser here is a skip, except under CI=true, where it fails.
    A browser that is there but does not start is a failure everywhere."""
    try:
        check_available()
    except Unavailable as why:
        if os.environ.get("CI") == "true":
            print(f"no browser under CI=true: {why}")
            sys.exit(1)
        print(f"skipped, no browser here: {why}")
        sys.exit(SKIP)
    program = unittest.main(exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)
