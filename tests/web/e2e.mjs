// The browser build end to end, in headless Chromium: loading and splash, a run with catches
// and a miss, the drawn field, the sound setting, and the saves surviving a reload.
//
// Installs nothing: tests/web/run_e2e.sh provides Chromium, playwright-core and web-dist.
//   ZINTRA_WEB_DIST   the build to serve (default: web-dist at the repository's root)
//   ZINTRA_E2E_SHOTS  where to keep the screenshot (default: the system's temporary folder)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, existsSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {DIST, entity, Game, openBrowser, shown} from './driver.mjs';

const SHOTS = process.env.ZINTRA_E2E_SHOTS || tmpdir();
// The native replayer the browser's recordings are checked with.
const HEADLESS = process.env.ZINTRA_HEADLESS ||
    join(new URL('../..', import.meta.url).pathname, 'build/dev/zintra-headless');
// A fractional pixel ratio: the game must see the viewport in device pixels.
const VIEWPORT = {
  width: 400,
  height: 720
};
const RATIO = 1.5;

// The share of canvas pixels that are not the white background, and for each entity of a kind
// the share of coloured pixels in a small square about its centre (a circuit's own marks are
// white at the very centre), read in one go between two frames so that they agree.
function fieldPixels(page, kind) {
  return page.evaluate((k) => {
    const s = JSON.parse(window.zintraState());
    const canvas = document.getElementById('game');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let coloured = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] < 250 || data[i + 1] < 250 || data[i + 2] < 250) ++coloured;
    }
    const v = s.view;
    const reach = 12;
    const centres = s.entities.filter((e) => e.kind === k).map((e) => {
      const cx = Math.round((e.x - v.left) * v.port_width / v.width);
      const cy = Math.round((e.y - v.top) * v.port_height / v.height);
      let inked = 0;
      let all = 0;
      for (let y = cy - reach; y <= cy + reach; ++y) {
        for (let x = cx - reach; x <= cx + reach; ++x) {
          if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) continue;
          const p = (y * canvas.width + x) * 4;
          ++all;
          if (data[p] < 250 || data[p + 1] < 250 || data[p + 2] < 250) ++inked;
        }
      }
      return all > 0 ? inked / all : 0;
    });
    return {share: coloured / (data.length / 4), centres};
  }, kind);
}

