// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's WebAssembly, run in Node, against the same engine built natively and against the
// desktop's runner: the same commands give the same texts, times, events and track pictures, to
// the last bit; and the diagram's numbers are placed where the desktop places them.
// Usage: node engine_in_node.js MODULE.js ENGINE_PROBE CAROVANA_SIM LABEL_PLACE_PROBE
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');

const [modulePath, probePath, simPath, labelProbePath] = process.argv.slice(2);

// Each scenario: the commands, as engine_probe takes them, and the runner's options for its case.
const SCENARIOS = [
  {
    name: 'the default case, suspended, stepped, moved and finished',
    sim: ['--fixed', '10', '--count', '32', '--length', '10'],
    commands: ['init 46', 'length 10', 'validate 0 32 10 20 0 -', 'dump', 'start 0', 'frames 0 1 0.016', 'dump',
               'suspend 1', 'dump', 'step 1.5', 'frames 1.5 4 0.016', 'dump', 'previous 4', 'dump', 'next 4.1',
               'dump', 'move 0.05 4.2', 'dump', 'suspend 5', 'frames 5 30 0.016', 'dump', 'previous 30', 'dump',
               'move 1e9 31', 'dump'],
  },
  {
    name: 'the heaviest case, 32 at 1 km/h, at "5 s"',
    sim: ['--fixed', '1', '--count', '32'],
    commands: ['init 46', 'length 10', 'validate 0 32 1 20 0 -', 'pace 1 0', 'start 0', 'frames 0 2 0.05', 'dump',
               'pace 3 2', 'frames 2 3 0.05', 'dump', 'pace 1 3', 'frames 3 8 0.05', 'dump'],
  },
  {
    name: 'five speeds by hand on 20 km, legs with a decimal comma',
    sim: ['--speeds', '5,10,15,20,40', '--length', '20'],
    comma: true,
    commands: ['init 44', 'address speeds=5,10,15,20,40&length=20', 'length 20', 'validate 2 5 10 20 0 5,10,15,20,40',
               'start 0', 'frames 0 3 0.016', 'suspend 3', 'step 3', 'frames 3 6 0.016', 'dump', 'suspend 6',
               'frames 6 30 0.016', 'dump', 'clear', 'dump', 'validate 2 5 10 20 0 40,5,20,10,15', 'dump'],
  },
  {
    name: 'eight at random up to 40 km/h, seed 7',
    sim: ['--random', '40', '--count', '8', '--seed', '7'],
    commands: ['init 46', 'address count=8&random=40&seed=7', 'address count=8&random=400', 'length 10',
               'validate 1 8 10 40 7 -', 'start 0', 'frames 0 25 0.016', 'dump'],
  },
];

// The bridge's functions, called as engine_probe calls them.
function driver(m) {
  const f = (name, ret, args) => m.cwrap(name, ret, args);
  const call = {
    init: f('cv_init', null, ['number']), address: f('cv_address', 'string', ['string']),
    length: f('cv_set_path_length', null, ['number']),
    validate: f('cv_validate', null, ['number', 'number', 'number', 'number', 'string', 'string']),
    start: f('cv_start', null, ['number']), suspend: f('cv_suspend_resume', null, ['number']),
    step: f('cv_step', null, ['number']), clear: f('cv_clear', null, []),
    pace: f('cv_set_pace', null, ['number', 'number']), move: f('cv_move_to', null, ['number', 'number']),
    previous: f('cv_previous_event', null, ['number']), next: f('cv_next_event', null, ['number']),
    frame: f('cv_frame', 'number', ['number']), state: f('cv_state', 'string', []),
    events: f('cv_events', 'string', []), trip: f('cv_trip_json', 'string', []),
    draw: f('cv_track_draw', 'number', []), rgba: f('cv_track_rgba', 'number', []), size: f('cv_track_size', 'number', []),
  };
  const hash = () => {
    call.draw();
    const bytes = m.HEAPU8.subarray(call.rgba(), call.rgba() + call.size());
    let h = 2166136261;
    for (let k = 0; k < bytes.length; ++k) h = Math.imul(h ^ bytes[k], 16777619) >>> 0;
    return h;
  };
  return (command) => {
    const [verb, ...a] = command.split(' ');
    const n = a.map(Number);
    switch (verb) {
      case 'init': call.init(n[0]); return null;
      case 'address': return call.address(a[0]);
      case 'length': call.length(n[0]); return null;
      case 'validate': call.validate(n[0], n[1], n[2], n[3], a[4], a[5] === '-' ? '' : a[5]); return null;
      case 'start': call.start(n[0]); return null;
      case 'suspend': call.suspend(n[0]); return null;
      case 'step': call.step(n[0]); return null;
      case 'clear': call.clear(); return null;
      case 'pace': call.pace(n[0], n[1]); return null;
      case 'move': call.move(n[0], n[1]); return null;
      case 'previous': call.previous(n[0]); return null;
      case 'next': call.next(n[0]); return null;
      case 'frame': call.frame(n[0]); return null;
      case 'frames': for (let k = 0; n[0] + k * n[2] <= n[1]; ++k) call.frame(n[0] + k * n[2]); return null;
      case 'dump':
        return `{"state":${call.state()},"events":${call.events()},"trip":${call.trip()},"picture":${hash()}}`;
      default: throw new Error(`unknown command ${command}`);
    }
  };
}

