// Drives the browser build in headless Chromium, for the end-to-end test and the figures:
// starts the server and the browser, reads the game's state and taps its entities.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from '../../web/serve.mjs';

import {closedPort} from './loopback_guard.mjs';

const ROOT = fileURLToPath(new URL('../..', import.meta.url));
export const DIST = process.env.ZINTRA_WEB_DIST || join(ROOT, 'web-dist');

export function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch (missing) {
    throw new Error('chromium is not on PATH (tests/web/run_e2e.sh installs it)');
  }
}

// Chromium still asks for the time, updates and accounts by itself: the proxy (a loopback
// port) keeps all of it on this machine; the page's own 127.0.0.1 is never proxied.
export function chromiumArgs(proxy) {
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--proxy-server=http://${proxy}`
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// The build served on a free loopback port and a fresh browser profile; close() ends both.
// traffic counts what the server sent (web/serve.mjs).
export async function openBrowser({viewport, ratio, dist = DIST, touch = true, userAgent}) {
  const {server, traffic, address} = await serve(dist, 0);
  const profile = mkdtempSync(join(tmpdir(), 'zintra-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumArgs(`127.0.0.1:${await closedPort()}`),
    viewport,
    deviceScaleFactor: ratio,
    hasTouch: touch,
    userAgent,
  });
  const page = context.pages()[0] || await context.newPage();
  let serving = true;
  // Takes the site down for good, as if the network were gone.
  const stopServing = () => {
    if (!serving) return;
    serving = false;
    server.close();
    server.closeAllConnections();
  };
  const close = async () => {
    await context.close();
    stopServing();
    rmSync(profile, {recursive: true, force: true});
  };
  return {address, context, page, profile, traffic, stopServing, close};
}

// A launch's recording replayed by the native zintra-headless at `headless`: the replay's
// summary and the dump of its last frame.
export function replayNatively(headless, bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'zintra-replay-'));
  try {
    const file = join(dir, 'launch.zrec');
    writeFileSync(file, Buffer.from(bytes));
    writeFileSync(join(dir, 'dump.txt'), 'dump\n');
    const out = execFileSync(
        headless, ['--replay', file, '--script', join(dir, 'dump.txt')], {encoding: 'utf8'});
    const [summary, dump] = out.trim().split('\n').map((line) => JSON.parse(line));
    return {summary, dump};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

function summary(s) {
  if (!s) return 'no game state';
  const g = s.game_state;
  return `screen ${s.screen}, frame ${s.frame}, points ${g.points}, move ${g.move}`;
}

// The page's game as the test sees it: every state read keeps the platform calls it carries.
export class Game {
  // touch: whether the browser has a touch screen (taps are mouse clicks without one).
  constructor(page, ratio, {touch = true} = {}) {
    this.page = page;
    this.ratio = ratio;
    this.touch = touch;
    this.calls = [];
  }

  // A tap at a point on the page, in CSS pixels.
  tapAt(x, y) { return this.touch ? this.page.touchscreen.tap(x, y) : this.page.mouse.click(x, y); }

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

  // The game's area on the page, in CSS pixels.
  area() {
    return this.page.evaluate(() => {
      const r = document.getElementById('game').getBoundingClientRect();
      return {left: r.left, top: r.top, width: r.width, height: r.height};
    });
  }

  // Where a world point shows, in CSS pixels from the area's corner: the port is in device
  // pixels.
  cssPoint(s, x, y) {
    const v = s.view;
    return {
      x: (x - v.left) * v.port_width / v.width / this.ratio,
      y: (y - v.top) * v.port_height / v.height / this.ratio,
    };
  }

  // Taps the entity once it shows at one place in two frames running: in a screen's first
  // frame the buttons at its edges still stand where its own view put them.
  async tap(s, kind) {
    assert.ok(entity(s, kind), `${kind} is on the ${s.screen} screen`);
    const shownAt = (x) => {
      const e = entity(x, kind);
      return e ? this.cssPoint(x, e.x, e.y) : null;
    };
    let previous = s;
    const settled = await this.until(`${kind} standing still`, (x) => {
      if (x.frame === previous.frame) return false;
      const [was, now] = [shownAt(previous), shownAt(x)];
      previous = x;
      return was !== null && now !== null && was.x === now.x && was.y === now.y;
    }, 5);
    const at = shownAt(settled);
    const area = await this.area();
    await this.tapAt(area.left + at.x, area.top + at.y);
  }

  // Presses Space in each frame where the aim arrow points at the waiting circuit, as the
  // headless autoplay does; it runs in the page, right after each of the game's frames. Given
  // an element (a handle), it clicks that instead, as a screen reader activates a button.
  startAiming(element = null) {
    return this.page.evaluate((button) => {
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
        // Launching during the glide onto a circuit would start off the glide's path.
        const lp = s.launch_point;
        if (lp.length === 2 && (spark.x !== lp[0] || spark.y !== lp[1])) return;
        // The flight follows the arrow's angle + 90 degrees, counter-clockwise with y down.
        const heading = Math.atan2(-(target.y - spark.y), target.x - spark.x) * 180 / Math.PI;
        const halfTurn = g.aim_speed * Math.max(g.delta, 1) / 2;
        if (Math.abs(wrap(heading - 90 - arrow.angle)) > halfTurn) return;
        if (button) {
          button.click();
        } else {
          window.dispatchEvent(new KeyboardEvent('keydown', {code: 'Space', key: ' '}));
        }
        ++aim.presses;
      };
      requestAnimationFrame(step);
    }, element);
  }

  // Launches into nothing until the run ends, and waits for the game-over screen. Straight
  // after a catch the arrow points away from where the next circuit will be, so a tap at once
  // misses; a lucky catch only means another tap.
  async playToGameOver() {
    let s = await this.state();
    while (s.screen === 'game') {
      await this.until(
          'the spark at rest', (x) => x.screen !== 'game' || x.game_state.move === 0, 5);
      const area = await this.area();
      await this.tapAt(area.left + area.width / 2, area.top + area.height / 2);
      await this.until('the launch', (x) => x.screen !== 'game' || x.game_state.move === 1, 5);
      s = await this.until(
          'the end of the flight', (x) => x.screen !== 'game' || x.game_state.move === 0, 10);
    }
    return this.until('the game-over screen', (x) => x.screen === 'gameover', 10);
  }

  // From the game-over screen to the settings panel, once it has slid in and its sound toggle
  // stands still inside the view; returns that frame's state.
  async openSoundToggle() {
    const s = await this.until('the home button', shown('back_gameover'), 5);
    await this.tap(s, 'back_gameover');
    const menu = await this.until(
        'the settings button', (x) => x.screen === 'start_menu' && shown('settings')(x), 10);
    await this.tap(menu, 'settings');
    let previous = null;
    return this.until('the sound toggle in view', (x) => {
      const e = entity(x, 'sound');
      const still = previous !== null && e.x === previous;
      previous = e.x;
      return still && e.x > x.view.left && e.x < x.view.left + x.view.width;
    }, 5);
  }

  stopAiming() {
    return this.page.evaluate(() => {
      window.zintraAim.on = false;
    });
  }
}

export  // The build's file whose name, before its content hash, is base (dir/name.HASH.ext).
    function built(dir, base) {
  const slash = base.lastIndexOf('/');
  const folder = join(dir, base.slice(0, slash + 1));
  const name = base.slice(slash + 1);
  const dot = name.lastIndexOf('.');
  const pattern =
      new RegExp('^' + name.slice(0, dot) + '\\.[0-9a-f]{10}\\' + name.slice(dot) + '$');
  const found = readdirSync(folder).filter((f) => pattern.test(f));
  assert.equal(found.length, 1, `one ${base} in the build`);
  return join(folder, found[0]);
}

export function entity(s, kind) { return s.entities.find((e) => e.kind === kind); }

// True once the entity is on screen and fully faded in.
export const shown = (kind) => (s) => {
  const e = entity(s, kind);
  return e !== undefined && e.alpha === 1;
};
