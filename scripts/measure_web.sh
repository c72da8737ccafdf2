#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the browser page build/web/carovana.html in headless Chromium (Debian's chromium and
# chromium-driver, driven by python3-selenium) and prints three figures:
#   first paint       from opening the file to the page's first paint (and first contentful
#                     paint), each load a fresh document; the median of RUNS   (aim: <= 300 ms)
#   heaviest trip     32 walkers at 1 km/h on 10 km run to its end in WebAssembly: the engine's
#                     own time for the run into its replay at "Via", the median of RUNS repeats in
#                     one page after 3 to warm up, against the native engine making the same
#                     replay (simula_bench's BM_Replay, RUNS repetitions before and RUNS after the
#                     page's) in the same sitting                             (aim: ratio <= 2)
#   paced run         the default case played at Durata "20 s": the share of animation frames
#                     that come within 20 ms of the one before, from "Via" to the trip's end
#                     (aim: >= 99 %; headless on a loaded machine it is a figure to read)
# and the load average before and after. It is not a test: nothing here fails on a slow machine.
# Usage: scripts/measure_web.sh [RUNS] (default 7); BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-7}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana_web simula_bench >/dev/null
page=$build/web/carovana.html
bench=$build/bench/simula_bench
[ -f "$page" ] || { echo "no $page: build the target carovana_web"; exit 1; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

# The native replay of the heaviest trip, RUNS repetitions; prints the median in ms.
native_ms() {
    "$bench" --benchmark_filter='^BM_Replay$' --benchmark_repetitions="$runs" \
             --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
        /usr/bin/python3 -c 'import json, sys
rows = json.load(sys.stdin)["benchmarks"]
print(next(r["real_time"] for r in rows if r.get("aggregate_name") == "median"))'
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
native_before=$(native_ms)
PYTHONPATH=tests/web /usr/bin/python3 - "$page" "$runs" "$native_before" "$work/wasm_ms" <<'EOF'
import statistics
import sys
import time

from page_session import PageSession

page, runs, native_before, wasm_file = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]


def spread(values, unit):
    return (f"median {statistics.median(values):.1f} {unit} (min {min(values):.1f}, max {max(values):.1f}, "
            f"of {len(values)})")


session = PageSession(page)
try:
    # First paint: each load a new document, timed from its navigation's start.
    paint, contentful = [], []
    for _ in range(runs):
        session.open()
        entries = session.wait_for(
            "const e = performance.getEntriesByType('paint');"
            "return e.length >= 2 ? e.map(p => [p.name, p.startTime]) : null", 10, "the first paint")
        times = dict(entries)
        paint.append(times["first-paint"])
        contentful.append(times["first-contentful-paint"])
    print("first paint:", spread(paint, "ms"))
    print("first contentful paint:", spread(contentful, "ms"))

    # The heaviest trip in a module of its own in the page, so that nothing of the page's own
    # drawing is timed: validate 32 at 1 km/h, Via, every pass at once, Ripristina; again and again.
    session.open()
    session.wait_for("return typeof CarovanaEngine === 'function'", 10, "the engine's module")
    result = session.driver.execute_async_script("""
const [runs, done] = [arguments[0], arguments[arguments.length - 1]];
CarovanaEngine().then((m) => {
  const call = (name, ret, types, args) => m.ccall(name, ret, types, args);
  const state = () => JSON.parse(call('cv_state', 'string', [], []));
  call('cv_init', null, ['number'], [','.charCodeAt(0)]);
  call('cv_set_pace', null, ['number', 'number'], [0, performance.now() / 1000]);
  const engine = [], wall = [];
  let passes = 0;
  for (let k = 0; k < runs + 3; ++k) {
    call('cv_validate', null, ['number', 'number', 'number', 'number', 'string', 'string'],
         [0, 32, 1, 20, '1', '']);
    const began = performance.now();
    call('cv_start', null, ['number'], [began / 1000]);
    const ended = performance.now();
    let s = state();
    for (let f = 1; s.phase !== 'finished' && f < 1000; ++f) {
      call('cv_frame', 'number', ['number'], [ended / 1000 + 1e6 * f]);
      s = state();
    }
    if (s.phase !== 'finished') { done('the trip did not end: ' + s.phase); return; }
    if (k >= 3) { engine.push(s.runSeconds * 1000); wall.push(ended - began); }
    passes = s.passes;
    call('cv_clear', null, [], []);
  }
  done({engine, wall, passes});
}).catch((e) => done(String(e)));
""", runs)
    if isinstance(result, str):
        sys.exit(f"the heaviest trip could not be measured: {result}")
    wasm = statistics.median(result["engine"])
    print(f"heaviest trip ({result['passes']} passes) in WebAssembly, the engine's time:",
          spread(result["engine"], "ms"))
    print("  the same around cv_start, as the page's script sees it:", spread(result["wall"], "ms"))
    print(f"native (BM_Replay) before the page: median {native_before:.1f} ms")
    with open(wasm_file, "w") as out:
        out.write(f"{wasm}\n")

    # A paced run of the default case at "20 s", the frames counted by the page's own clock.
    session.open()
    session.wait_for("return window.carovanaTest && carovanaTest.phase() === 'not validated'", 10, "the page")
    session.js("""
const select = document.getElementById('Durata');
select.value = [...select.options].find((o) => o.text.trim() === '20 s').value;
select.dispatchEvent(new Event('change', {bubbles: true}));
document.getElementById('ManValida').click();""")
    session.wait_for("return carovanaTest.phase() === 'validated'", 10, "the validation")
    session.js("""
window.frameTimes = [];
const record = (t) => { if (!carovanaTest.ended()) { frameTimes.push(t); requestAnimationFrame(record); } };
requestAnimationFrame((t) => { document.getElementById('Via').click(); record(t); });""")
    began = time.monotonic()
    session.wait_for("return carovanaTest.ended()", 60, "the paced run's end")
    seconds = time.monotonic() - began
    times = session.js("return frameTimes")
    gaps = [b - a for a, b in zip(times, times[1:])]
    within = sum(1 for g in gaps if g <= 20)
    print(f"paced run at 20 s: {len(gaps)} frames in {seconds:.1f} s, {100 * within / len(gaps):.2f} % within "
          f"20 ms of the one before; the longest gap {max(gaps):.1f} ms")
    errors = session.console_errors()
    if errors:
        print("console errors:", *errors, sep="\n  ")
finally:
    session.close()
EOF
native_after=$(native_ms)
echo "native (BM_Replay) after the page: median $native_after ms"
/usr/bin/python3 -c 'import sys
wasm, before, after = map(float, sys.argv[1:])
native = (before + after) / 2
print(f"heaviest trip: WebAssembly {wasm:.1f} ms against native {native:.1f} ms (the mean of the two medians): "
      f"{wasm / native:.2f} x (aim: at most 2 x)")' "$(cat "$work/wasm_ms")" "$native_before" "$native_after"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
