#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the browser page build/web/carovana.html in headless Chromium (Debian's chromium and
# chromium-driver, driven by python3-selenium) and prints three figures:
#   first paint       from opening the file to the page's first paint, each load a fresh
#                     document; the median of RUNS (aim: at most 300 ms). Beside it the first
#                     contentful paint and the first frame that shows the engine's state.
#   heaviest trip     32 walkers at 1 km/h on 10 km run to its end in WebAssembly: the engine's
#                     own time for the run into its replay at "Via", in one page after 3 runs to
#                     warm up, against the native engine making the same replay (simula_bench's
#                     BM_Replay). The machine is shared, so the two are measured in RUNS pairs,
#                     each the median of 5 runs of one then of the other; prints the medians and
#                     the median of the pairs' ratios (aim: at most 2). The same for the run
#                     alone, with no replay kept (the page's timeRunMs against BM_Simula).
#   paced run         the default case played at Durata "20 s": the share of animation frames
#                     that come within 20 ms of the one before, from "Via" to the trip's end
#                     (aim: at least 99 %; headless on a loaded machine it is a figure to read).
# and the load average before and after. It is not a test: nothing here fails on a slow machine.
# Usage: scripts/measure_web.sh [RUNS] (default 7); BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-7}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana_web simula_bench >/dev/null
page=$build/web/carovana.html
[ -f "$page" ] || { echo "no $page: build the target carovana_web"; exit 1; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
PYTHONPATH=tests/web /usr/bin/python3 - "$page" "$runs" "$build/bench/simula_bench" <<'EOF'
import json
import statistics
import subprocess
import sys
import time

from page_session import PageSession

page, runs, bench = sys.argv[1], int(sys.argv[2]), sys.argv[3]
EACH = 5  # runs of one side in a pair


def spread(values, unit):
    return (f"median {statistics.median(values):.1f} {unit} (min {min(values):.1f}, max {max(values):.1f}, "
            f"of {len(values)})")


def native_ms(benchmark="^BM_Replay$"):
    """A native benchmark of the heaviest trip: the median of EACH repetitions, in ms."""
    done = subprocess.run([bench, f"--benchmark_filter={benchmark}", f"--benchmark_repetitions={EACH}",
                           "--benchmark_min_time=0.05", "--benchmark_report_aggregates_only=true",
                           "--benchmark_format=json"], capture_output=True, text=True, check=True)
    rows = json.loads(done.stdout)["benchmarks"]
    return next(r["real_time"] for r in rows if r.get("aggregate_name") == "median")


def in_pairs(title, wasm_name, wasm_ms, native_name, native_ms, aim=""):
    """Times the page's side and the native side in turns, `runs` pairs, and prints both and their ratio."""
    wasm, native, ratios = [], [], []
    for _ in range(runs):
        n = native_ms()
        w = wasm_ms()
        native.append(n)
        wasm.append(w)
        ratios.append(w / n)
    print(f"{title}, {runs} pairs of {EACH} runs each:")
    print(f"  {wasm_name}:", spread(wasm, "ms"))
    print(f"  {native_name}:", spread(native, "ms"))
    print(f"  ratio WebAssembly / native: median {statistics.median(ratios):.2f} (min {min(ratios):.2f}, "
          f"max {max(ratios):.2f}){aim}")


# A module of the engine of its own in the page, so that nothing of the page's own drawing is
# timed: validate 32 at 1 km/h, Via, every pass at once, Ripristina; count times over.
HEAVIEST = """
const [count, done] = [arguments[0], arguments[arguments.length - 1]];
const made = window.measured || CarovanaEngine().then((m) => {
  m.call = (name, ret, types, args) => m.ccall(name, ret, types, args);
  m.call('cv_init', null, ['number'], [','.charCodeAt(0)]);
  m.call('cv_set_pace', null, ['number', 'number'], [0, 0]);
  return m;
});
window.measured = made;
made.then((m) => {
  const state = () => JSON.parse(m.call('cv_state', 'string', [], []));
  const engine = [];
  let passes = 0;
  for (let k = 0; k < count; ++k) {
    m.call('cv_validate', null, ['number', 'number', 'number', 'number', 'string', 'string'],
           [0, 32, 1, 20, '1', '']);
    const began = performance.now() / 1000;
    m.call('cv_start', null, ['number'], [began]);
    let s = state();
    // Every pass due: frames 10 s apart at "Massima velocità".
    for (let f = 1; s.phase !== 'finished' && f < 1000; ++f) {
      m.call('cv_frame', 'number', ['number'], [began + 10 * f]);
      s = state();
    }
    if (s.phase !== 'finished') { done('the trip did not end: ' + s.phase); return; }
    engine.push(s.runSeconds * 1000);
    passes = s.passes;
    m.call('cv_clear', null, [], []);
  }
  done({engine, passes});
}).catch((e) => done(String(e)));
"""

session = PageSession(page)
try:
    # First paint: each load a new document, timed from its navigation's start.
    session.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
const wait = () => window.carovanaTest && carovanaTest.ready()
    ? (window.firstReadyFrame = performance.now()) : requestAnimationFrame(wait);
requestAnimationFrame(wait);"""})
    paint, contentful, ready = [], [], []
    for _ in range(runs):
        session.open()
        entries = session.wait_for(
            "const e = performance.getEntriesByType('paint');"
            "return e.length >= 2 && window.firstReadyFrame ? e.map(p => [p.name, p.startTime]) : null",
            10, "the first paint")
        times = dict(entries)
        paint.append(times["first-paint"])
        contentful.append(times["first-contentful-paint"])
        ready.append(session.js("return firstReadyFrame"))
    print("first paint:", spread(paint, "ms"), "(aim: at most 300 ms)")
    print("first contentful paint:", spread(contentful, "ms"))
    print("first frame with the engine's state shown:", spread(ready, "ms"))

    # The heaviest trip, in pairs.
    session.open()
    session.wait_for("return typeof CarovanaEngine === 'function'", 10, "the engine's module")
    warm = session.driver.execute_async_script(HEAVIEST, 3)
    if isinstance(warm, str):
        sys.exit(f"the heaviest trip could not be measured: {warm}")
    in_pairs(f"heaviest trip ({warm['passes']} passes)",
             "WebAssembly, the engine's time at Via",
             lambda: statistics.median(session.driver.execute_async_script(HEAVIEST, EACH)["engine"]),
             "native, BM_Replay", native_ms, " (aim: at most 2)")

    # The run alone, planned and run with no display and no replay kept, as BM_Simula runs it.
    session.open()
    session.wait_for("return window.carovanaTest && carovanaTest.ready()", 10, "the page")
    session.js("for (let k = 0; k < 3; ++k) carovanaTest.timeRunMs(32, 1, 10)")
    in_pairs("the same trip run alone (no replay kept)",
             "WebAssembly, carovanaTest.timeRunMs",
             lambda: statistics.median(session.js(f"return [...Array({EACH})].map(() => carovanaTest.timeRunMs(32, 1, 10))")),
             "native, BM_Simula", lambda: native_ms("^BM_Simula/heaviest"))

    # A paced run of the default case at "20 s", its frames counted by the page's own clock.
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
          f"20 ms of the one before (aim: at least 99 %); the longest gap {max(gaps):.1f} ms")
    errors = session.console_errors()
    if errors:
        print("console errors:", *errors, sep="\n  ")
finally:
    session.close()
EOF
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
