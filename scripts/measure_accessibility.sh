#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts how many of carovana's controls a screen reader finds with a name: starts the program on
# an X server and a session bus of its own, with the toolkit's AT-SPI bridge on, walks the
# accessibility tree over AT-SPI (as Orca does) and prints, for push buttons, combo boxes, scroll
# bars, text fields, labels and radio buttons, how many have a name out of how many there are,
# and how many of those are named only by the text or value they show or by their frame's title
# (a text field called "32" or "Dati generali" says nothing of what it is; a legend called by its
# caption is fine); then a row label and the first lines of the track's description. Aim: all
# named, none of them only so.
# Usage: scripts/measure_accessibility.sh; BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
# shellcheck source=../tools/atspi_session.sh
source tools/atspi_session.sh "$@"

program=$build/app/carovana
launch_program || { echo "$x_failure"; exit 1; }

"$python" - "$app_pid" <<'EOF'
import sys
import time

import pyatspi

pid = int(sys.argv[1])
roles = {
    "push button": "push buttons",
    "combo box": "combo boxes",
    "scroll bar": "scroll bars",
    "text": "text fields",
    "entry": "text fields",
    "label": "labels",
    "static": "labels",
    "radio button": "radio buttons",
}


def application():
    """The program's application object on the accessibility bus, once its window is there."""
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        time.sleep(0.1)
    return None


def content(node):
    """What the control shows: its text, or its value; None when it has neither."""
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        pass
    try:
        value = node.queryValue().currentValue
        return str(int(value)) if value == int(value) else str(value)
    except NotImplementedError:
        return None


def walk(node, found):
    for child in node:
        if child is None:
            continue
        found.append(child)
        walk(child, found)


app = application()
if app is None:
    print("the program never showed up on the accessibility bus")
    sys.exit(1)
nodes = []
walk(app, nodes)
counts = {}
by_content = {}
unnamed = []
track = None
row_label = None
for node in nodes:
    role = node.getRoleName()
    if node.name == "Pista":
        track = node
    if node.name == "Velocità partecipante 1" and row_label is None:
        row_label = node
    kind = roles.get(role)
    if kind is None:
        continue
    has, of = counts.get(kind, (0, 0))
    named = bool(node.name.strip())
    counts[kind] = (has + named, of + 1)
    # Without a name of its own, the toolkit names a control by its frame's title.
    if named and (node.name == content(node) or (node.parent is not None and node.name == node.parent.name)):
        by_content[kind] = by_content.get(kind, 0) + 1
    if not named:
        unnamed.append(f"{role} {node.path if hasattr(node, 'path') else ''}".strip())
named = sum(has for has, _ in counts.values())
total = sum(of for _, of in counts.values())
print(f"controls with a name: {named} of {total}")
for kind in ["push buttons", "combo boxes", "scroll bars", "text fields", "labels", "radio buttons"]:
    has, of = counts.get(kind, (0, 0))
    print(f"  {kind}: {has} of {of}, {by_content.get(kind, 0)} of them only by what they show or their frame's title")
for u in unnamed[:10]:
    print(f"  without a name: {u}")
if row_label is not None:
    try:
        shown = row_label.queryText().getText(0, -1)
    except NotImplementedError:
        shown = "(no text)"
    print(f"a row label: {row_label.getRoleName()} '{row_label.name}', reads '{shown}'")
if track is not None:
    lines = track.description.split("\n")
    print(f"the track ({track.getRoleName()}), {len(lines)} lines of description:")
    for line in lines[:3]:
        print(f"  {line}")
sys.exit(0 if total > 0 and named == total else 1)
EOF
