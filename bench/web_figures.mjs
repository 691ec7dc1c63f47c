// Figures of the browser build, measured in headless Chromium on this machine: the size of
// the module, the time from navigation to the first drawn frame, and the frame times over ten
// seconds of play. Prints them; judges nothing.
//   node bench/web_figures.mjs [RATIO]   (after scripts/web.sh; needs npm ci and chromium)
// RATIO is the device pixel ratio (default 1); 3 gives a phone's 1200 x 2160 canvas.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {DIST, Game, openBrowser, shown} from '../tests/web/driver.mjs';

const VIEWPORT = {
  width: 400,
  height: 720
};
const RATIO = Number(process.argv[2] || 1);
const LOADS = 5;
const PLAY_SECONDS = 10;

const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';
const ms = (value) => value.toFixed(1) + ' ms';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

function printSizes() {
  let raw = 0;
  let packed = 0;
  for (const file of ['zintra.wasm', 'zintra.js']) {
    const bytes = readFileSync(join(DIST, file));
    const gz = gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    packed += gz;
    console.log(`${file.padEnd(12)} ${kb(bytes.length).padStart(9)}  gzipped ${kb(gz)}`);
  }
  console.log(
      `${'together'.padEnd(12)} ${kb(raw).padStart(9)}  gzipped ${kb(packed)}` +
      '  (goal: under 400 KB, under 150 KB gzipped)');
}

async function measureStart(context, address) {
  const runs = [];
  for (let i = 0; i < LOADS; ++i) {
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForFunction(
        () => window.zintraTimings && window.zintraTimings.firstFrame, null, {timeout: 10000});
    runs.push(await page.evaluate(() => window.zintraTimings));
    await page.close();
  }
  const first = runs.map((r) => r.firstFrame);
  console.log(
      `first frame  median ${ms(median(first))}, slowest ${ms(Math.max(...first))}` +
      ` over ${LOADS} loads (goal: under 1 s)`);
  console.log(
      `  of which: module ready ${ms(median(runs.map((r) => r.module)))},` +
      ` assets loaded ${ms(median(runs.map((r) => r.assets)))} (medians)`);
}

// Plays with the in-page aimer, so the run goes on catching for the whole window.
async function measurePlay(page, address) {
  const game = new Game(page, RATIO);
  await page.goto(address);
  const menu =
      await game.until('the play button', (s) => s.screen === 'start_menu' && shown('play')(s), 20);
  await game.tap(menu, 'play');
  await game.until('the game screen', (s) => s.screen === 'game', 5);
  await game.startAiming();
  const before = await page.evaluate(() => window.zintraFrames().count);
  await page.waitForTimeout(PLAY_SECONDS * 1000);
  const after = await page.evaluate(() => window.zintraFrames());
  const end = await game.state();
  await game.stopAiming();

  const frames = after.count - before;
  const deltas = after.deltas.slice(after.deltas.length - frames);
  const work = after.work.slice(after.work.length - frames);
  const total = deltas.reduce((sum, d) => sum + d, 0);
  const over = deltas.filter((d) => d > 50).length;
  console.log(
      `play         ${deltas.length} frames in ${ms(total)}:` +
      ` ${(deltas.length / (total / 1000)).toFixed(1)} frames/s (goal 60)`);
  console.log(
      `  frame time median ${ms(median(deltas))}, 99th percentile` +
      ` ${ms(percentile(deltas, 0.99))}, longest ${ms(Math.max(...deltas))},` +
      ` over 50 ms: ${over} (goal 0)`);
  console.log(
      `  the game's own work a frame (module and canvas calls): median` +
      ` ${ms(median(work))}, longest ${ms(Math.max(...work))}`);
  console.log(`  the run reached ${end.game_state.points} points, screen ${end.screen}`);
  const cost = await page.evaluate(() => {
    const t0 = performance.now();
    for (let i = 0; i < 100; ++i)
      window.zintraState();
    return (performance.now() - t0) / 100;
  });
  console.log(`  (the aimer reads zintraState() once a frame: ${ms(cost)} a read)`);
}

const {address, context, page, close} = await openBrowser({viewport: VIEWPORT, ratio: RATIO});
try {
  console.log(
      `Zintra in the browser: ${DIST}, viewport ${VIEWPORT.width}x${VIEWPORT.height}` +
      ` CSS pixels at ${RATIO} device pixels each`);
  printSizes();
  await measureStart(context, address);
  await measurePlay(page, address);
} finally {
  await close();
}
