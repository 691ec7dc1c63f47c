// The browser build end to end, in headless Chromium: loading and splash, a run with catches
// and a miss, the drawn field, the sound setting, and the saves surviving a reload.
//
// Installs nothing: tests/web/run_e2e.sh provides Chromium, playwright-core and web-dist.
//   ZINTRA_WEB_DIST   the build to serve (default: web-dist beside this repo's root)
//   ZINTRA_E2E_SHOTS  where to keep the screenshot (default: the system's temporary folder)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {serve} from '../../web/serve.mjs';

const ROOT = fileURLToPath(new URL('../..', import.meta.url));
const DIST = process.env.ZINTRA_WEB_DIST || join(ROOT, 'web-dist');
const SHOTS = process.env.ZINTRA_E2E_SHOTS || tmpdir();
// A fractional pixel ratio: the game must see the viewport in device pixels.
const VIEWPORT = {width: 400, height: 720};
const RATIO = 1.5;

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch (missing) {
    throw new Error('chromium is not on PATH (tests/web/run_e2e.sh installs it)');
  }
}

function chromiumArgs() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

function summary(s) {
  if (!s) return 'no game state';
  const g = s.game_state;
  return `screen ${s.screen}, frame ${s.frame}, points ${g.points}, move ${g.move}`;
}

// The page's game as the test sees it: every state read keeps the platform calls it carries.
class Game {
  constructor(page) {
    this.page = page;
    this.calls = [];
  }

  async state() {
    const text = await this.page.evaluate(() => window.zintraState ? window.zintraState() : null);
    if (text === null) return null;
    const s = JSON.parse(text);
    this.calls.push(...s.calls);
    return s;
  }

  // Polls until the condition holds; fails with what the page last showed.
  async until(what, condition, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const last = await this.state();
      if (last && condition(last)) return last;
      const problem = await this.page.evaluate(() => window.zintraProblem || null);
      assert.equal(problem, null, `the page reports a problem while waiting for ${what}`);
      if (Date.now() > end) assert.fail(`${what} within ${seconds} s; last: ${summary(last)}`);
      await this.page.waitForTimeout(50);
    }
  }

  takeCalls(name) {
    const taken = this.calls.filter((c) => c.call === name);
    this.calls = [];
    return taken;
  }
}

function entity(s, kind) {
  return s.entities.find((e) => e.kind === kind);
}

// Where a world point shows, in CSS pixels: the port is in device pixels.
function cssPoint(s, x, y) {
  const v = s.view;
  return {
    x: (x - v.left) * v.port_width / v.width / RATIO,
    y: (y - v.top) * v.port_height / v.height / RATIO,
  };
}

async function tapEntity(page, s, kind) {
  const e = entity(s, kind);
  assert.ok(e, `${kind} is on the ${s.screen} screen`);
  const at = cssPoint(s, e.x, e.y);
  await page.touchscreen.tap(at.x, at.y);
}

const shown = (kind) => (s) => {
  const e = entity(s, kind);
  return e !== undefined && e.alpha === 1;
};

// Presses Space in the frame where the aim arrow points at the waiting circuit, as the
// headless autoplay does: runs in the page, right after each of the game's frames.
function startAiming(page) {
  return page.evaluate(() => {
    const aim = {on: true, presses: 0};
    window.zintraAim = aim;
    const wrap = (d) => ((((d + 180) % 360) + 360) % 360) - 180;
    const step = () => {
      if (!aim.on) return;
      requestAnimationFrame(step);
      const s = JSON.parse(window.zintraState());
      const g = s.game_state;
      if (s.screen !== 'game' || g.move !== 0) return;
      const spark = s.entities.find((e) => e.kind === 'player');
      const arrow = s.entities.find((e) => e.kind === 'angle');
      const target = s.entities.find((e) => e.kind === 'circuit' && e.fields.hasCharged === 0);
      if (!spark || !arrow || !target) return;
      const lp = s.launch_point;
      if (lp.length === 2 && (spark.x !== lp[0] || spark.y !== lp[1])) return;
      const heading = Math.atan2(-(target.y - spark.y), target.x - spark.x) * 180 / Math.PI;
      const halfTurn = g.aim_speed * Math.max(g.delta, 1) / 2;
      if (Math.abs(wrap(heading - 90 - arrow.angle)) > halfTurn) return;
      window.dispatchEvent(new KeyboardEvent('keydown', {code: 'Space', key: ' '}));
      ++aim.presses;
    };
    requestAnimationFrame(step);
  });
}

function stopAiming(page) {
  return page.evaluate(() => {
    window.zintraAim.on = false;
  });
}

// Share of canvas pixels that are not the white background, and the colour at one point.
function canvasPixels(page, at) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('game');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let coloured = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] < 250 || data[i + 1] < 250 || data[i + 2] < 250) ++coloured;
    }
    const p = (Math.round(y) * canvas.width + Math.round(x)) * 4;
    return {share: coloured / (data.length / 4), at: [data[p], data[p + 1], data[p + 2]]};
  }, [at.x, at.y]);
}

