// SPDX-License-Identifier: GPL-3.0-or-later
// The page's core: it lays out the rows and the commands from the engine's list, wires the
// settings as the window's handlers do, asks the engine (web/engine/page_bridge.h) for every
// figure, and shows the trip's moments one animation frame at a time. No figure is worked out here.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const ROWS = 32;
  const PROGRESS_SECONDS = 5;  // a progress line during a run comes at most this often
  const nowSeconds = () => performance.now() / 1000;

  let engine = null;   // the bridge's functions
  let fixed = null;    // cv_static
  let state = null;    // the last cv_state
  let lastPhase = null;
  let stepped = false; // the suspension ahead ends a step: its event is worth telling
  let saidAt = 0;      // when the live region last spoke, in seconds
  let addressSeed = null;  // the address's seed, for the next random validation
  let frameRequested = false;
  const shownListeners = [];
  const shownTexts = new Map();  // element -> the text it shows, so that a frame writes only changes

  // ---- The engine ----

  function bind(m) {
    const f = (name, ret, args) => m.cwrap(name, ret, args);
    return {
      module: m,
      init: f('cv_init', null, ['number']),
      fixed: f('cv_static', 'string', []),
      address: f('cv_address', 'string', ['string']),
      setPathLength: f('cv_set_path_length', null, ['number']),
      resetSpeeds: f('cv_reset_speeds', null, []),
      whiten: f('cv_whiten_start_markers', null, []),
      toggleEdit: f('cv_toggle_manual_edit', null, []),
      validate: f('cv_validate', null, ['number', 'number', 'number', 'number', 'string', 'string']),
      start: f('cv_start', null, ['number']),
      suspendResume: f('cv_suspend_resume', null, ['number']),
      step: f('cv_step', null, ['number']),
      clear: f('cv_clear', null, []),
      setPace: f('cv_set_pace', null, ['number', 'number']),
      moveTo: f('cv_move_to', null, ['number', 'number']),
      previousEvent: f('cv_previous_event', null, ['number']),
      nextEvent: f('cv_next_event', null, ['number']),
      frame: f('cv_frame', 'number', ['number']),
      state: f('cv_state', 'string', []),
      events: f('cv_events', 'string', []),
      trip: f('cv_trip_json', 'string', []),
      trackWords: f('cv_track_words', 'string', ['string']),
      momentWords: f('cv_moment_words', 'string', []),
      draw: f('cv_track_draw', 'number', []),
      rgba: f('cv_track_rgba', 'number', []),
      size: f('cv_track_size', 'number', []),
    };
  }

  // The browser's decimal separator for the legs, as the desktop takes the system's.
  function decimalSeparator() {
    try {
      const part = new Intl.NumberFormat().formatToParts(0.5).find((p) => p.type === 'decimal');
      if (part && part.value.length === 1 && part.value.charCodeAt(0) < 0x80) return part.value.charCodeAt(0);
    } catch (e) { /* the default below */ }
    return 46;
  }

  function randomSeed() {
    const words = new Uint32Array(2);
    crypto.getRandomValues(words);
    return (BigInt(words[0]) * 4294967296n + BigInt(words[1])).toString();
  }

  // ---- Texts ----

  function setText(element, text) {
    if (shownTexts.get(element) === text) return;
    shownTexts.set(element, text);
    element.textContent = text;
  }

  function commandOf(name) { return fixed.commands.find((c) => c.name === name); }

  // "C o Invio", "S, B o punto": each key once, as a reader names it.
  function keyName(key) {
    switch (key) {
      case 'Return': case 'Enter': return 'Invio';
      case 'PgDown': return 'Pagina giù';
      case 'PgUp': return 'Pagina su';
      case '.': return 'punto';
      default: return key;
    }
  }
  function keysText(command) {
    const names = [];
    const add = (c) => c.keys.filter(pageHasKey).map(keyName).forEach((n) => { if (!names.includes(n)) names.push(n); });
    const sharing = fixed.commands.filter((c) => c.objectName && c.objectName === command.objectName);
    if (sharing.length > 1) {
      return sharing.map((c) => {
        const own = [];
        c.keys.filter(pageHasKey).map(keyName).forEach((n) => { if (!own.includes(n)) own.push(n); });
        return `${own.join(', ')} ${c.name}`;
      }).join(', ');
    }
    add(command);
    if (fixed.forwardSteps.includes(command.name)) add(commandOf('avanti'));
    if (names.length <= 1) return names.join('');
    return `${names.slice(0, -1).join(', ')} o ${names[names.length - 1]}`;
  }

  // A page cannot have Ctrl+W (the browser closes the tab) nor end itself (Esci, Ctrl+Q).
  function pageHasKey(key) { return key !== 'Ctrl+W' && key !== 'Ctrl+Q'; }

  // ---- Laying out ----

  function layOutRows() {
    const vel = $('VelLabels');
    const results = $('Esiti');
    for (let i = 1; i <= ROWS; ++i) {
      const left = document.createElement('li');
      const speed = document.createElement('span');
      speed.id = `VelLabel(${i})`;
      speed.setAttribute('aria-label', `Velocità partecipante ${i}`);
      speed.setAttribute('aria-description', 'km/h');
      speed.textContent = String(fixed.defaults.speed);
      const manual = document.createElement('input');
      manual.type = 'range';
      manual.id = `SetManual(${i})`;
      manual.min = '1';
      manual.max = '99';
      manual.step = '1';
      manual.value = String(fixed.defaults.speed);
      manual.hidden = true;
      manual.setAttribute('aria-label', `Velocità manuale partecipante ${i}`);
      manual.setAttribute('aria-description', 'Velocità in km/h, da 1 a 99');
      manual.addEventListener('input', () => changeSetManual(i));
      left.append(speed, manual);
      vel.append(left);

      const right = document.createElement('li');
      const cells = [
        ['Impiegato', 'Tempo partecipante', 'Tempo in moto, o tempo complessivo di chi va solo a piedi', fixed.cleared.time],
        ['d0', 'Tratto d0 partecipante', 'Km a piedi prima di salire in moto', fixed.cleared.leg],
        ['d1', 'Tratto d1 partecipante', 'Km in moto', fixed.cleared.leg],
        ['d2', 'Tratto d2 partecipante', 'Km a piedi dopo la moto', fixed.cleared.leg],
      ];
      for (const [name, label, description, text] of cells) {
        const cell = document.createElement('span');
        cell.id = `${name}(${i})`;
        cell.setAttribute('aria-label', `${label} ${i}`);
        cell.setAttribute('aria-description', description);
        cell.textContent = text;
        right.append(cell);
      }
      results.append(right);
    }
  }

  function layOutCommands() {
    for (const command of fixed.commands) {
      const button = command.objectName && $(command.objectName);
      if (!button || !button.classList.contains('command')) continue;
      button.textContent = command.captions[0];
      if (command.accessibleName) button.setAttribute('aria-label', command.accessibleName);
      const keys = keysText(command);
      const tip = keys ? `${command.tooltip} (${keys})` : command.tooltip;
      button.title = tip;
      button.setAttribute('aria-description', tip);
      const shortcuts = command.keys.filter(pageHasKey).map((k) => k.replace('PgDown', 'PageDown').replace('PgUp', 'PageUp'));
      if (shortcuts.length) button.setAttribute('aria-keyshortcuts', shortcuts.join(' '));
    }
    const durata = $('Durata');
    fixed.paces.forEach((pace, k) => {
      const option = document.createElement('option');
      option.value = String(k);
      option.textContent = pace.caption;
      durata.append(option);
    });
    durata.value = String(fixed.defaultPace);
    const pace = commandOf('più veloce');
    const tip = `${pace.tooltip} (${keysText(pace)})`;
    durata.title = tip;
    durata.setAttribute('aria-description', tip);
  }

  // ---- The settings, as the window's speed-definition handlers ----

  function mode() { return Number(document.querySelector('input[name=VelType]:checked').value); }
  function value(id) { return Number($(id).value); }

  function showStoredFixedAndRandom(s) {
    setText($('VelFix'), String(s.velFissa));
    $('SetFix').value = String(s.velFissa);
    setText($('VelRandom'), String(s.velRnd0));
    $('SetRandom').value = String(s.velRnd0);
  }

  function applyModeSettings(k, s) {
    $('SetFix').disabled = k !== 0;
    $('SetRandom').disabled = k !== 1;
    $('ManOnOff').disabled = k !== 2;
    for (let i = 1; i <= ROWS; ++i) {
      const row = s.rows[i - 1];
      if (k === 0) setText($(`VelLabel(${i})`), String(s.velFissa));
      if (k === 1) setText($(`VelLabel(${i})`), String(row.velRnd));
      if (k === 2) {
        setText($(`VelLabel(${i})`), String(row.velMan));
        $(`SetManual(${i})`).value = String(row.velMan);
      }
    }
  }

  function clickVelType(k) {
    const s = JSON.parse(engine.state());
    applyModeSettings(k, s);
    engine.whiten();
    showStoredFixedAndRandom(s);
    refresh();
  }

  function showRowsFor(v) {
    for (let i = 1; i <= ROWS; ++i) {
      $(`VelLabel(${i})`).parentElement.hidden = i > v;
      $(`Impiegato(${i})`).parentElement.hidden = i > v;
    }
    // The track shows rows 1..v, as Sfondo's height does in the window.
    const canvas = $('Linea');
    const height = Math.min(fixed.track.height, fixed.track.pitch * v + 1);
    if (canvas.height !== height) {
      canvas.height = height;
      drawTrack(true);
    }
  }

  function changeSetWalker() {
    const v = value('SetWalker');
    setText($('NumWalker'), String(v));
    showRowsFor(v);
    engine.resetSpeeds();
    const speed = String(fixed.defaults.speed);
    $('SetFix').value = speed;
    setText($('VelFix'), speed);
    setText($('VelRandom'), String(fixed.defaults.random));
    $('SetRandom').value = String(fixed.defaults.random);
    for (let i = 1; i <= ROWS; ++i) {
      setText($(`VelLabel(${i})`), speed);
      $(`SetManual(${i})`).value = speed;
    }
    // Fissa again, with its click where another mode was chosen.
    if (mode() !== 0) {
      $('VelType(0)').checked = true;
      clickVelType(0);
    }
    refresh();
  }

  function changePathLen() {
    setText($('Path'), String(value('PathLen')));
    engine.setPathLength(value('PathLen'));
  }

  function changeSetManual(i) { setText($(`VelLabel(${i})`), String(value(`SetManual(${i})`))); }

  // Editing on locks everything but Frame1's own controls, and every command.
  function clickManOnOff() {
    engine.toggleEdit();
    const editing = JSON.parse(engine.state()).editing;
    const button = $('ManOnOff');
    button.textContent = editing ? 'Off' : 'On';
    button.setAttribute('aria-description', editing
      ? 'Termina la modifica delle velocità riga per riga sulla pista'
      : 'Avvia la modifica delle velocità riga per riga sulla pista');
    $('VelLabels').classList.toggle('editing', editing);
    for (let i = 1; i <= ROWS; ++i) $(`SetManual(${i})`).hidden = !editing;
    refresh();
  }

  // ---- The commands ----

  function validate() {
    const speeds = [];
    for (let i = 1; i <= ROWS; ++i) speeds.push(value(`SetManual(${i})`));
    const seed = addressSeed !== null && mode() === 1 ? addressSeed : randomSeed();
    addressSeed = null;
    engine.validate(mode(), value('SetWalker'), value('SetFix'), value('SetRandom'), seed, speeds.join(','));
    const s = JSON.parse(engine.state());
    if (s.phase !== 'validated') return;
    // Each row shows its validated speed; the manual scroll bars follow the sort.
    for (let i = 1; i <= ROWS; ++i) {
      setText($(`VelLabel(${i})`), String(s.rows[i - 1].vel));
      if (mode() === 2) $(`SetManual(${i})`).value = String(s.rows[i - 1].velMan);
    }
    showStoredFixedAndRandom(s);
  }

  const ACTIONS = {
    ManValida: validate,
    Via: () => engine.start(nowSeconds()),
    Ferma: () => engine.suspendResume(nowSeconds()),
    Passo: () => engine.step(nowSeconds()),
    Ripristina: () => engine.clear(),
    EventoPrecedente: () => engine.previousEvent(nowSeconds()),
    EventoSuccessivo: () => engine.nextEvent(nowSeconds()),
    'più veloce': () => setPace(state.paceEntry - 1),
    'più lenta': () => setPace(state.paceEntry + 1),
    Diagramma: () => togglePanel('PannelloDiagramma', 'Diagramma'),
    Guida: () => togglePanel('PannelloGuida', 'Guida'),
    'Chiudi diagramma': () => closePanel('PannelloDiagramma', 'Diagramma'),
    avanti: () => {
      const next = fixed.forwardSteps.find((name) => state.can[name]);
      if (next) command(next);
    },
  };
  const MOVES = new Set(['EventoPrecedente', 'EventoSuccessivo']);

  // One of the commands, refused where the phase table refuses it, as a button or a key gives it.
  function command(name) {
    if (!state || !state.can[name] || !ACTIONS[name]) return false;
    ACTIONS[name]();
    refresh();
    if (MOVES.has(name)) announce(engine.momentWords());
    return true;
  }

  function setPace(entry) {
    if (entry < 0 || entry >= fixed.paces.length) return;
    engine.setPace(entry, nowSeconds());
    $('Durata').value = String(entry);
  }

  function togglePanel(id, button) {
    const panel = $(id);
    if (panel.hidden) {
      panel.hidden = false;
      $(button).setAttribute('aria-expanded', 'true');
      panel.dispatchEvent(new CustomEvent('carovana:open'));
    } else {
      closePanel(id, button);
    }
  }

  function closePanel(id, button) {
    const panel = $(id);
    if (panel.hidden) return;
    panel.hidden = true;
    $(button).setAttribute('aria-expanded', 'false');
    panel.dispatchEvent(new CustomEvent('carovana:close'));
  }

  // ---- What is shown ----

  function phaseRow(phase) { return fixed.phases.find((p) => p.phase === phase); }

  // The picture lives in the engine's memory; the canvas takes the rows that changed from a view of
  // it, made again only when the memory has grown.
  let picture = null;
  function drawTrack(whole) {
    const rows = engine.draw() >>> 0;
    if (!rows && !whole) return;
    const t = fixed.track;
    const memory = engine.module.HEAPU8.buffer;
    if (!picture || picture.data.buffer !== memory) {
      picture = new ImageData(new Uint8ClampedArray(memory, engine.rgba(), engine.size()), t.width, t.height);
    }
    const context = $('Linea').getContext('2d');
    if (whole) {
      context.putImageData(picture, 0, 0);
      return;
    }
    for (let i = 1; i <= t.rows; ++i) {
      if (rows & (1 << (i - 1))) context.putImageData(picture, 0, 0, 0, t.cellTop1 + t.pitch * (i - 1), t.width, t.cellHeight);
    }
  }

  function refresh() {
    state = JSON.parse(engine.state());
    const row = phaseRow(state.phase);
    const editing = state.editing;
    // The frames where the case is chosen, locked outside their phases; while editing, every
    // control but Frame1's own and every command.
    $('Frame2').disabled = !row.settings || editing;
    $('Frame1').disabled = !row.settings;
    for (const c of fixed.commands) {
      const button = c.objectName && $(c.objectName);
      if (button && button.classList.contains('command')) button.disabled = !state.can[c.name];
    }
    $('Durata').disabled = editing;
    $('Ferma').textContent = state.suspendCaption;
    if ($('Durata').value !== String(state.paceEntry)) $('Durata').value = String(state.paceEntry);

    setText($('Tempo(0)'), state.texts['Tempo(0)']);
    setText($('Tempo(1)'), state.texts['Tempo(1)']);
    setText($('Giunti'), state.texts.Giunti);
    for (const r of state.rows) {
      setText($(`Impiegato(${r.i})`), r.Impiegato);
      setText($(`d0(${r.i})`), r.d0);
      setText($(`d1(${r.i})`), r.d1);
      setText($(`d2(${r.i})`), r.d2);
      const colour = r.textColour;
      for (const name of ['Impiegato', 'VelLabel', 'd0', 'd1', 'd2']) {
        const label = $(`${name}(${r.i})`);
        if (label.dataset.colour !== colour) {
          label.dataset.colour = colour;
          label.style.color = colour === '#000000' ? '' : colour;
        }
      }
    }
    drawTrack(false);
    narrate();
    if (state.phase !== lastPhase) phaseChanged(lastPhase, state.phase);
    for (const listener of shownListeners) listener(state);
    document.dispatchEvent(new CustomEvent('carovana:shown', { detail: state }));
    if (state.phase === 'running' || state.phase === 'stepping') requestFrame();
  }

  // The track in words for a screen reader, as the canvas's description; during a run at most once
  // a second, as the window composes it.
  let narratedAt = -Infinity;
  function narrate() {
    const running = state.phase === 'running' || state.phase === 'stepping';
    if (running && nowSeconds() - narratedAt < 1) return;
    narratedAt = nowSeconds();
    const speeds = [];
    for (let i = 1; i <= value('SetWalker'); ++i) speeds.push($(`VelLabel(${i})`).textContent);
    setText($('Narrazione'), engine.trackWords(speeds.join(',')));
  }

  function requestFrame() {
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(onFrame);
  }

  // One animation frame: the engine shows every pass due by now.
  function onFrame() {
    frameRequested = false;
    if (!state || (state.phase !== 'running' && state.phase !== 'stepping')) return;
    engine.frame(nowSeconds());
    refresh();
    if (state.phase === 'running' && nowSeconds() - saidAt >= PROGRESS_SECONDS) {
      announce(`Tempo impiegato ${state.texts['Tempo(0)']}, giunti ${arrivedOf(state.texts.Giunti)}`);
    }
  }

  // ---- The screen reader, the focus ----

  // "g/G + o/O = e/f" as a listener wants it: e arrived of f.
  function arrivedOf(arrivals) {
    const m = /=\s*(\d+)\/(\d+)\s*$/.exec(arrivals);
    return m ? `${m[1]} su ${m[2]}` : arrivals;
  }

  function announce(words) {
    saidAt = nowSeconds();
    const area = $('Annuncio');
    // The same words again are said again: the region is emptied first.
    if (area.textContent === words) area.textContent = '';
    // A timer, not an animation frame: a page in the background draws no frames but still speaks.
    setTimeout(() => { area.textContent = words; }, 0);
    area.dataset.last = words;
  }

  function phaseWords(to) {
    switch (to) {
      case 'validated': return 'Pronta';
      case 'running': return 'Simulazione in corso';
      case 'suspended': return 'Sospesa';
      case 'finished': return `Terminata: tempo impiegato ${state.texts['Tempo(0)']}, giunti ${arrivedOf(state.texts.Giunti)}`;
      case 'cleared': return 'Ripristinata';
      default: return null;
    }
  }

  // The control a keyboard user wants next, as the window places its focus.
  const NEXT_CONTROL = {
    'not validated': 'ManValida', cleared: 'ManValida', validated: 'Via', running: 'Ferma', stepping: 'Ferma',
    suspending: 'Ferma', suspended: 'Ferma', finished: 'Ripristina',
  };

  function phaseChanged(from, to) {
    lastPhase = to;
    if (to === 'stepping') stepped = true;
    const words = from === null ? null : phaseWords(to);
    if (words) announce(words);
    if (to === 'suspended' && stepped) announce(engine.momentWords());
    if (to !== 'stepping' && to !== 'suspending') stepped = false;
    if (from === null) return;
    const next = $(NEXT_CONTROL[to]);
    const focused = document.activeElement;
    const inPanel = focused && focused.closest && focused.closest('.panel');
    if (next && !next.disabled && !inPanel) next.focus({ preventScroll: true });
  }

  // ---- Keys ----

  // The keys of the commands the page has, as KeyboardEvent.key names them.
  function keyOf(event) {
    if (event.altKey || event.metaKey) return null;
    const ctrl = event.ctrlKey ? 'Ctrl+' : '';
    switch (event.key) {
      case 'Enter': return ctrl + 'Return';
      case 'PageDown': return ctrl + 'PgDown';
      case 'PageUp': return ctrl + 'PgUp';
      case 'Escape': return ctrl + 'Esc';
      default:
        if (/^F\d+$/.test(event.key)) return ctrl + event.key;
        if (event.key.length === 1) return ctrl + (/[a-z]/.test(event.key) ? event.key.toUpperCase() : event.key);
        return null;
    }
  }

  function commandOfKey(key) {
    for (const c of fixed.commands) {
      if (c.keys.includes(key) && pageHasKey(key) && ACTIONS[c.name]) return c;
    }
    return null;
  }

  function onKey(event) {
    if (!state) return;
    const key = keyOf(event);
    if (!key) return;
    const focused = document.activeElement;
    const tag = focused ? focused.tagName : '';
    // A focused scroll bar or list keeps the page keys; a focused button takes Return and Space.
    if ((key === 'PgDown' || key === 'PgUp') && (tag === 'INPUT' || tag === 'SELECT')) {
      if (focused.type === 'range' || tag === 'SELECT') return;
    }
    if (key === 'Return' && (tag === 'BUTTON' || tag === 'SELECT')) return;
    const c = commandOfKey(key);
    if (!c) return;
    // The diagram's own keys act where its panel is open.
    if (c.window === 'diagram' && !c.everyWindow && $('PannelloDiagramma').hidden) return;
    event.preventDefault();
    if (event.repeat && !c.repeats) return;
    command(c.name);
  }

  // ---- The case in the address ----

  function showNotice(text) {
    const notice = $('Avviso');
    notice.textContent = text;
    notice.hidden = !text;
  }

  function fragment() {
    const raw = location.hash.replace(/^#/, '');
    try { return decodeURIComponent(raw); } catch (e) { return raw; }
  }

  // The settings set as the window's controls would be set by hand, in the order a user would.
  function setUpCase(trip) {
    $('SetWalker').value = String(trip.count);
    changeSetWalker();
    $('PathLen').value = String(trip.length);
    changePathLen();
    const k = { fixed: 0, random: 1, manual: 2 }[trip.mode];
    $(`VelType(${k})`).checked = true;
    if (k !== 0) clickVelType(k);
    if (k === 0) {
      $('SetFix').value = String(trip.fixed);
      setText($('VelFix'), String(trip.fixed));
    } else if (k === 1) {
      $('SetRandom').value = String(trip.random);
      setText($('VelRandom'), String(trip.random));
      addressSeed = trip.seed;
    } else {
      trip.speeds.forEach((v, n) => {
        $(`SetManual(${n + 1})`).value = String(v);
        changeSetManual(n + 1);
      });
    }
  }

  function readAddress() {
    const answer = JSON.parse(engine.address(fragment()));
    showNotice(answer.notice);
    if (answer.case && phaseRow(state.phase).settings && !state.editing) setUpCase(answer.case);
    refresh();
  }

  // ---- Wiring ----

  function wire() {
    document.querySelectorAll('input[name=VelType]').forEach((option) => {
      option.addEventListener('change', () => { if (option.checked) clickVelType(Number(option.value)); });
    });
    $('SetWalker').addEventListener('input', changeSetWalker);
    $('PathLen').addEventListener('input', changePathLen);
    $('SetFix').addEventListener('input', () => setText($('VelFix'), String(value('SetFix'))));
    $('SetRandom').addEventListener('input', () => setText($('VelRandom'), String(value('SetRandom'))));
    $('ManOnOff').addEventListener('click', clickManOnOff);
    for (const c of fixed.commands) {
      const button = c.objectName && $(c.objectName);
      if (button && button.classList.contains('command')) button.addEventListener('click', () => command(c.name));
    }
    $('Durata').addEventListener('change', () => { setPace(value('Durata')); refresh(); });
    document.addEventListener('keydown', onKey);
    window.addEventListener('hashchange', readAddress);
  }

  function start(m) {
    engine = bind(m);
    engine.init(decimalSeparator());
    fixed = JSON.parse(engine.fixed());
    layOutRows();
    layOutCommands();
    wire();
    engine.setPathLength(value('PathLen'));
    state = JSON.parse(engine.state());
    lastPhase = state.phase;
    showRowsFor(value('SetWalker'));
    drawTrack(true);
    readAddress();
    $('Caricamento').hidden = true;
    $('ManValida').focus({ preventScroll: true });
    document.dispatchEvent(new CustomEvent('carovana:ready', { detail: window.carovanaPage }));
  }

  // ---- For the page's own panels, and read-only for tests ----

  window.carovanaPage = {
    get module() { return engine && engine.module; },
    get fixed() { return fixed; },
    state: () => state,
    events: () => JSON.parse(engine.events()),
    trip: () => JSON.parse(engine.trip()),
    moveTo: (hours) => {
      if (!state || !state.can.Cursore) return false;
      engine.moveTo(hours, nowSeconds());
      refresh();
      announce(engine.momentWords());
      return true;
    },
    previousEvent: () => command('EventoPrecedente'),
    nextEvent: () => command('EventoSuccessivo'),
    command: (name) => command(name),
    onShown: (f) => { shownListeners.push(f); if (state) f(state); },
  };
  window.carovanaTest = Object.freeze({
    ready: () => state !== null,
    phase: () => state && state.phase,
    ended: () => !!state && state.phase === 'finished',
    pass: () => state && state.pass,
    passes: () => state && state.passes,
    state: () => state && JSON.parse(JSON.stringify(state)),
    runMs: () => state && state.runSeconds * 1000,
    timeRunMs: (count, speed, length) => engine.module.ccall('cv_time_run', 'number', ['number', 'number', 'number'],
                                                             [count, speed, length]) * 1000,
    announced: () => $('Annuncio').dataset.last || '',
  });

  // A browser without WebAssembly (or without its instructions of 2021) says so rather than
  // leaving the page half made.
  function unable() {
    $('Caricamento').textContent = 'Questo browser non può eseguire Carovana: serve un browser del 2021 o più recente.';
    document.querySelectorAll('#Frames button, #Frames input, #Frames select').forEach((c) => { c.disabled = true; });
  }
  try {
    CarovanaEngine().then(start, unable);
  } catch (e) {
    unable();
  }
})();
