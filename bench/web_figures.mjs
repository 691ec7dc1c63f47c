// Figures of the browser build, measured in headless Chromium on this machine: the bytes of a
// first visit and of a reload; the time to the first drawn frame on a slow link and on 4G, and
// when the start menu then comes; the decoded images and the renderer's memory on a phone and on
// a desktop; the frame rate in each phase of the game at a phone's size under CPU throttling
// (software drawing, no GPU), with the longest frames at the changes of screen, each window
// with the frames it holds; the main thread's busy time resting on the start menu beside an
// empty page that only asks for animation frames; the canvas's frames painted and left as they
// stood. Prints them; judges nothing.
//   node bench/web_figures.mjs [DIST...]   (after scripts/web.sh build --for-testing, whose
//                                           test hooks it reads; needs npm ci and chromium)
//     each DIST a build to measure (default web-dist), in the same run, taken in turn
//   ZINTRA_FIGURE_RUNS=N                    fresh runs per figure (default 3)
import {readdirSync, readFileSync} from 'node:fs';

import {DIST, entity, Game, openBrowser, shown} from '../tests/web/driver.mjs';
import {frameFigures, median, percentile} from './frame_figures.mjs';

const PHONE = {
  viewport: {width: 390, height: 844},
  ratio: 3
};
const DESKTOP = {
  viewport: {width: 1280, height: 800},
  ratio: 1,
  touch: false
};
const LINKS = [
  // Chromium's own 4G preset: 9 Mbit/s down, 60 ms round trip.
  {name: '4G (9 Mbit/s, 60 ms)', latency: 60, bits: 9e6},
  {name: '1.6 Mbit/s, 150 ms', latency: 150, bits: 1.6e6},
  {name: '400 kbit/s, 400 ms', latency: 400, bits: 4e5},
];
const THROTTLE = 4;
const RUNS = Number(process.env.ZINTRA_FIGURE_RUNS || 3);
const WINDOW_MS = 5000;

const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';
const mb = (bytes) => (bytes / 1e6).toFixed(1) + ' MB';
const ms = (value) => value.toFixed(0) + ' ms';

const menuShown = (s) => s.screen === 'start_menu' && shown('play')(s);

// Before the page: every decoded image and drawn-into canvas is tracked weakly, so what the
// page still holds can be summed after a garbage collection; and a recorder of frame times.
function instrument() {
  const held = [];
  const original = window.createImageBitmap;
  window.createImageBitmap = function(...args) {
    return original.apply(this, args).then((bitmap) => {
      held.push({kind: 'image', ref: new WeakRef(bitmap)});
      return bitmap;
    });
  };
  const make = Document.prototype.createElement;
  Document.prototype.createElement = function(name, ...rest) {
    const made = make.call(this, name, ...rest);
    if (String(name).toLowerCase() === 'canvas') held.push({kind: 'copy', ref: new WeakRef(made)});
    return made;
  };
  window.zintraFigureBytes = () => {
    const bytes = {image: 0, copy: 0};
    for (const h of held) {
      const it = h.ref.deref();
      if (it) bytes[h.kind] += it.width * it.height * 4;
    }
    return bytes;
  };
  // Frame times from requestAnimationFrame over a window, read once at its end.
  window.zintraRecordFrames = (milliseconds) => new Promise((resolve) => {
    const times = [];
    const tick = (now) => {
      times.push(now);
      if (now - times[0] < milliseconds) {
        requestAnimationFrame(tick);
      } else {
        resolve(times);
      }
    };
    requestAnimationFrame(tick);
  });
  // Frame times while the fade after a miss runs, which the page shows as its cover element:
  // from the first frame it shows to the one it goes in; null when no fade began within
  // milliseconds.
  window.zintraRecordFade = (milliseconds) => new Promise((resolve) => {
    const cover = document.getElementById('cover');
    const times = [];
    const started = performance.now();
    const tick = (now) => {
      const on = !cover.hidden;
      if (on) times.push(now);
      if (times.length > 0 && !on) {
        times.push(now);
        resolve(times);
      } else if (times.length === 0 && now - started > milliseconds) {
        resolve(null);
      } else {
        requestAnimationFrame(tick);
      }
    };
    requestAnimationFrame(tick);
  });
}