test('the browser build plays a run and keeps its saves', async (t) => {
  const {server, address} = await serve(DIST, 0);
  const profile = mkdtempSync(join(tmpdir(), 'zintra-e2e-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumArgs(),
    viewport: VIEWPORT,
    deviceScaleFactor: RATIO,
    hasTouch: true,
  });
  t.after(async () => {
    await context.close();
    server.close();
    rmSync(profile, {recursive: true, force: true});
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);

  const game = new Game(page);
  let best = 0;

  await t.test('loading and the splash lead to the start menu, sized in device pixels',
    async () => {
      const s = await game.until('the start menu', (x) => x.screen === 'start_menu', 15);
      assert.equal(s.game_state.cur_width, VIEWPORT.width * RATIO);
      assert.equal(s.game_state.cur_height, VIEWPORT.height * RATIO);
      assert.equal(s.view.port_width, VIEWPORT.width * RATIO);
      assert.ok(await page.evaluate(() => window.zintraFirstFrameMs > 0));
    });

  await t.test('a turn of the window refits the view', async () => {
    await page.setViewportSize({width: VIEWPORT.height, height: VIEWPORT.width});
    const turned = await game.until('a landscape view',
      (x) => x.view.port_width === VIEWPORT.height * RATIO, 5);
    assert.equal(turned.game_state.cur_height, VIEWPORT.width * RATIO);
    assert.ok(turned.view.width / turned.view.height > 1, 'the view is as wide as the window');
    await page.setViewportSize(VIEWPORT);
    await game.until('the portrait view again',
      (x) => x.view.port_width === VIEWPORT.width * RATIO, 5);
  });

  await t.test('a tap on play starts a run with sound running', async () => {
    const menu = await game.until('the play button faded in', shown('play'), 5);
    game.takeCalls();
    await tapEntity(page, menu, 'play');
    await game.until('the game screen', (x) => x.screen === 'game', 5);
    const sounds = game.takeCalls('sound_play').filter((c) => c.args[0] === 'forward');
    assert.equal(sounds.length, 1, 'one tap is one release: one start sound');
    assert.equal(await page.evaluate(() => Module.page.sounds.context.state), 'running');
  });

  await t.test('launches aimed at the circuits score, and the field is drawn', async () => {
    const before = await game.state();
    await startAiming(page);
    const scored = await game.until('two catches', (x) => x.game_state.points >= 2, 20);
    await stopAiming(page);
    assert.equal(scored.game_state.game_started, 1);
    assert.ok(scored.frame > before.frame);

    const spark = entity(scored, 'player');
    const at = cssPoint(scored, spark.x, spark.y);
    await page.screenshot({path: join(SHOTS, 'zintra-e2e-game.png')});
    const pixels = await canvasPixels(page, {x: at.x * RATIO, y: at.y * RATIO});
    assert.ok(pixels.share > 0.005, `coloured share ${pixels.share}`);
    assert.notDeepEqual(pixels.at, [255, 255, 255], 'the spark is drawn where it stands');
  });

  await t.test('a launch into nothing ends the run on the game-over screen', async () => {
    let s = await game.state();
    // Straight after a catch the arrow points away from where the next circuit will be, so a
    // tap at once misses; a lucky catch only means another tap.
    while (s.screen === 'game') {
      await game.until('the spark at rest', (x) => x.screen !== 'game' || x.game_state.move === 0,
        5);
      await page.touchscreen.tap(VIEWPORT.width / 2, VIEWPORT.height / 2);
      await game.until('the launch', (x) => x.screen !== 'game' || x.game_state.move === 1, 5);
      s = await game.until('the end of the flight',
        (x) => x.screen !== 'game' || x.game_state.move === 0, 10);
    }
    s = await game.until('the game-over screen', (x) => x.screen === 'gameover', 10);
    best = s.game_state.points;
    assert.ok(best >= 2);
    await game.until('the stored best', (x) => x.settings.best_score === best, 5);
    const saved = await page.evaluate(() => window.localStorage.getItem('zintra/saves.ini'));
    assert.match(saved, new RegExp(`best_score\\s*=\\s*${best}\\b`));
  });

  await t.test('sound turned off on the start menu', async () => {
    let s = await game.until('the home button', shown('back_gameover'), 5);
    await tapEntity(page, s, 'back_gameover');
    s = await game.until('the settings button',
      (x) => x.screen === 'start_menu' && shown('settings')(x), 10);
    await tapEntity(page, s, 'settings');
    // The panel slides in; the toggle is pressed once it has stopped inside the view.
    let previous = null;
    s = await game.until('the sound toggle in view', (x) => {
      const e = entity(x, 'sound');
      const still = previous !== null && e.x === previous;
      previous = e.x;
      return still && e.x > x.view.left && e.x < x.view.left + x.view.width;
    }, 5);
    await tapEntity(page, s, 'sound');
    s = await game.until('sound off', (x) => x.game_state.sound_ok === 0, 5);
    await game.until('sound off stored', (x) => x.settings.sound === 0, 5);
  });

  await t.test('the best score and the sound setting survive a reload', async () => {
    await page.reload();
    const s = await game.until('the start menu after the reload',
      (x) => x.screen === 'start_menu' && shown('play')(x), 15);
    assert.equal(s.settings.best_score, best);
    assert.equal(s.settings.sound, 0);
    assert.equal(s.game_state.sound_ok, 0);
    assert.deepEqual(errors, []);
  });
});
