// Figures of watching a board run in the browser build, in headless Chromium on this machine,
// on a CPU throttled 4 times, at a phone's size: the time the module takes to open a watch of
// a 10-minute launch (bench/watch_launch.txt, recorded by zintra-headless --os web) and to seek
// through it, and the watch view's frame rate while it plays at 1x (and 4x), beside the game's
// own (its start menu, and aiming in a run). The recording is handed to the page's own watch view
// as a board row's would be, in place of the board's answer. Prints them; judges nothing.
//   node bench/watch_figures.mjs [DIST...]   (after scripts/web.sh and a build of
//                                             zintra-headless; needs npm ci and chromium)
//     each DIST a build to measure (default web-dist), in the same run, taken in turn
//   ZINTRA_HEADLESS=FILE                      zintra-headless (default build/release, else build/dev)
//   ZINTRA_FIGURE_RUNS=N                      fresh runs of each figure (default 3)
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {DIST, Game, openBrowser, shown} from '../tests/web/driver.mjs';

import {frameFigures, median, recordFrames} from './frame_figures.mjs';

const ROOT = new URL('..', import.meta.url).pathname;
const PHONE = {
  viewport: {width: 390, height: 844},
  ratio: 3
};
const THROTTLE = 4;
const RUNS = Number(process.env.ZINTRA_FIGURE_RUNS || 3);
const WINDOW_MS = 5000;
const LAST_RUN = 'run-12';

function headless() {
  if (process.env.ZINTRA_HEADLESS) return process.env.ZINTRA_HEADLESS;
  const release = join(ROOT, 'build/release/zintra-headless');
  return existsSync(release) ? release : join(ROOT, 'build/dev/zintra-headless');
}

function recordLaunch() {
  const folder = mkdtempSync(join(tmpdir(), 'zintra-watch-figures-'));
  try {
    const file = join(folder, 'launch.zrec');
    execFileSync(headless(), [
      '--os', 'web', '--display',
      `${PHONE.viewport.width * PHONE.ratio}x${PHONE.viewport.height * PHONE.ratio}`, '--record',
      file, '--script', join(ROOT, 'bench/watch_launch.txt')
    ]);
    return readFileSync(file);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

// The watch view opened on a row for run_id, its recording the launch's bytes: the time from
// the row's Watch to the controls showing, and the module's own call within it.
async function openWatch(page, base64, runId) {
  return page.evaluate(async ({base64, runId}) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const board = Module.page.board;
    board.recordingOf = () => Promise.resolve(bytes);
    const open = Module._zintra_watch;
    let call = 0;
    Module._zintra_watch = (...args) => {
      const started = performance.now();
      try {
        return open(...args);
      } finally {
        call = performance.now() - started;
        Module._zintra_watch = open;
      }
    };
    const started = performance.now();
    board.view.onWatch({run_id: runId, name: 'Amber Otter 42', score: 0, played_ms: Date.now()});
    const controls = document.querySelector('#watch .controls');
    while (controls.hidden) {
      await new Promise((resolve) => setTimeout(resolve, 5));
      if (document.querySelector('#watch .message').textContent.includes('can')) {
        throw new Error(document.querySelector('#watch .message').textContent);
      }
    }
    return {shown: performance.now() - started, call, state: window.zintraWatchState()};
  }, {base64, runId});
}

const seekTime = (page, frame) => page.evaluate((f) => {
  const started = performance.now();
  window.zintraWatchSeek(f);
  return {ms: performance.now() - started, frame: window.zintraWatchState().frame};
}, frame);

async function closeWatch(page) {
  await page.keyboard.press('Escape');
  await page.waitForSelector('#watch', {state: 'hidden'});
}

async function measure(dist, base64) {
  const {address, context, page, close} = await openBrowser({...PHONE, dist});
  try {
    const game = new Game(page, PHONE.ratio);
    await page.goto(address);
    const menu = await game.until(
        'the start menu', (s) => s.screen === 'start_menu' && shown('play')(s), 30);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: THROTTLE});
    const out = {};
    // The game's own frames beside the watch's, on the same throttled CPU, once every asset is
    // in (their decoding no longer shares the frames).
    await page.waitForFunction(() => window.zintraTimings.assets, null, {timeout: 60000});
    out.menuFps = frameFigures(await recordFrames(page, WINDOW_MS));
    await game.tap(menu, 'play');
    await game.until('the game screen', (s) => s.screen === 'game', 10);
    out.aimingFps = frameFigures(await recordFrames(page, WINDOW_MS));

    // The whole launch from its first frame: a seek to its end replays every frame.
    const whole = await openWatch(page, base64, '');
    out.openWhole = whole.call;
    out.frames = whole.state.last;
    out.seekEnd = await seekTime(page, whole.state.last);
    if (out.seekEnd.frame !== whole.state.last) throw new Error('the seek fell short');
    await closeWatch(page);

    // The last run: the launch before it replays unseen twice on opening (checked, then to
    // its first frame); a seek back to its start replays from the launch's start.
    const last = await openWatch(page, base64, LAST_RUN);
    out.openLast = last.call;
    out.openLastShown = last.shown;
    out.seekEndLast = await seekTime(page, last.state.last);
    out.seekBack = await seekTime(page, last.state.first);
    // It plays at 1x from its first frame; the page's loop hands it the frames. The seek to
    // the end paused it there, as the end does.
    if ((await page.evaluate(() => window.zintraWatchState())).paused) {
      await page.click('#watch .controls .play');
    }
    const before = await page.evaluate(() => window.zintraWatchState());
    out.fps1 = frameFigures(await recordFrames(page, WINDOW_MS));
    const after = await page.evaluate(() => window.zintraWatchState());
    // The run's own frames played a second, to show it played at 1x meanwhile.
    out.played1 = (after.frame - before.frame) / (WINDOW_MS / 1000);
    await page.keyboard.press('4');
    out.fps4 = frameFigures(await recordFrames(page, WINDOW_MS));
    await closeWatch(page);
    return out;
  } finally {
    await close();
  }
}