async function open(device) {
  const opened = await openBrowser(device);
  await opened.page.addInitScript(instrument);
  return opened;
}

// The server's bytes for a first visit (until the offline copy is made) and for a reload.
async function measureBytes(dist) {
  const {address, page, traffic, close} = await open({...PHONE, dist});
  try {
    const game = new Game(page, PHONE.ratio);
    traffic.mark();
    await page.goto(address);
    await game.until('the start menu', menuShown, 30);
    // Builds with a service worker copy themselves for offline use after the start.
    await page.waitForTimeout(2000);
    const first = traffic.mark();
    await page.reload();
    await game.until('the start menu again', menuShown, 30);
    await page.waitForTimeout(1000);
    const warm = traffic.mark();
    return {first: first.bytes, warm: warm.bytes};
  } finally {
    await close();
  }
}

// A fresh load over the link: the first frame, and the start menu's arrival after it (the
// loading screen's timeline sets when it is due).
async function measureStart(dist, link) {
  const {address, context, page, close} = await open({...PHONE, dist});
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: link.latency,
      downloadThroughput: link.bits / 8,
      uploadThroughput: link.bits / 8,
    });
    const game = new Game(page, PHONE.ratio);
    await page.goto(address);
    await page.waitForFunction(
        () => window.zintraTimings && window.zintraTimings.firstFrame, null, {timeout: 60000});
    await game.until('the start menu', (s) => s.screen === 'start_menu', 60);
    const menu = await page.evaluate(() => performance.now());
    const t = await page.evaluate(() => window.zintraTimings);
    return {first: t.firstFrame, menu: menu - t.firstFrame};
  } finally {
    await close();
  }
}