// The engine's time for the trip differs from run to run; everything else is the same.
function comparable(line) {
  const value = JSON.parse(line);
  if (value.state) delete value.state.runSeconds;
  return value;
}

function checkAgainstTheRunner(scenario, last) {
  const sim = JSON.parse(execFileSync(simPath, [...scenario.sim, '--json'], { encoding: 'utf8' }));
  const { state, events, trip } = last;
  const where = `${scenario.name}, against carovana-sim ${scenario.sim.join(' ')}`;
  assert.strictEqual(state.phase, 'finished', where);
  assert.strictEqual(state.moment.hours, sim.elapsed_hours, `${where}: Trascorso`);
  assert.strictEqual(state.passes, sim.passes, `${where}: passes`);
  assert.strictEqual(trip.predicted, sim.predicted_hours, `${where}: Tp`);
  assert.strictEqual(trip.group, sim.group_size, `${where}: the group`);
  assert.strictEqual(state.texts['Tempo(0)'], sim.elapsed, `${where}: Tempo(0)`);
  assert.strictEqual(state.texts['Tempo(1)'], sim.predicted, `${where}: Tempo(1)`);
  assert.strictEqual(state.texts.Giunti, sim.arrivals, `${where}: Giunti`);
  sim.rows.forEach((row, k) => {
    const shown = state.rows[k];
    assert.strictEqual(shown.vel, row.speed, `${where}: Vel(${k + 1})`);
    assert.strictEqual(shown.Impiegato, row.time, `${where}: Impiegato(${k + 1})`);
    const legs = row.legs.map((t) => (scenario.comma ? t.replace('.', ',') : t));
    assert.deepStrictEqual([shown.d0, shown.d1, shown.d2], legs, `${where}: the legs of row ${k + 1}`);
  });
  assert.strictEqual(events.length, sim.events.length, `${where}: the events`);
  sim.events.forEach((e, k) => {
    const mine = events[k];
    assert.deepStrictEqual([mine.kind, mine.participant, mine.hours, mine.km],
                           [e.kind, e.participant, e.time_hours, e.km], `${where}: event ${k}`);
  });
}

// Each line of the probe: the request the page's script sends for one label, a tab, and the
// desktop's place for it as the bridge writes it.
function checkLabelPlaces(m) {
  const calls = execFileSync(labelProbePath, ['-platform', 'offscreen'], { encoding: 'utf8' }).trim().split('\n');
  const place = m.cwrap('cv_place_label', 'string', ['string']);
  let placed = 0;
  calls.forEach((line, k) => {
    const [request, desktop] = line.split('\t');
    assert.strictEqual(place(request), desktop, `label ${k + 1}: ${request.slice(0, 60)}...`);
    if (desktop !== 'null') ++placed;
  });
  assert.ok(placed > 50, `only ${placed} of ${calls.length} labels placed`);
  console.log(`ok: the diagram's numbers placed as the desktop places them (${placed} of ${calls.length} placed)`);
}

require(modulePath)().then((m) => {
  for (const scenario of SCENARIOS) {
    const native = execFileSync(probePath, scenario.commands, { encoding: 'utf8' }).trim().split('\n');
    const run = driver(m);
    const mine = scenario.commands.map(run).filter((line) => line !== null);
    assert.strictEqual(mine.length, native.length, scenario.name);
    mine.forEach((line, k) => {
      assert.deepStrictEqual(comparable(line), comparable(native[k]), `${scenario.name}: answer ${k + 1}`);
    });
    const finished = mine.filter((l) => l.startsWith('{"state"')).map(comparable)
      .filter((d) => d.state.phase === 'finished');
    assert.ok(finished.length > 0, `${scenario.name}: the trip never finished`);
    checkAgainstTheRunner(scenario, finished[finished.length - 1]);
    console.log(`ok: ${scenario.name} (${mine.length} answers)`);
  }
  checkLabelPlaces(m);
}).catch((error) => {
  console.error(error.message);
  process.exit(1);
});
