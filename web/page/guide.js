// SPDX-License-Identifier: GPL-3.0-or-later
// The guide in the page: the engine writes it, in Italian, with the numbers of the case the page
// shows (the validated one, or the one chosen while its speeds are known); this file opens it in a
// dialog of the page and writes it again as the case changes while it is open.
'use strict';

(function () {
  //   engine: the module (guideHtml).
  //   currentCase: () -> {lengthKm, speeds, validated, known}: speeds ascending as validated, or
  //     as chosen; known false where random speeds are not drawn yet.
  function create(root, engine, currentCase) {
    const doc = root.ownerDocument;
    const dialog = doc.createElement('dialog');
    dialog.id = 'FinestraGuida';
    dialog.setAttribute('aria-label', 'Carovana - Guida');
    const text = doc.createElement('div');
    text.id = 'TestoGuida';
    text.setAttribute('aria-label', 'Guida');
    text.setAttribute('role', 'document');
    // The arrows and the page keys scroll the text.
    text.tabIndex = 0;
    const close = doc.createElement('button');
    close.id = 'ChiudiGuida';
    close.type = 'button';
    close.textContent = 'Chiudi';
    close.title = 'Chiude la guida (Esc)';
    close.addEventListener('click', () => dialog.close());
    dialog.append(close, text);
    root.appendChild(dialog);

    // Written again in place: the reader keeps his place in the text.
    function write() {
      const c = currentCase();
      const at = text.scrollTop;
      text.innerHTML = engine.guideHtml(c.lengthKm || 0, (c.speeds || []).join(','), !!c.validated, !!c.known);
      text.scrollTop = at;
    }

    return {
      // Opens the guide, or brings it to the front, with the case as it stands.
      open() {
        write();
        if (!dialog.open) dialog.showModal();
        text.focus();
      },
      // Writes the guide again if it is open.
      refresh() {
        if (dialog.open) write();
      },
      close() { dialog.close(); },
      get isOpen() { return dialog.open; },
    };
  }

  window.CarovanaGuide = { create };
})();
