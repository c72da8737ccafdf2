// SPDX-License-Identifier: GPL-3.0-or-later
// Run in the page by the browser tests: the track canvas's pixels against the desktop's cells.
// arguments: the canvas, the desktop's rows (each a list of [colour "rrggbb", run length]), the
// number of rows shown. Every pixel of a cell, the black between the rows and the white finish
// line are checked where the window's drawing area has them (a cell one pixel wide, 11 tall, rows
// 15 apart, the first cell's top at y 3; columns 1010..1013 lie under the frame's border and are
// not shown). Returns at most 20 differences, as texts.
const [canvas, rows, shown] = arguments;
const kShownColumns = 1010, kPitch = 15, kCellHeight = 11, kFinish = 1000, kFinishBottom = 480;
const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
const differences = [];
const hex = (x, y) => {
  const k = 4 * (y * canvas.width + x);
  return [image[k], image[k + 1], image[k + 2]].map((v) => v.toString(16).padStart(2, '0')).join('');
};
const expect = (x, y, colour, what) => {
  if (differences.length >= 20) return;
  const seen = hex(x, y);
  if (seen !== colour) differences.push(`${what} at (${x}, ${y}): expected ${colour}, seen ${seen}`);
};
if (canvas.width !== kShownColumns || canvas.height < kPitch * shown) {
  return [`the canvas is ${canvas.width} x ${canvas.height}, not ${kShownColumns} wide with ${shown} rows`];
}
for (let i = 1; i <= shown; ++i) {
  const top = kPitch * i - 12;
  let x = 0;
  for (const [colour, run] of rows[i - 1]) {
    for (let end = Math.min(x + run, kShownColumns); x < end; ++x) {
      const want = x === kFinish ? 'ffffff' : colour;
      for (let y = top; y < top + kCellHeight; ++y) expect(x, y, want, `row ${i} column ${x}`);
      // The black line under the row (above the next one).
      for (let y = top + kCellHeight; y < top + kPitch && y < canvas.height && y <= kFinishBottom; ++y) {
        expect(x, y, x === kFinish ? 'ffffff' : '000000', `below row ${i} column ${x}`);
      }
    }
  }
}
return differences;
