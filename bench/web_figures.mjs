// Figures of the browser build, measured in headless Chromium on this machine: the bytes of a
// first visit and of a reload, the time to the first drawn frame on an emulated 4G link, and
// the frame rate in each phase of the game at a phone's size under CPU throttling (software
// drawing, no GPU). Prints them; judges nothing.
//   node bench/web_figures.mjs     (after scripts/web.sh; needs npm ci and chromium)
//   ZINTRA_WEB_DIST=DIR            another build to measure (default web-dist)
import {DIST, entity, Game, openBrowser, shown} from '../tests/web/driver.mjs';

const PHONE = {
  viewport: {width: 390, height: 844},
  ratio: 3
};
// Chromium's own 4G preset: 9 Mbit/s down, 60 ms round trip.
const FOUR_G = {
  offline: false,
  latency: 60,
  downloadThroughput: 9e6 / 8,
  uploadThroughput: 9e6 / 8
};
const THROTTLE = 4;
const LOADS = 5;
const PHASE_SECONDS = 4;

const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';
const ms = (value) => value.toFixed(0) + ' ms';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const menuShown = (s) => s.screen === 'start_menu' && shown('play')(s);

// The server's bytes for a first visit (until the offline copy is made) and for a reload.
async function measureBytes() {
  const {address, page, traffic, close} = await openBrowser(PHONE);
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
    console.log(
        `first visit  ${kb(first.bytes)} in ${first.requests.length} requests` +
        ' (budget 400 KB)');
    console.log(
        `reload       ${kb(warm.bytes)} in ${warm.requests.length} requests` +
        ' (budget 30 KB)');
  } finally {
    await close();
  }
}

// Each load in a fresh profile, so nothing is cached.
async function measureStart() {
  const runs = [];
  for (let i = 0; i < LOADS; ++i) {
    const {address, context, page, close} = await openBrowser(PHONE);
    try {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', FOUR_G);
      await page.goto(address);
      await page.waitForFunction(
          () => window.zintraTimings && window.zintraTimings.firstFrame, null, {timeout: 30000});
      runs.push(await page.evaluate(() => {
        const paint = performance.getEntriesByName('first-contentful-paint')[0];
        return {...window.zintraTimings, paint: paint ? paint.startTime : NaN};
      }));
    } finally {
      await close();
    }
  }
  const pick = (key) => median(runs.map((r) => r[key]));
  console.log(
      `first frame on 4G (9 Mbit/s, 60 ms)  median ${ms(pick('firstFrame'))}` +
      ` over ${LOADS} fresh loads (goal: under 1500 ms)`);
  const pack = runs.every((r) => r.pack !== undefined) ? `, pack in ${ms(pick('pack'))}` : '';
  console.log(
      `  first paint ${ms(pick('paint'))}, module ready ${ms(pick('module'))}${pack},` +
      ` assets in ${ms(pick('assets'))} (medians)`);
}

// Frames per second over the frames from mark to now.
async function rateSince(page, mark) {
  const f = await page.evaluate(() => window.zintraFrames());
  const frames = f.count - mark;
  const deltas = f.deltas.slice(f.deltas.length - frames);
  const total = deltas.reduce((sum, d) => sum + d, 0);
  return {fps: frames / (total / 1000), frames, longest: Math.max(...deltas)};
}

const frameCount = (page) => page.evaluate(() => window.zintraFrames().count);

function printRate(name, r) {
  console.log(
      `  ${name.padEnd(10)} ${r.fps.toFixed(1).padStart(5)} frames/s over ${r.frames}` +
      ` frames, longest ${ms(r.longest)}`);
}

// A run through every phase on a throttled CPU.
async function measurePhases() {
  const {address, context, page, close} = await openBrowser(PHONE);
  try {
    const game = new Game(page, PHONE.ratio);
    await page.goto(address);
    let s = await game.until('the start menu', menuShown, 30);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: THROTTLE});
    console.log(
        `frame rates at ${PHONE.viewport.width}x${PHONE.viewport.height}, ratio` +
        ` ${PHONE.ratio}, ${THROTTLE}x CPU throttling (goal: 55 or more in each)`);

    let mark = await frameCount(page);
    await page.waitForTimeout(PHASE_SECONDS * 1000);
    printRate('start menu', await rateSince(page, mark));

    await game.tap(s, 'play');
    await game.until('the game screen', (x) => x.screen === 'game', 10);
    mark = await frameCount(page);
    await page.waitForTimeout(PHASE_SECONDS * 1000);
    printRate('aiming', await rateSince(page, mark));

    // Launches until one misses; the fade runs from then to the game-over screen.
    let fade = null;
    while (fade === null) {
      s = await game.until('the spark at rest', (x) => x.game_state.move === 0, 10);
      const area = await game.area();
      await game.tapAt(area.left + area.width / 2, area.top + area.height / 2);
      await game.until('the launch', (x) => x.game_state.move === 1, 10);
      s = await game.until(
          'a catch or the fade', (x) => x.game_state.move === 0 || entity(x, 'fade'), 10);
      if (entity(s, 'fade')) fade = await frameCount(page);
    }
    await game.until('the game-over screen', (x) => x.screen === 'gameover', 15);
    printRate('fade', await rateSince(page, fade));

    mark = await frameCount(page);
    await page.waitForTimeout(PHASE_SECONDS * 1000);
    printRate('game over', await rateSince(page, mark));
  } finally {
    await close();
  }
}

console.log(`Zintra in the browser: ${DIST}`);
await measureBytes();
await measureStart();
await measurePhases();
