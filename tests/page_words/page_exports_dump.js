// SPDX-License-Identifier: GPL-3.0-or-later
// What page_exports_dump.cpp prints natively, from the WebAssembly module given as argument.
'use strict';

const trips = [
  [10, 0, 32, 10, ''],
  [20, 2, 5, 0, '5,10,15,20,40'],
  [50, 2, 9, 0, '3,3,4,9,9,9,30,60,61'],
  [1, 2, 2, 0, '98,99'],
  [33, 2, 12, 0, '1,2,3,5,8,13,21,34,55,89,90,99'],
];

require(process.argv[2])().then((m) => {
  const call = (name, ret, types, args) => m.ccall(name, ret, types || [], args || []);
  const out = [];
  const print = (what, text) => out.push(`${what} ${text}`);
  const guide = (t) => call('cv_guide_html', 'string', ['number', 'number', 'number', 'number', 'string'], [t[1], t[2], t[0], t[3], t[4]]);
  call('cv_init', null, ['number'], [','.charCodeAt(0)]);
  for (const t of trips) {
    print('guide-chosen', guide(t));
    call('cv_set_path_length', null, ['number'], [t[0]]);
    call('cv_validate', null, ['number', 'number', 'number', 'number', 'string', 'string'], [t[1], t[2], t[3], 40, '1', t[4]]);
    print('scene', call('cv_diagram_scene', 'string'));
    print('guide', guide(t));
    call('cv_set_pace', null, ['number', 'number'], [0, 0]);
    call('cv_start', null, ['number'], [0]);
    const state = () => JSON.parse(call('cv_state', 'string'));
    for (let frame = 1; frame < 100000 && state().phase !== 'finished'; ++frame) call('cv_frame', 'number', ['number'], [frame]);
    for (let k = 0; k < 6; ++k) {
      const hours = state().moment.hours;
      print('words', call('cv_diagram_words', 'string'));
      print('run', call('cv_diagram_run', 'string', ['number'], [hours]));
      print('run-half', call('cv_diagram_run', 'string', ['number'], [hours / 2]));
      call('cv_previous_event', null, ['number'], [0]);
    }
    call('cv_clear', null);
    print('cleared', call('cv_diagram_scene', 'string'));
  }
  process.stdout.write(out.join('\n') + '\n');
});