test('the browser build plays a run and keeps its saves', async (t) => {
  const {address, page, close} = await openBrowser({viewport: VIEWPORT, ratio: RATIO});
  t.after(close);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);

  const game = new Game(page, RATIO);
  let best = 0;

  await t.test(
      'loading and the splash lead to the start menu, sized in device pixels', async () => {
        // The first frame of a screen still shows its configured view; the fit follows.
        const s = await game.until('the start menu', (x) => x.screen === 'start_menu', 15);
        const fitted = await game.until('the fitted view', (x) => x.frame > s.frame, 5);
        assert.equal(fitted.game_state.cur_width, VIEWPORT.width * RATIO);
        assert.equal(fitted.game_state.cur_height, VIEWPORT.height * RATIO);
        assert.equal(fitted.view.port_width, VIEWPORT.width * RATIO);
        assert.ok(await page.evaluate(() => window.zintraFirstFrameMs > 0));
      });

  await t.test('a turn of the window refits the view', async () => {
    await page.setViewportSize({width: VIEWPORT.height, height: VIEWPORT.width});
    const turned = await game.until(
        'a landscape view', (x) => x.view.port_width === VIEWPORT.height * RATIO, 5);
    assert.equal(turned.game_state.cur_height, VIEWPORT.width * RATIO);
    assert.ok(turned.view.width / turned.view.height > 1, 'the view is as wide as the window');
    await page.setViewportSize(VIEWPORT);
    await game.until(
        'the portrait view again', (x) => x.view.port_width === VIEWPORT.width * RATIO, 5);
  });

  await t.test('a tap on play starts a run with sound running', async () => {
    const menu = await game.until('the play button faded in', shown('play'), 5);
    game.takeCalls();
    await game.tap(menu, 'play');
    await game.until('the game screen', (x) => x.screen === 'game', 5);
    const sounds = game.takeCalls('sound_play').filter((c) => c.args[0] === 'forward');
    assert.equal(sounds.length, 1, 'one tap is one release: one start sound');
    assert.equal(await page.evaluate(() => Module.page.sounds.context.state), 'running');
  });

  await t.test('a hidden page runs no frames and comes back without a jump', async () => {
    // Headless Chromium keeps every page visible, so the page is told it is hidden.
    const setHidden = (hidden) => page.evaluate((on) => {
      if (on) {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
      } else {
        delete document.hidden;
      }
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hidden = await game.state();
    await page.waitForTimeout(1000);
    const still = await game.state();
    assert.equal(still.frame, hidden.frame);
    assert.equal(await page.evaluate(() => Module.page.sounds.context.state), 'suspended');

    const before = await page.evaluate(() => window.zintraFrames().count);
    await setHidden(false);
    await game.until('frames again', (x) => x.frame > still.frame + 10, 5);
    const frames = await page.evaluate(() => window.zintraFrames());
    const back = frames.deltas.slice(frames.deltas.length - (frames.count - before));
    assert.ok(Math.max(...back) < 100, `frame times after the return: ${back.slice(0, 3)}`);
    assert.equal(await page.evaluate(() => Module.page.sounds.context.state), 'running');
  });

  await t.test('the field is drawn where the game places it', async () => {
    // Before the first catch the spark is drawn at rest, at the view's centre.
    const spark = await fieldPixels(page, 'player');
    assert.ok(spark.share > 0.005, `coloured share ${spark.share}`);
    assert.equal(spark.centres.length, 1);
    assert.ok(spark.centres[0] > 0.2, `the spark is drawn where it stands (${spark.centres[0]})`);
    // The first circuit stands off the view's centre, so a flipped or shifted mapping misses it.
    const circuit = await fieldPixels(page, 'circuit');
    assert.equal(circuit.centres.length, 1);
    assert.ok(circuit.centres[0] > 0.2, `the circuit is drawn where it is (${circuit.centres[0]})`);
  });

  await t.test('launches aimed at the circuits score', async () => {
    const before = await game.state();
    await game.startAiming();
    const scored = await game.until('two catches', (x) => x.game_state.points >= 2, 20);
    await game.stopAiming();
    assert.equal(scored.game_state.game_started, 1);
    assert.ok(scored.frame > before.frame);
    await page.screenshot({path: join(SHOTS, 'zintra-e2e-game.png')});
  });

  await t.test('a launch into nothing ends the run on the game-over screen', async () => {
    let s = await game.state();
    // Straight after a catch the arrow points away from where the next circuit will be, so a
    // tap at once misses; a lucky catch only means another tap.
    while (s.screen === 'game') {
      await game.until(
          'the spark at rest', (x) => x.screen !== 'game' || x.game_state.move === 0, 5);
      await page.touchscreen.tap(VIEWPORT.width / 2, VIEWPORT.height / 2);
      await game.until('the launch', (x) => x.screen !== 'game' || x.game_state.move === 1, 5);
      s = await game.until(
          'the end of the flight', (x) => x.screen !== 'game' || x.game_state.move === 0, 10);
    }
    s = await game.until('the game-over screen', (x) => x.screen === 'gameover', 10);
    best = s.game_state.points;
    assert.ok(best >= 2);
    await game.until('the stored best', (x) => x.settings.best_score === best, 5);
    const saved = await page.evaluate(() => window.localStorage.getItem('zintra/saves.ini'));
    assert.match(saved, new RegExp(`best_score\\s*=\\s*${best}\\b`));
  });

  await t.test('the launch so far replays natively with every checkpoint equal', async (t) => {
    if (!existsSync(HEADLESS)) {
      t.skip(`no native zintra-headless at ${HEADLESS}`);
      return;
    }
    // The recording and the state in one go, between two frames, so they end at one frame.
    const {bytes, text} = await page.evaluate(
        () => ({bytes: Array.from(window.zintraRecording()), text: window.zintraState()}));
    const state = JSON.parse(text);
    game.calls.push(...state.calls);
    const dir = mkdtempSync(join(tmpdir(), 'zintra-replay-'));
    try {
      const file = join(dir, 'launch.zrec');
      writeFileSync(file, Buffer.from(bytes));
      writeFileSync(join(dir, 'dump.txt'), 'dump\n');
      const out = execFileSync(
          HEADLESS, ['--replay', file, '--script', join(dir, 'dump.txt')], {encoding: 'utf8'});
      const [summary, dump] = out.trim().split('\n').map((line) => JSON.parse(line));
      assert.equal(summary.replay.mismatch, null);
      assert.equal(summary.replay.frames, state.frame);
      assert.ok(summary.replay.checkpoints >= Math.floor(state.frame / 60), 'every checkpoint');
      for (const key of ['frame', 'screen', 'game_state', 'launch_point', 'view', 'entities']) {
        assert.deepEqual(dump[key], state[key], key);
      }
    } finally {
      rmSync(dir, {recursive: true, force: true});
    }
  });

  await t.test('sound turned off on the start menu, once storage works again', async () => {
    let s = await game.until('the home button', shown('back_gameover'), 5);
    await game.tap(s, 'back_gameover');
    s = await game.until(
        'the settings button', (x) => x.screen === 'start_menu' && shown('settings')(x), 10);
    await game.tap(s, 'settings');
    // The panel slides in; the toggle is pressed once it has stopped inside the view.
    let previous = null;
    s = await game.until('the sound toggle in view', (x) => {
      const e = entity(x, 'sound');
      const still = previous !== null && e.x === previous;
      previous = e.x;
      return still && e.x > x.view.left && e.x < x.view.left + x.view.width;
    }, 5);
    // A browser that refuses to store (private browsing, a full quota) costs the save only.
    await page.evaluate(() => {
      window.zintraSetItem = Storage.prototype.setItem;
      Storage.prototype.setItem = () => {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    game.takeCalls();
    await game.tap(s, 'sound');
    s = await game.until('sound off, unsaved', (x) => x.game_state.sound_ok === 0, 5);
    assert.notEqual(s.settings.sound, 0);
    assert.deepEqual(game.takeCalls('settings_write'), [], 'a refused write is no write');
    await page.evaluate(() => {
      Storage.prototype.setItem = window.zintraSetItem;
    });
    await game.tap(s, 'sound');
    s = await game.until('sound on, stored', (x) => x.settings.sound === 1, 5);
    await game.tap(s, 'sound');
    s = await game.until('sound off, stored', (x) => x.settings.sound === 0, 5);
    assert.equal(s.game_state.sound_ok, 0);
  });

  await t.test('the best score and the sound setting survive a reload', async () => {
    await page.reload();
    const s = await game.until(
        'the start menu after the reload', (x) => x.screen === 'start_menu' && shown('play')(x),
        15);
    assert.equal(s.settings.best_score, best);
    assert.equal(s.settings.sound, 0);
    assert.equal(s.game_state.sound_ok, 0);
  });

  await t.test('the rating prompt shows over the running game', async () => {
    const s = await game.until('the rate button', shown('rate_game'), 5);
    // No store is reached from here: the opened address is only noted.
    await page.evaluate(() => {
      window.open = (...args) => {
        window.zintraOpened = args;
      };
    });
    game.takeCalls();
    await game.tap(s, 'rate_game');
    const prompt = page.locator('#rating');
    await prompt.waitFor({state: 'visible', timeout: 5000});
    assert.equal(
        await page.locator('#rating-message').textContent(),
        'Having fun? Leave a rating on the store!');
    assert.equal(await page.locator('#rating-decline').textContent(), 'Not Now');
    const during = await game.state();
    await game.until('frames under the prompt', (x) => x.frame > during.frame + 10, 5);
    const [asked] = game.takeCalls('rating_prompt');
    await page.locator('#rating-accept').click();
    await prompt.waitFor({state: 'hidden', timeout: 5000});
    const opened = await page.evaluate(() => window.zintraOpened);
    assert.deepEqual(opened, [asked.args[3], '_blank', 'noopener']);
    assert.deepEqual(errors, []);
  });
});

test(
    'a missing or damaged file is reported on the page, and the game does not start', async (t) => {
      const cases = [
        {
          what: 'a missing sprite',
          spoil: (dir) => rmSync(join(dir, 'sprites', 'play.png')),
          message: /sprites\/play\.png: is missing \(HTTP 404\)/,
        },
        {
          what: 'a damaged sound',
          spoil: (dir) => writeFileSync(join(dir, 'sounds', 'forward.wav'), 'RIFF, but no sound'),
          message: /sounds\/forward\.wav: is not a playable sound/,
        },
        {
          what: 'a broken manifest line',
          spoil: (dir) =>
              appendFileSync(join(dir, 'manifest.txt'), 'sprite play sprites/play.png\n'),
          message: /^manifest\.txt: /,
        },
      ];
      for (const {what, spoil, message} of cases) {
        await t.test(what, async () => {
          const dist = mkdtempSync(join(tmpdir(), 'zintra-spoilt-'));
          cpSync(DIST, dist, {recursive: true});
          spoil(dist);
          const {address, page, close} = await openBrowser({viewport: VIEWPORT, ratio: 1, dist});
          try {
            await page.goto(address);
            await page.waitForFunction(() => window.zintraProblem, null, {timeout: 5000});
            assert.match(await page.evaluate(() => window.zintraProblem), message);
            assert.ok(await page.locator('#problem').isVisible());
            assert.equal(await page.evaluate(() => window.zintraState()), null);
          } finally {
            await close();
            rmSync(dist, {recursive: true, force: true});
          }
        });
      }
    });
