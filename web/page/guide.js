// SPDX-License-Identifier: GPL-3.0-or-later
// The guide in the page: the engine writes it, in Italian, with the numbers of the case the page
// shows (the validated one, or the one set in the controls while its speeds are known); this file
// shows it in the page's guide panel and writes it again as the case changes while it is open.
'use strict';

(function () {
  const kRows = 32;

  // The case set in the controls, as the engine's guide asks for it.
  function chosenCase(doc) {
    const value = (id) => Number(doc.getElementById(id).value);
    const checked = doc.querySelector('input[name=VelType]:checked');
    const speeds = [];
    for (let i = 1; i <= kRows; ++i) {
      const row = doc.getElementById(`SetManual(${i})`);
      speeds.push(row ? Number(row.value) : 0);
    }
    return { mode: checked ? Number(checked.value) : 0, count: value('SetWalker'), length: value('PathLen'),
      fixed: value('SetFix'), speeds };
  }

  function create(panel, page) {
    const doc = panel.ownerDocument;
    const text = doc.getElementById('TestoGuida');
    const html = (c) => page.module.ccall('cv_guide_html', 'string', ['number', 'number', 'number', 'number', 'string'],
      [c.mode, c.count, c.length, c.fixed, c.speeds.join(',')]);

    // Written again in place: the reader keeps his place in the text.
    let written = '';
    function write() {
      if (panel.hidden) return;
      const guide = html(chosenCase(doc));
      if (guide === written) return;
      const at = text.scrollTop;
      text.innerHTML = guide;
      text.scrollTop = at;
      written = guide;
    }

    panel.addEventListener('carovana:open', () => {
      write();
      // The arrows and the page keys scroll the text.
      text.focus({ preventScroll: true });
    });
    // Esc closes the guide where the reader is in it, and nothing else.
    panel.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      event.stopPropagation();
      page.command('Guida');
      const button = doc.getElementById('Guida');
      if (button) button.focus({ preventScroll: true });
    });
    // The case shown changes with a validation, a clearing or a control set by hand.
    page.onShown(write);
    for (const id of ['Frame1', 'Frame2', 'Pista']) {
      const frame = doc.getElementById(id);
      if (frame) for (const kind of ['input', 'change', 'click']) frame.addEventListener(kind, write);
    }
    return { write };
  }

  // Laid out in the page's panel as the page loads; written once the engine is ready.
  const panel = document.getElementById('PannelloGuida');
  if (panel) {
    const text = document.createElement('div');
    text.id = 'TestoGuida';
    text.setAttribute('role', 'document');
    text.setAttribute('aria-label', 'Guida');
    text.tabIndex = 0;
    panel.appendChild(text);
    document.addEventListener('carovana:ready', (event) => { window.carovanaGuide = create(panel, event.detail); });
  }
})();