const dists = process.argv.length > 2 ? process.argv.slice(2) : [DIST];
const launch = recordLaunch();
const base64 = launch.toString('base64');
console.log(
    `Watching a run in the browser: ${dists.join(', ')}; a ${(launch.length / 1e3).toFixed(0)} KB` +
    ` launch, ${RUNS} fresh runs of each in turn, ${THROTTLE}x CPU throttling,` +
    ` ${PHONE.viewport.width}x${PHONE.viewport.height}@${PHONE.ratio}`);
const results = dists.map(() => []);
for (let run = 0; run < RUNS; ++run) {
  for (const [i, dist] of dists.entries())
    results[i].push(await measure(dist, base64));
}

const ms = (values) =>
    `median ${median(values).toFixed(0)} ms (runs ${values.map((v) => v.toFixed(0)).join(', ')})`;
const fps = (figures) => `median ${median(figures.map((f) => f.fps)).toFixed(1)} fps, 95th` +
    ` percentile ${median(figures.map((f) => f.p95)).toFixed(1)} ms, longest` +
    ` ${median(figures.map((f) => f.longest)).toFixed(0)} ms (runs ${
                             figures.map((f) => f.fps.toFixed(1)).join(', ')} fps)`;
for (const [i, dist] of dists.entries()) {
  const runs = results[i];
  console.log(`\n${dist}`);
  console.log(`  launch: ${runs[0].frames} frames`);
  console.log(`  open, whole launch:        ${ms(runs.map((r) => r.openWhole))}`);
  console.log(`  seek first to last frame:  ${ms(runs.map((r) => r.seekEnd.ms))}`);
  console.log(
      `  open, last run:            ${ms(runs.map((r) => r.openLast))}` +
      `; controls shown after ${ms(runs.map((r) => r.openLastShown))}`);
  console.log(`  seek last run to its end:  ${ms(runs.map((r) => r.seekEndLast.ms))}`);
  console.log(`  seek back to its start:    ${ms(runs.map((r) => r.seekBack.ms))}`);
  console.log(`  the game's start menu:     ${fps(runs.map((r) => r.menuFps))}`);
  console.log(`  the game's own aiming:     ${fps(runs.map((r) => r.aimingFps))}`);
  console.log(
      `  watching at 1x:            ${fps(runs.map((r) => r.fps1))}; the run's frames` +
      ` played ${runs.map((r) => r.played1.toFixed(0)).join(', ')} a second`);
  console.log(`  watching at 4x:            ${fps(runs.map((r) => r.fps4))}`);
}
