// SPDX-License-Identifier: GPL-3.0-or-later
// The space-time diagram in the page: time across, distance up, so that a line's slope is a speed.
// The engine gives the plan, the run's lines at a moment, the marks and every word; this file only
// lays them out on a canvas as the desktop's diagram does, and moves the trip by its cursor, its
// two event buttons and a drag on the plot.
'use strict';

(function () {
  // The desktop's colours.
  const kBackground = '#000000';
  const kInk = 'rgb(210,210,210)';
  const kGrid = 'rgb(60,60,60)';
  const kFinish = '#ffffff';
  const kTpLine = 'rgb(170,170,170)';
  const kTpInk = 'rgb(240,240,240)';
  const kMotorbike = [255, 0, 255];
  const kCursor = 'rgb(80,140,255)';
  const kSampleRider = [0, 255, 255];
  const kPlanAlpha = 150 / 255;
  const kEdgeAlpha = 150 / 255;

  const kSteps = 1000;  // the cursor's positions, from the trip's start to its furthest moment
  const kKmSteps = [0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50];
  const kHourSteps = [1 / 3600, 2 / 3600, 5 / 3600, 10 / 3600, 15 / 3600, 30 / 3600, 1 / 60, 2 / 60, 5 / 60,
    10 / 60, 15 / 60, 0.5, 1, 2, 5, 10, 20, 50, 100];

  // What the legend explains, each with the sample it draws, in the desktop's words and order.
  const kLegend = [
    ['plan', 'piano previsto'], ['run', 'corsa simulata'], ['onFoot', 'a piedi'], ['riding', 'in moto'],
    ['motorbike', 'la moto'], ['pickUp', 'salita in moto'], ['dropOff', 'discesa dalla moto'],
    ['arrival', 'arrivo'], ['finish', 'traguardo'], ['tp', 'tempo previsto'], ['cursor', 'momento mostrato'],
  ];
  const kPickUp = 0, kDropOff = 1, kArrival = 3;

  // The page's own sans-serif, as the rest of the page.
  const kFamily = 'system-ui, "DejaVu Sans", "Liberation Sans", Arial, sans-serif';
  const font = (unit, pixels, bold) =>
    `${bold ? 'bold ' : ''}${Math.max(1, Math.round(pixels * unit))}px ${kFamily}`;
  const tickFont = (u) => font(u, 11), tpFont = (u) => font(u, 12, true), caseFont = (u) => font(u, 12, true);
  const captionFont = (u) => font(u, 12), legendFont = (u) => font(u, 11), numberFont = (u) => font(u, 12, true);

  const margin = (u) => 4 * u;
  const wayWidth = (u) => 1.5 * u, rideWidth = (u) => 4 * u, edgeWidth = (u) => 2 * u;
  const markRadius = (u) => 3.5 * u, finishWidth = (u) => 1.5 * u, tpWidth = (u) => 1.2 * u;
  const cursorWidth = (u) => 2.5 * u, sampleWidth = (u) => 36 * u;

  const rgba = (c, a) => `rgba(${c[0]},${c[1]},${c[2]},${a})`;
  const hexRgb = (hex) => [1, 3, 5].map((k) => parseInt(hex.slice(k, k + 2), 16));

  function textHeight(ctx) {
    const m = ctx.measureText('Mg');
    if (m.fontBoundingBoxAscent !== undefined) return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
    return Math.ceil(parseFloat(ctx.font.replace(/^bold /, '')) * 1.17);
  }
  function textSize(ctx, fontText, text) {
    ctx.font = fontText;
    return { w: Math.ceil(ctx.measureText(text).width) + 1, h: textHeight(ctx) };
  }
  // Lines of text broken at spaces to fit width, and at the text's own line breaks.
  function wrapped(ctx, fontText, width, text) {
    ctx.font = fontText;
    const lines = [];
    for (const paragraph of text.split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const tried = line === '' ? word : line + ' ' + word;
        if (line !== '' && ctx.measureText(tried).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = tried;
        }
      }
      lines.push(line);
    }
    return lines;
  }
  function wrappedHeight(ctx, fontText, width, text) {
    if (!text) return 0;
    ctx.font = fontText;
    return wrapped(ctx, fontText, width, text).length * textHeight(ctx);
  }
  function drawWrapped(ctx, fontText, colour, left, top, width, text) {
    ctx.font = fontText;
    ctx.fillStyle = colour;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'top';
    const h = textHeight(ctx);
    wrapped(ctx, fontText, width, text).forEach((line, k) => ctx.fillText(line, left + width / 2, top + k * h));
  }

  // A round step that puts at most `most` ticks on span.
  function roundStep(span, most, steps) {
    for (const s of steps) if (span / s <= most) return s;
    const last = steps[steps.length - 1];
    return last * Math.ceil(span / most / last);
  }

  function legendRowHeight(ctx, u) { return Math.max(textSize(ctx, legendFont(u), 'Mg').h, 12 * u) + 3 * u; }

  // The legend's entries in rows across width, each row centred: their left edges and rows.
  function legendPlaces(ctx, width, u) {
    const gap = 5 * u, apart = 14 * u;
    const widths = kLegend.map(([, text]) => sampleWidth(u) + gap + textSize(ctx, legendFont(u), text).w);
    const ranges = [];
    let first = 0, used = 0;
    for (let k = 0; k < widths.length; ++k) {
      const need = (k === first ? 0 : apart) + widths[k];
      if (k > first && used + need > width) {
        ranges.push([first, k]);
        first = k;
        used = widths[k];
      } else {
        used += need;
      }
    }
    ranges.push([first, widths.length]);
    const places = [];
    ranges.forEach(([from, to], row) => {
      let total = 0;
      for (let k = from; k < to; ++k) total += widths[k] + (k > from ? apart : 0);
      let x = Math.max(0, (width - total) / 2);
      for (let k = from; k < to; ++k) {
        places[k] = { x, row };
        x += widths[k] + apart;
      }
    });
    return { places, rows: ranges.length };
  }

  // Where the plot stands in the area and what it spans: as the desktop lays out its diagram, from
  // the bottom up: the caption, the legend, the time axis's title and ticks; over the plot a row for Tp.
  function layoutOf(ctx, width, height, scene, spanHours) {
    // Never smaller than three quarters of the design, so that a phone's diagram stays readable.
    const u = Math.max(0.75, Math.min(width / 1000, height / 600));
    const m = margin(u);
    const captionWidth = width - 20 * u;
    const captionHeight = wrappedHeight(ctx, caseFont(u), captionWidth, scene.caseWords) +
      wrappedHeight(ctx, captionFont(u), captionWidth, scene.figuresWords);
    const caption = { x: 10 * u, y: height - m - captionHeight, w: captionWidth, h: captionHeight };
    const { rows } = legendPlaces(ctx, captionWidth, u);
    const legendHeight = rows * legendRowHeight(ctx, u) + wrappedHeight(ctx, legendFont(u), captionWidth, scene.colourKey);
    const legend = { x: caption.x, y: caption.y - 2 * m - legendHeight, w: captionWidth, h: legendHeight };
    const bottom = legend.y - m - 34 * u;
    const top = m + textSize(ctx, tpFont(u), 'Tp').h + 2 * u;
    const plot = { x: 80 * u, y: top, w: width - 100 * u, h: Math.max(10 * u, bottom - top) };
    const km = scene.lengthKm > 0 ? scene.lengthKm : 10;
    let hours = scene.hasPlan ? scene.latestArrival : 1;
    hours = Math.max(hours, spanHours || 0);
    const layout = { u, plot, legend, caption, width, height, hours: (hours > 0 ? hours : 1) * 1.03, km: km * 1.03 };
    layout.at = (h, k) => [plot.x + plot.w * h / layout.hours, plot.y + plot.h - plot.h * k / layout.km];
    return layout;
  }

  function line(ctx, points, colour, width, dash) {
    if (points.length < 2) return;
    ctx.strokeStyle = colour;
    ctx.lineWidth = width;
    ctx.setLineDash(dash ? dash.map((d) => d * width) : []);
    ctx.lineCap = 'butt';
    ctx.lineJoin = 'round';
    ctx.beginPath();
    ctx.moveTo(points[0][0], points[0][1]);
    for (let k = 1; k < points.length; ++k) ctx.lineTo(points[k][0], points[k][1]);
    ctx.stroke();
  }
  const kDash = [4, 2], kDot = [1, 2];

  // A text's box of its own size, centred on x, moved in as far as it must to stay whole.
  function boxAround(x, top, size, left, right) {
    let from = x - size.w / 2;
    from = Math.max(left, Math.min(from, right - size.w));
    return { x: from, y: top, w: size.w, h: size.h };
  }

  function drawAxes(ctx, a, engine) {
    const u = a.u;
    ctx.font = tickFont(u);
    const kmStep = roundStep(a.km, 10, kKmSteps);
    const label = textSize(ctx, tickFont(u), engine.tempoStr(a.hours)).w - 1;
    const room = Math.floor(a.plot.w / (label * 1.6));
    const hourStep = roundStep(a.hours, Math.min(7, Math.max(2, room)), kHourSteps);
    for (let n = 0; ; ++n) {
      const km = n * kmStep;
      if (km > a.km + 1e-9) break;
      const y = a.at(0, km)[1];
      line(ctx, [[a.plot.x, y], [a.plot.x + a.plot.w, y]], kGrid, u);
      ctx.fillStyle = kInk;
      ctx.font = tickFont(u);
      ctx.textAlign = 'right';
      // The 0 stands over the axis, clear of the first time under it.
      ctx.textBaseline = km === 0 ? 'bottom' : 'middle';
      ctx.fillText(String(Number(km.toPrecision(4))), a.plot.x - 6 * u, km === 0 ? y + 2 * u : y);
    }
    const inside = margin(u) / 2;
    for (let n = 0; ; ++n) {
      const h = n * hourStep;
      if (h > a.hours + 1e-12) break;
      const x = a.at(h, 0)[0];
      line(ctx, [[x, a.plot.y], [x, a.plot.y + a.plot.h]], kGrid, u);
      const text = engine.tempoStr(h);
      const box = boxAround(x, a.plot.y + a.plot.h + 3 * u, textSize(ctx, tickFont(u), text), inside, a.width - inside);
      ctx.fillStyle = kInk;
      ctx.textAlign = 'center';
      ctx.textBaseline = 'top';
      ctx.fillText(text, box.x + box.w / 2, box.y);
    }
    const bottom = a.plot.y + a.plot.h;
    line(ctx, [[a.plot.x, bottom], [a.plot.x + a.plot.w, bottom]], kInk, u);
    line(ctx, [[a.plot.x, bottom], [a.plot.x, a.plot.y]], kInk, u);
    ctx.fillStyle = kInk;
    ctx.font = tickFont(u);
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText('Tempo', a.plot.x + a.plot.w / 2, bottom + 26 * u);
    ctx.save();
    ctx.translate(a.plot.x - 62 * u, a.plot.y + a.plot.h / 2);
    ctx.rotate(-Math.PI / 2);
    ctx.fillText('Distanza (km)', 0, -8 * u);
    ctx.restore();
  }

  function tpBox(ctx, a, scene) {
    const size = textSize(ctx, tpFont(a.u), scene.tpText);
    const inside = margin(a.u) / 2;
    return boxAround(a.at(scene.predicted, 0)[0], a.plot.y - size.h - 2 * a.u, size, inside, a.width - inside);
  }
  function finishBox(a, km) {
    const y = a.at(0, km)[1];
    return { x: a.plot.x + 6 * a.u, y: y - 16 * a.u, w: 100 * a.u, h: 14 * a.u };
  }

  function drawFinishAndTp(ctx, a, scene) {
    const u = a.u, km = scene.lengthKm;
    line(ctx, [a.at(0, km), a.at(a.hours, km)], kFinish, finishWidth(u));
    const finish = finishBox(a, km);
    ctx.fillStyle = kFinish;
    ctx.font = tickFont(u);
    ctx.textAlign = 'left';
    ctx.textBaseline = 'middle';
    ctx.fillText('Traguardo', finish.x, finish.y + finish.h / 2);
    line(ctx, [a.at(scene.predicted, 0), a.at(scene.predicted, km)], kTpLine, tpWidth(u), kDot);
    const box = tpBox(ctx, a, scene);
    ctx.fillStyle = kTpInk;
    ctx.font = tpFont(u);
    ctx.textAlign = 'center';
    ctx.textBaseline = 'top';
    ctx.fillText(scene.tpText, box.x + box.w / 2, box.y);
  }

  // A ring at a pick-up, a square at a drop-off, a dot at an arrival.
  function drawMark(ctx, at, kind, colour, u) {
    const r = markRadius(u);
    ctx.setLineDash([]);
    ctx.strokeStyle = colour;
    ctx.fillStyle = colour;
    ctx.lineWidth = 1.2 * u;
    ctx.beginPath();
    if (kind === kPickUp) {
      ctx.arc(at[0], at[1], r, 0, 2 * Math.PI);
      ctx.stroke();
    } else if (kind === kDropOff) {
      ctx.rect(at[0] - r, at[1] - r, 2 * r, 2 * r);
      ctx.fill();
      ctx.stroke();
    } else if (kind === kArrival) {
      ctx.arc(at[0], at[1], r * 0.8, 0, 2 * Math.PI);
      ctx.fill();
      ctx.stroke();
    }
  }

  function colourOf(scene, k, alpha) {
    const c = k < scene.colours.length ? hexRgb(scene.colours[k]) : [255, 255, 255];
    return rgba(c, alpha);
  }

  // Every way thin, then the motorbike's zigzag, then the rides thick over it in their riders'
  // colours; a colour too close to another's gets a white edge.
  function drawLines(ctx, a, lines, scene, plan) {
    const u = a.u, dash = plan ? kDash : null, alpha = plan ? kPlanAlpha : 1;
    const edged = (k) => scene.edged[k] === true;
    const stroke = (k, points, width) => {
      if (edged(k)) line(ctx, points, rgba([255, 255, 255], alpha * kEdgeAlpha), width + edgeWidth(u), dash);
      line(ctx, points, colourOf(scene, k, alpha), width, dash);
    };
    lines.participants.forEach((segments, k) => {
      if (segments.length === 0) return;
      const way = [a.at(segments[0][0], segments[0][1])];
      for (const s of segments) way.push(a.at(s[2], s[3]));
      stroke(k, way, wayWidth(u));
    });
    line(ctx, lines.motorbike.map((p) => a.at(p[0], p[1])), rgba(kMotorbike, alpha), wayWidth(u), dash);
    lines.participants.forEach((segments, k) => {
      for (const s of segments) {
        if (!s[4]) continue;
        const ride = [a.at(s[0], s[1]), a.at(s[2], s[3])];
        // A dashed ride would let the motorbike's line show through its gaps: it is cut out first.
        if (plan) line(ctx, ride, kBackground, rideWidth(u) + (edged(k) ? edgeWidth(u) : 0));
        stroke(k, ride, rideWidth(u));
      }
    });
  }

  function drawMarks(ctx, a, scene, marks) {
    for (const [kind, participant, h, km] of marks)
      drawMark(ctx, a.at(h, Math.min(km, scene.lengthKm)), kind, colourOf(scene, participant - 1, 1), a.u);
  }

  // Each sample drawn as the plot draws the thing it names.
  function drawSample(ctx, sample, box, u) {
    const l = box.x, r = box.x + box.w, t = box.y, b = box.y + box.h, w = box.w, h = box.h;
    const x = l + w / 2, y = t + h / 2;
    const rider = rgba(kSampleRider, 1);
    const trip = (dash, alpha) => {
      const colour = rgba(kSampleRider, alpha);
      const start = [l, b], pickUp = [l + 0.4 * w, b - 0.25 * h], dropOff = [l + 0.62 * w, t + 0.1 * h], end = [r, t];
      line(ctx, [start, pickUp], colour, wayWidth(u), dash);
      line(ctx, [pickUp, dropOff], colour, rideWidth(u), dash);
      line(ctx, [dropOff, end], colour, wayWidth(u), dash);
    };
    switch (sample) {
      case 'plan': trip(kDash, kPlanAlpha); break;
      case 'run': trip(null, 1); break;
      case 'onFoot': line(ctx, [[l, b - 0.25 * h], [r, t + 0.25 * h]], rider, wayWidth(u)); break;
      case 'riding': line(ctx, [[l + 0.25 * w, b], [r - 0.25 * w, t]], rider, rideWidth(u)); break;
      case 'motorbike':
        line(ctx, [[l, b], [l + w / 3, t], [l + 2 * w / 3, b], [r, t]], rgba(kMotorbike, 1), wayWidth(u));
        break;
      case 'pickUp': drawMark(ctx, [x, y], kPickUp, rider, u); break;
      case 'dropOff': drawMark(ctx, [x, y], kDropOff, rider, u); break;
      case 'arrival': drawMark(ctx, [x, y], kArrival, rider, u); break;
      case 'finish': line(ctx, [[l, y], [r, y]], kFinish, finishWidth(u)); break;
      case 'tp': line(ctx, [[x, t], [x, b]], kTpLine, tpWidth(u), kDot); break;
      case 'cursor': line(ctx, [[x, t], [x, b]], kCursor, cursorWidth(u)); break;
    }
  }

  function drawLegend(ctx, a, scene) {
    const u = a.u;
    const { places, rows } = legendPlaces(ctx, a.legend.w, u);
    const rowHeight = legendRowHeight(ctx, u);
    places.forEach((place, k) => {
      const top = a.legend.y + place.row * rowHeight;
      const sample = { x: a.legend.x + place.x, y: top + 1.5 * u, w: sampleWidth(u), h: rowHeight - 3 * u };
      drawSample(ctx, kLegend[k][0], sample, u);
      ctx.fillStyle = kInk;
      ctx.font = legendFont(u);
      ctx.textAlign = 'left';
      ctx.textBaseline = 'middle';
      ctx.fillText(kLegend[k][1], sample.x + sample.w + 5 * u, top + rowHeight / 2);
    });
    drawWrapped(ctx, legendFont(u), kInk, a.legend.x, a.legend.y + rows * rowHeight, a.legend.w, scene.colourKey);
  }

  function drawCaption(ctx, a, scene) {
    const u = a.u;
    const caseHeight = wrappedHeight(ctx, caseFont(u), a.caption.w, scene.caseWords);
    if (scene.caseWords) drawWrapped(ctx, caseFont(u), kInk, a.caption.x, a.caption.y, a.caption.w, scene.caseWords);
    drawWrapped(ctx, captionFont(u), kInk, a.caption.x, a.caption.y + caseHeight, a.caption.w, scene.figuresWords);
  }

  // The participants' numbers, one label a line, placed beside the line it names so that no other
  // line comes nearer, covering no line and no text; lines that coincide share one. The engine
  // places each as the desktop does, from the box's size measured here and what it keeps clear of
  // (the request's numbers in the order web/engine/label_request.h gives).
  function labelRequest(way, own, size, readLines, ground) {
    const numbers = [ground.unit, ground.gap, ground.room.x, ground.room.y, ground.room.w, ground.room.h,
      size.w, size.h, own, ground.taken.length];
    for (const t of ground.taken) numbers.push(t.x, t.y, t.w, t.h);
    numbers.push(ground.lines.length);
    for (const [u, v] of ground.lines) numbers.push(u[0], u[1], v[0], v[1]);
    numbers.push(way.length);
    for (const p of way) numbers.push(p[0], p[1]);
    numbers.push(readLines.length);
    for (const r of readLines) {
      numbers.push(r.segments.length);
      for (const [u, v] of r.segments) numbers.push(u[0], u[1], v[0], v[1]);
    }
    // A number's text in JavaScript reads back as the same double.
    return numbers.join(',');
  }

  // Participants' numbers with runs of consecutive ones shortened: "3-7", "1, 4-6".
  function numbersText(numbers) {
    const parts = [];
    for (let k = 0; k < numbers.length;) {
      let end = k;
      while (end + 1 < numbers.length && numbers[end + 1] === numbers[end] + 1) ++end;
      parts.push(end === k ? String(numbers[k]) : `${numbers[k]}-${numbers[end]}`);
      k = end + 1;
    }
    return parts.join(', ');
  }

  function numberLabels(ctx, a, scene, engine) {
    const u = a.u, lines = scene.plan;
    const ground = { lines: [], taken: [], room: null, gap: 0, unit: u };
    const ways = lines.participants.map((segments) => {
      const way = [];
      for (const s of segments) {
        const from = a.at(s[0], s[1]), to = a.at(s[2], s[3]);
        ground.lines.push([from, to]);
        if (way.length === 0) way.push(from);
        // A leg of no length (the last rider walks none after the ride) has no side to label.
        const last = way[way.length - 1];
        if (to[0] !== last[0] || to[1] !== last[1]) way.push(to);
      }
      return way;
    });
    const key = scene.keys;
    const readLines = [], readLineOf = [];
    key.forEach((kk, k) => {
      if (kk !== k) {
        readLineOf[k] = readLineOf[kk];
        readLines[readLineOf[k]].participants.push(k + 1);
        return;
      }
      readLineOf[k] = readLines.length;
      const segments = [];
      for (let i = 1; i < ways[k].length; ++i) segments.push([ways[k][i - 1], ways[k][i]]);
      readLines.push({ participants: [k + 1], segments });
    });
    const back = { participants: [], segments: [] };
    for (let k = 1; k < lines.motorbike.length; ++k) {
      const seg = [a.at(...lines.motorbike[k - 1]), a.at(...lines.motorbike[k])];
      ground.lines.push(seg);
      if (lines.motorbike[k][1] < lines.motorbike[k - 1][1]) back.segments.push(seg);
    }
    readLines.push(back);
    const km = scene.lengthKm;
    ground.lines.push([a.at(0, km), a.at(a.hours, km)]);
    ground.lines.push([a.at(scene.predicted, 0), a.at(scene.predicted, km)]);
    ground.taken = [tpBox(ctx, a, scene), finishBox(a, km)];
    ground.room = { x: a.plot.x + u, y: margin(u), w: a.width - margin(u) - a.plot.x,
      h: a.plot.y + a.plot.h - u - margin(u) };
    ground.gap = rideWidth(u) / 2 + edgeWidth(u) / 2 + 2 * u;
    const labels = [];
    key.forEach((kk, k) => {
      if (kk !== k || ways[k].length < 2) return;
      const own = readLineOf[k];
      const text = numbersText(readLines[own].participants);
      const box = engine.placeLabel(labelRequest(ways[k], own, textSize(ctx, numberFont(u), text), readLines, ground));
      if (!box) return;
      ground.taken.push(box);
      labels.push({ box, text, colour: colourOf(scene, k, 1) });
    });
    // Lines that nowhere part far enough for one of them to be told from the others (fast walkers
    // beside the motorbike) are read as one: one label names them all.
    if (labels.length === 0 && ways.length > 0 && ways[ways.length - 1].length >= 2) {
      const all = { participants: [], segments: [] };
      for (let r = 0; r + 1 < readLines.length; ++r) {
        all.participants.push(...readLines[r].participants);
        all.segments.push(...readLines[r].segments);
      }
      all.participants.sort((x, y) => x - y);
      const text = numbersText(all.participants);
      const size = textSize(ctx, numberFont(u), text);
      const box = engine.placeLabel(labelRequest(ways[ways.length - 1], 0, size, [all, back], ground));
      if (box) labels.push({ box, text, colour: kInk });
    }
    return labels;
  }

  function drawNumbers(ctx, a, scene, engine) {
    for (const label of numberLabels(ctx, a, scene, engine)) {
      ctx.fillStyle = label.colour;
      ctx.font = numberFont(a.u);
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      ctx.fillText(label.text, label.box.x + label.box.w / 2, label.box.y + label.box.h / 2);
    }
  }

  // What stays while a run goes on: background, axes, the plan dashed, the lines' numbers, the
  // legend and the caption. Before a run the plan's own points are marked; once one runs, its events.
  function drawGround(ctx, a, scene, engine, withRun) {
    ctx.fillStyle = kBackground;
    ctx.fillRect(0, 0, a.width, a.height);
    drawAxes(ctx, a, engine);
    if (scene.hasPlan) {
      drawFinishAndTp(ctx, a, scene);
      drawLines(ctx, a, scene.plan, scene, true);
      if (!withRun) drawMarks(ctx, a, scene, scene.marks);
      drawNumbers(ctx, a, scene, engine);
    }
    drawLegend(ctx, a, scene);
    drawCaption(ctx, a, scene);
  }

  // What moves: the run's lines up to the moment, its marks and the cursor.
  function drawRun(ctx, a, scene, run, hours) {
    drawLines(ctx, a, run, scene, false);
    drawMarks(ctx, a, scene, run.marks);
    line(ctx, [a.at(hours, 0), a.at(hours, scene.lengthKm)], kCursor, cursorWidth(a.u));
  }

  // The engine's answers the diagram reads (web/engine/diagram_bridge.h).
  function engineOf(module) {
    const text = (name, types, args) => module.ccall(name, 'string', types || [], args || []);
    return {
      scene: () => JSON.parse(text('cv_diagram_scene')),
      runLines: (hours) => JSON.parse(text('cv_diagram_run', ['number'], [hours])),
      words: () => JSON.parse(text('cv_diagram_words')),
      tempoStr: (hours) => text('cv_tempo_str', ['number'], [hours]),
      placeLabel: (request) => JSON.parse(text('cv_place_label', ['string'], [request])),
    };
  }

  // The phases in which a run's lines are drawn over the plan.
  const kRunPhases = ['running', 'stepping', 'suspending', 'suspended', 'finished'];
  // The phases in which the plan cannot change.
  const kTripPhases = ['running', 'stepping', 'suspending', 'suspended'];

  // The diagram's panel: the canvas, the cursor under its time axis, the two event buttons and the
  // row that names the moment shown. The buttons are the page's commands (class "command"): the
  // page gives them their captions, tooltips and keys, wires them and enables them by its phase.
  //   page: the page's trip (window.carovanaPage), which alone moves it: module, state() (its
  //     phase and moment: {hours, reached, endHours, movable, previous, next}), moveTo(hours),
  //     onShown(f).
  function layOut(root) {
    const doc = root.ownerDocument;
    const el = (tag, props) => Object.assign(doc.createElement(tag), props || {});
    // The plot takes the diagram window's name: the page's "Diagramma" is the main window's button.
    const canvas = el('canvas', { id: 'DiagrammaSpazioTempo' });
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', 'Diagramma spazio-tempo');
    const described = el('div', { id: 'DiagrammaDescrizione', className: 'hidden' });
    canvas.setAttribute('aria-describedby', described.id);
    const strip = el('div', { className: 'cursor-strip' });
    const cursor = el('input', { id: 'Cursore', type: 'range', min: 0, max: kSteps, step: 1, value: 0, disabled: true });
    cursor.title = 'Trascinare per rivedere il viaggio in ogni suo momento';
    cursor.setAttribute('aria-label', 'Momento del viaggio');
    cursor.setAttribute('aria-description', cursor.title);
    strip.appendChild(cursor);
    const buttons = el('div', { className: 'diagram-buttons' });
    for (const id of ['EventoPrecedente', 'EventoSuccessivo'])
      buttons.appendChild(el('button', { id, type: 'button', className: 'command', disabled: true }));
    const momentRow = el('div', { id: 'MomentoMostrato' });
    momentRow.setAttribute('aria-label', 'Momento mostrato');
    root.append(canvas, strip, buttons, momentRow, described);
  }

  function create(root, page) {
    const engine = engineOf(page.module);
    const trip = {
      moment: () => page.state().moment,
      moveTo: (hours) => page.moveTo(hours),
    };
    const doc = root.ownerDocument;
    const $ = (id) => doc.getElementById(id);
    const canvas = $('DiagrammaSpazioTempo'), cursor = $('Cursore'), strip = cursor.parentElement;
    const described = $('DiagrammaDescrizione'), momentRow = $('MomentoMostrato');
    let scene = engine.scene();
    let sceneText = JSON.stringify(scene);
    let sceneCount = 0;     // which validation's plan the ground shows
    let phase = '';
    let movedFrom = null;   // the moment shown while the trip could be moved, to tell a move
    let hasRun = false;     // a run's lines are drawn over the plan
    let wholeTrip = false;  // moved at least once: the time axis spans the trip to its end
    let ground = null, groundKey = '';
    let held = false;       // the hand holds the cursor where it put it
    let drawn = null;       // what the canvas last showed, so that an unchanged frame costs nothing

    const size = () => {
      // As wide as the track above it at most, and the panel's width where that is less.
      const style = window.getComputedStyle(root);
      const inside = root.clientWidth - parseFloat(style.paddingLeft || 0) - parseFloat(style.paddingRight || 0);
      const width = Math.max(300, Math.min(1014, Math.floor(inside || 1000)));
      const narrow = width < 800;
      // The desktop's proportions; a phone's gets the height its legend and caption need.
      const height = Math.round(narrow ? Math.max(width * 0.6, 440) : width * 0.6);
      return { width, height };
    };

    function layoutNow(moment) {
      const { width, height } = size();
      const ctx = canvas.getContext('2d');
      const span = hasRun ? Math.max(moment.hours, wholeTrip ? moment.endHours : 0) : 0;
      return layoutOf(ctx, width, height, scene, span);
    }

    function paint(moment) {
      const { width, height } = size();
      const ratio = window.devicePixelRatio || 1;
      const key = [width, height, ratio].join();
      if (canvas.dataset.size !== key) {
        canvas.width = Math.round(width * ratio);
        canvas.height = Math.round(height * ratio);
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
        canvas.dataset.size = key;
      }
      const ctx = canvas.getContext('2d');
      const a = layoutNow(moment);
      const thisGround = [key, a.hours, hasRun, sceneCount].join('|');
      if (!ground || groundKey !== thisGround) {
        ground = ground || doc.createElement('canvas');
        ground.width = canvas.width;
        ground.height = canvas.height;
        const g = ground.getContext('2d');
        g.setTransform(ratio, 0, 0, ratio, 0, 0);
        drawGround(g, a, scene, engine, hasRun);
        groundKey = thisGround;
      }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(ground, 0, 0);
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      if (scene.hasPlan && hasRun) drawRun(ctx, a, scene, engine.runLines(moment.hours), moment.hours);
      alignCursor(a, moment);
      return a;
    }

    // The cursor's ends meet the time axis: 0 at its left, the moment reached at its right where
    // the trip can be moved, the whole axis otherwise.
    function alignCursor(a, moment) {
      const span = moment.movable ? moment.reached : 0;
      const share = span > 0 && a.hours > 0 ? Math.min(1, span / a.hours) : 1;
      const handle = 16;  // the handle's width, as the page's style sets it
      strip.style.height = '20px';
      cursor.style.left = (a.plot.x - handle / 2) + 'px';
      cursor.style.width = Math.max(a.plot.w * share + handle, 2 * handle) + 'px';
    }

    function describe(words) {
      let text = 'Diagramma spazio-tempo. ';
      if (scene.hasPlan) text += scene.caseWords + '. ';
      text += scene.figuresWords.replace(/\s+/g, ' ').trim() + '.';
      if (hasRun) text += ' Al cursore, ' + words.atCursor + '.';
      if (described.textContent !== text) described.textContent = text;
    }

    // The moves are usable where the trip can be moved; the words are the moment's.
    function showMoves(moment) {
      cursor.disabled = !moment.movable;
      const words = engine.words();
      if (momentRow.textContent !== words.moment) momentRow.textContent = words.moment;
      if (!held) {
        const end = moment.movable ? moment.reached : layoutNow(moment).hours;
        const position = end > 0 ? Math.round(moment.hours / end * kSteps) : 0;
        cursor.value = String(Math.min(kSteps, Math.max(0, position)));
      }
      cursor.setAttribute('aria-valuetext', engine.tempoStr(moment.hours));
      describe(words);
    }

    // The plan after "Convalida", the run's lines over it from "Via" on, the empty axes after
    // "Ripristina": as the page's phase says. A new validation brings a new plan.
    function follow(now) {
      if (!kTripPhases.includes(now)) {
        const fresh = engine.scene();
        const text = JSON.stringify(fresh);
        if (text !== sceneText) {
          scene = fresh;
          sceneText = text;
          ++sceneCount;
          wholeTrip = false;
          drawn = null;
        }
      }
      const run = scene.hasPlan && kRunPhases.includes(now);
      if (run !== hasRun || (now === 'running' && !kTripPhases.includes(phase))) {
        if (run && !hasRun) wholeTrip = false;
        hasRun = run;
        drawn = null;
      }
      phase = now;
    }

    // Drawn again when what it shows has changed: the page calls it at each frame of a run and
    // after each command.
    function show() {
      follow(page.state().phase);
      // A closed panel is drawn when it opens.
      if (root.hidden) return;
      const moment = trip.moment();
      // From the first move on, the time axis spans the whole trip, as its kept lines do.
      if (moment.movable && movedFrom !== null && movedFrom !== moment.hours) wholeTrip = true;
      movedFrom = moment.movable ? moment.hours : null;
      const key = [moment.hours, moment.reached, moment.movable, moment.previous, moment.next, hasRun, wholeTrip,
        groundKey, size().width].join();
      if (drawn === key) return;
      paint(moment);
      showMoves(moment);
      drawn = [moment.hours, moment.reached, moment.movable, moment.previous, moment.next, hasRun, wholeTrip,
        groundKey, size().width].join();
    }

    // The cursor's last position is the furthest moment itself, not a time rounded near it.
    const hoursAt = (position) => {
      const end = trip.moment().reached;
      return position >= kSteps ? end : end * position / kSteps;
    };
    cursor.addEventListener('input', () => {
      if (!trip.moment().movable) return;
      held = true;
      trip.moveTo(hoursAt(Number(cursor.value)));
      held = false;
      show();
    });

    // A press or a drag on the plot, by mouse, pen or finger, puts the cursor under it; a drag
    // up or down still scrolls the page.
    canvas.style.touchAction = 'pan-y';
    let dragging = false;
    const pick = (event) => {
      const moment = trip.moment();
      if (!moment.movable) return;
      const rect = canvas.getBoundingClientRect();
      const a = layoutNow(moment);
      const hours = (event.clientX - rect.left - a.plot.x) / a.plot.w * a.hours;
      trip.moveTo(Math.min(moment.reached, Math.max(0, hours)));
      show();
    };
    canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      dragging = true;
      canvas.setPointerCapture(event.pointerId);
      pick(event);
    });
    canvas.addEventListener('pointermove', (event) => { if (dragging) pick(event); });
    const release = () => { dragging = false; };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
    // Opened, or given another width (a window resized, a phone turned): drawn at its new size.
    if (window.ResizeObserver) new ResizeObserver(() => { drawn = null; show(); }).observe(root);
    root.addEventListener('carovana:open', () => { drawn = null; show(); });

    page.onShown(() => show());
    show();

    return {
      show,
      // For tests: the plot's place and span in the canvas's own pixels, as last laid out.
      layout() {
        const a = layoutNow(trip.moment());
        return { plot: a.plot, hours: a.hours, km: a.km, unit: a.u };
      },
    };
  }

  // Laid out in the page's panel as the page loads, so that the page finds its commands there;
  // drawn once the engine is ready.
  const panel = document.getElementById('PannelloDiagramma');
  if (panel) {
    layOut(panel);
    document.addEventListener('carovana:ready', (event) => { window.carovanaDiagram = create(panel, event.detail); });
  }
})();
