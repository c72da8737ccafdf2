# SPDX-License-Identifier: GPL-3.0-or-later
"""Pictures of the browser page as a person sees it, from headless Chromium: at a desktop's width and
at a phone's, mid-run and finished, with the diagram open. Usage (the system's python, which has
Debian's selenium): /usr/bin/python3 tools/page_pictures.py PAGE OUTPUT_FOLDER"""

import base64
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from page_session import PageSession  # noqa: E402

CASE = "speeds=5,10,15,20,40&length=20"
WIDTHS = [(1400, 1000, False, "1400"), (390, 844, True, "390")]


def whole_page(session, path):
    """The whole page, also what lies below the screen's height (a phone's page is long)."""
    shot = session.cdp("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True})
    with open(path, "wb") as out:
        out.write(base64.b64decode(shot["data"]))


def click(session, element_id):
    session.js("document.getElementById(arguments[0]).click()", element_id)


def main():
    page, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    for width, height, mobile, name in WIDTHS:
        session = PageSession(page, width, height, 1, mobile)
        try:
            session.open(CASE)
            session.wait_for("return window.carovanaTest && carovanaTest.ready()", 15, "the page's start")
            # "5 s": the whole trip plays in five seconds; the picture is taken near its middle.
            session.js("const s = document.getElementById('Durata'); s.value = '1';"
                       "s.dispatchEvent(new Event('change', {bubbles: true}))")
            click(session, "ManValida")
            click(session, "Diagramma")
            click(session, "Via")
            time.sleep(2.4)
            whole_page(session, os.path.join(folder, f"page-{name}-mid-run.png"))
            session.wait_for("return carovanaTest.ended()", 30, "the run's end")
            time.sleep(0.3)
            whole_page(session, os.path.join(folder, f"page-{name}-finished.png"))
        finally:
            session.close()
        for state in ("mid-run", "finished"):
            print(os.path.join(folder, f"page-{name}-{state}.png"))


if __name__ == "__main__":
    main()