// The resident memory of the browser's largest renderer process (the page's own), in bytes: the
// browser is found by its profile, its renderers among its descendants.
function rendererBytes(profile) {
  const processes = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      const command = readFileSync(`/proc/${name}/cmdline`, 'utf8');
      const rss = Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${name}/status`, 'utf8'))[1]);
      processes.set(Number(name), {parent, command, rss: rss * 1024});
    } catch (gone) {
      // ended while being read, or a kernel thread without memory
    }
  }
  const browser = [...processes].find(
      ([, p]) =>
          p.command.includes(`--user-data-dir=${profile}`) && !p.command.includes('--type='));
  const descends = (id) => {
    for (let p = processes.get(id); p; p = processes.get(p.parent)) {
      if (p.parent === browser[0]) return true;
    }
    return false;
  };
  let most = 0;
  for (const [id, p] of processes) {
    if (browser && p.command.includes('--type=renderer') && descends(id))
      most = Math.max(most, p.rss);
  }
  return most;
}

// The decoded images held once the start menu shows and once a run has been played to its end,
// and the renderer's memory then.
async function measureMemory(dist, device) {
  const {address, context, page, profile, close} = await open({...device, dist});
  try {
    const game = new Game(page, device.ratio, {touch: device.touch !== false});
    await page.goto(address);
    let s = await game.until('the start menu', menuShown, 30);
    const cdp = await context.newCDPSession(page);
    await page.waitForTimeout(1000);
    await cdp.send('HeapProfiler.collectGarbage');
    const menu = await page.evaluate(() => window.zintraFigureBytes());
    await game.tap(s, 'play');
    await game.until('the game screen', (x) => x.screen === 'game', 10);
    await launchUntilTheFade(game);
    await game.until('the game-over screen', (x) => x.screen === 'gameover', 20);
    await page.waitForTimeout(1000);
    await cdp.send('HeapProfiler.collectGarbage');
    const after = await page.evaluate(() => window.zintraFigureBytes());
    return {menu, after, renderer: rendererBytes(profile)};
  } finally {
    await close();
  }
}


// Launches from the middle of the area, once the spark rests each time, recording from each
// launch, until one misses: the frames of its fade, or null when the run ended without one.
async function fadeFrames(game, page) {
  const area = await game.area();
  for (let launch = 0; launch < 20; ++launch) {
    const s = await game.until(
        'the spark at rest or the run over', (x) => x.game_state.move === 0 || x.screen !== 'game',
        10);
    if (s.screen !== 'game') return null;
    const watching = page.evaluate(() => window.zintraRecordFade(4000));
    await game.tapAt(area.left + area.width / 2, area.top + area.height / 2);
    const times = await watching;
    if (times !== null) return times;
  }
  return null;
}

// The main thread's busy milliseconds over a window, from the page's own metrics.
async function busyOver(cdp, milliseconds, page) {
  const busy = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value * 1000;
  };
  const start = await busy();
  await page.waitForTimeout(milliseconds);
  return (await busy()) - start;
}

// Launches from the middle of the area, once the spark rests each time, until one misses.
async function launchUntilTheFade(game) {
  const area = await game.area();
  const over = (x) => x.screen !== 'game' || entity(x, 'fade');
  for (;;) {
    const s = await game.until(
        'the spark at rest or the fade', (x) => x.game_state.move === 0 || over(x), 10);
    if (over(s)) return;
    await game.tapAt(area.left + area.width / 2, area.top + area.height / 2);
    await game.until('the launch', (x) => x.game_state.move !== 0 || over(x), 10);
  }
}

const recordFrames = (page, milliseconds) =>
    page.evaluate((m) => window.zintraRecordFrames(m), milliseconds);

// One fresh run through every phase on a throttled CPU. The game's state is read only between
// the windows, never during one.
async function measurePhases(dist) {
  const {address, context, page, close} = await open({...PHONE, dist});
  try {
    const game = new Game(page, PHONE.ratio);
    await page.goto(address);
    let s = await game.until('the start menu', menuShown, 30);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: THROTTLE});
    await cdp.send('Performance.enable');
    const out = {};
    out.menu = frameFigures(await recordFrames(page, WINDOW_MS));
    // At rest on the menu, beside a page of the same size that only asks for frames.
    const before = await page.evaluate(() => window.zintraPresents && {...window.zintraPresents()});
    const framesBefore = await page.evaluate(() => window.zintraFrames().count);
    out.menuBusy = await busyOver(cdp, WINDOW_MS, page);
    const after = await page.evaluate(() => window.zintraPresents && {...window.zintraPresents()});
    // Of that, the game's own frames: the module's time in each, as the loop measured it.
    out.moduleBusy = await page.evaluate((since) => {
      const f = window.zintraFrames();
      return f.work.slice(Math.max(0, f.work.length - (f.count - since)))
          .reduce((a, b) => a + b, 0);
    }, framesBefore);
    out.presents = before && after ?
        {painted: after.painted - before.painted, skipped: after.skipped - before.skipped} :
        null;
    const empty = await context.newPage();
    await empty.setContent(
        '<script>const t = () => requestAnimationFrame(t); requestAnimationFrame(t);</script>');
    const emptyCdp = await context.newCDPSession(empty);
    await emptyCdp.send('Emulation.setCPUThrottlingRate', {rate: THROTTLE});
    await emptyCdp.send('Performance.enable');
    await empty.waitForTimeout(500);
    out.emptyBusy = await busyOver(emptyCdp, WINDOW_MS, empty);
    await empty.close();

    await game.tap(s, 'play');
    s = await game.until('the game screen', (x) => x.screen === 'game', 10);
    out.aiming = frameFigures(await recordFrames(page, WINDOW_MS));

    // Launches every 400 ms: the spark flies nearly all the window, caught or not.
    const area = await game.area();
    const recording = recordFrames(page, WINDOW_MS);
    const tapping = (async () => {
      for (let t = 0; t < WINDOW_MS; t += 400) {
        await game.tapAt(area.left + area.width / 2, area.top + area.height / 2);
        await page.waitForTimeout(400);
      }
    })();
    out.flight = frameFigures(await recording);
    await tapping;

    // The launches of the flight usually end the run: a new one then, from the retry button.
    s = await game.until(
        'the field or the game-over screen', (x) => x.screen !== 'game' || x.game_state.move === 0,
        15);
    if (s.screen !== 'game') {
      s = await game.until('the retry button', shown('retry'), 15);
      await game.tap(s, 'retry');
      await game.until('the game screen again', (x) => x.screen === 'game', 10);
    }
    // The next launch that misses: its fade, recorded from the launch, as long as it runs.
    out.fade = frameFigures(await fadeFrames(game, page));
    s = await game.until('the game-over screen', (x) => x.screen === 'gameover', 15);
    out.gameover = frameFigures(await recordFrames(page, WINDOW_MS));

    s = await game.until('the retry button', shown('retry'), 10);
    const retry = recordFrames(page, 2000);
    await game.tap(s, 'retry');
    out.retry = frameFigures(await retry);
    return out;
  } finally {
    await close();
  }
}

const dists = process.argv.length > 2 ? process.argv.slice(2) : [DIST];
const results = dists.map(() => ({starts: {}, phases: [], memory: {}}));

console.log(`Zintra in the browser: ${dists.join(', ')}; ${RUNS} fresh runs of each, in turn`);
for (const [i, dist] of dists.entries())
  results[i].bytes = await measureBytes(dist);
for (let run = 0; run < RUNS; ++run) {
  for (const [i, dist] of dists.entries()) {
    for (const link of LINKS) {
      (results[i].starts[link.name] ||= []).push(await measureStart(dist, link));
    }
    results[i].phases.push(await measurePhases(dist));
  }
}
for (const [i, dist] of dists.entries()) {
  for (const [name, device] of [['phone 390x844@3', PHONE], ['desktop 1280x800@1', DESKTOP]]) {
    results[i].memory[name] = await measureMemory(dist, device);
  }
}

const PHASES = ['menu', 'aiming', 'flight', 'fade', 'gameover'];
for (const [i, dist] of dists.entries()) {
  const r = results[i];
  console.log(`\n${dist}`);
  console.log(
      `  first visit ${kb(r.bytes.first)} (budget 400 KB), reload ${kb(r.bytes.warm)}` +
      ' (budget 30 KB)');
  for (const link of LINKS) {
    const runs = r.starts[link.name];
    console.log(
        `  first frame on ${link.name}: median ${ms(median(runs.map((x) => x.first)))}` +
        ` (runs ${runs.map((x) => ms(x.first)).join(', ')}); start menu` +
        ` ${ms(median(runs.map((x) => x.menu)))} after it`);
  }
  for (const [name, m] of Object.entries(r.memory)) {
    console.log(
        `  ${name}: decoded images ${mb(m.menu.image)} at the menu, ${mb(m.after.image)}` +
        ` after a run; copies ${mb(m.menu.copy)} / ${mb(m.after.copy)}; renderer` +
        ` ${mb(m.renderer)}`);
  }
  console.log(
      `  frames at ${PHONE.viewport.width}x${PHONE.viewport.height}@${PHONE.ratio},` +
      ` ${THROTTLE}x CPU throttling, ${WINDOW_MS / 1000} s windows, medians of ${RUNS} runs:`);
  for (const phase of PHASES) {
    const f = r.phases.map((p) => p[phase]).filter((x) => x !== null);
    const missed = r.phases.length - f.length;
    if (f.length === 0) {
      console.log(`    ${phase.padEnd(9)} not reached in any run`);
      continue;
    }
    console.log(
        `    ${phase.padEnd(9)} ${median(f.map((x) => x.fps)).toFixed(1).padStart(5)} fps,` +
        ` 95th percentile ${median(f.map((x) => x.p95)).toFixed(1)} ms, longest` +
        ` ${ms(median(f.map((x) => x.longest)))} (runs: ${
            f.map((x) => ms(x.longest)).join(', ')}; frames ${f.map((x) => x.frames).join(', ')})` +
        (missed > 0 ? `; not reached in ${missed} of ${r.phases.length} runs` : ''));
  }
  const busy = r.phases.map((p) => p.menuBusy);
  const empty = r.phases.map((p) => p.emptyBusy);
  const module = r.phases.map((p) => p.moduleBusy);
  console.log(
      `    main thread busy at rest on the menu: ${ms(median(busy))} in ${WINDOW_MS / 1000} s` +
      ` (the game's own frames ${ms(median(module))}), an empty animation-frame loop ${
          ms(median(empty))}, ratio ${(median(busy) / median(empty)).toFixed(2)}`);
  const presents = r.phases.map((p) => p.presents).filter((x) => x !== null);
  if (presents.length > 0) {
    console.log(`    canvas frames on the still menu: painted ${
        presents.map((x) => x.painted).join(', ')}, left as they stood ${
        presents.map((x) => x.skipped).join(', ')}`);
  }
  const retry = r.phases.map((p) => p.retry.longest);
  console.log(`    retry     longest ${ms(median(retry))} (runs: ${retry.map(ms).join(', ')})`);
}
