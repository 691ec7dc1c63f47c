// The browser build end to end, in headless Chromium: loading and splash, a run with catches
// and a miss, the drawn field, the sound setting, and the saves surviving a reload; the
// portrait area on every screen shape; the bytes of a first and a second visit, installing and
// playing offline; the device's own store.
//
// Installs nothing: tests/web/run_e2e.sh provides Chromium, playwright-core and web-dist.
//   ZINTRA_WEB_DIST   the build to serve (default: web-dist at the repository's root)
//   ZINTRA_E2E_SHOTS  where to keep the screenshot (default: the system's temporary folder)
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {appendFileSync, cpSync, existsSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {built, DIST, entity, Game, openBrowser, replayNatively, shown} from './driver.mjs';
import {inside, overlap, pageBox, shapeBoxes} from './layout.mjs';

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
const KB = 1024;
// How far the middle of the aim arrow's head is from the arrow's origin, in world pixels.
const ARROW_HEAD = 52;

function deploymentSetting(key) {
  const text = readFileSync(built(DIST, 'deployment.ini'), 'utf8');
  return text.match(new RegExp(`^${key}\\s*=\\s*(\\S+)`, 'm'))[1];
}

// The share of canvas pixels that are not the white background, and for each entity of a kind
// the share of coloured pixels in a small square about its centre (a circuit's own marks are
// white at the very centre), or about the point `ahead` world pixels along the way it points,
// read in one go between two frames so that they agree.
function fieldPixels(page, kind, ahead = 0) {
  return page.evaluate(([k, ahead]) => {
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
      // Angle 0 points up the screen, and angles turn counter-clockwise.
      const heading = (e.angle + 90) * Math.PI / 180;
      const x = e.x + ahead * Math.cos(heading);
      const y = e.y - ahead * Math.sin(heading);
      const cx = Math.round((x - v.left) * v.port_width / v.width);
      const cy = Math.round((y - v.top) * v.port_height / v.height);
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
    return {share: coloured / (data.length / 4), centres, state: s};
  }, [kind, ahead]);
}

// How many degrees the aim arrow points away from the circuit; the flight follows the
// arrow's angle + 90 degrees, counter-clockwise with y down.
function arrowOffCircuit(s) {
  const spark = s.entities.find((e) => e.kind === 'player');
  const arrow = s.entities.find((e) => e.kind === 'angle');
  const circuit = s.entities.find((e) => e.kind === 'circuit');
  if (!spark || !arrow || !circuit) return 180;
  const heading = Math.atan2(-(circuit.y - spark.y), circuit.x - spark.x) * 180 / Math.PI;
  return Math.abs((((heading - 90 - arrow.angle + 180) % 360) + 360) % 360 - 180);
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

  await t.test('a turn of the window keeps a portrait area, refitted', async () => {
    await page.setViewportSize({width: VIEWPORT.height, height: VIEWPORT.width});
    const turned = await game.until(
        'the area of the turned window', (x) => x.game_state.cur_height === VIEWPORT.width * RATIO,
        5);
    assert.equal(turned.game_state.cur_width, VIEWPORT.width * RATIO * 3 / 4);
    await game.until(
        'the refitted view', (x) => x.view.port_width === turned.game_state.cur_width, 5);
    await page.setViewportSize(VIEWPORT);
    await game.until(
        'the portrait view again', (x) => x.view.port_width === VIEWPORT.width * RATIO, 5);
  });

  await t.test(
      'a still start menu leaves the canvas as it stands; a change paints it', async () => {
        await game.until('the play button faded in', shown('play'), 5);
        const presents = () => page.evaluate(() => ({...window.zintraPresents()}));
        // Sixty frames in a row that painted nothing.
        let from = await presents();
        let last = from;
        const end = Date.now() + 15000;
        while (last.skipped - from.skipped < 60) {
          assert.ok(
              Date.now() < end,
              `no still second on the menu: from ${JSON.stringify(from)} to ${
                  JSON.stringify(last)}`);
          await page.waitForTimeout(100);
          last = await presents();
          if (last.painted !== from.painted) from = last;
        }
        assert.ok(await page.evaluate(() => document.getElementById('game').width > 0));
        await page.setViewportSize({width: VIEWPORT.width - 20, height: VIEWPORT.height});
        await game.until('the narrower area', (x) => x.view.port_width < VIEWPORT.width * RATIO, 5);
        assert.ok((await presents()).painted > last.painted, 'the resized canvas was not painted');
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
    // The turning arrow is drawn from a copy of only its head, which must land where it points;
    // behind the spark, where its image is empty, nothing is drawn.
    const head = await fieldPixels(page, 'angle', ARROW_HEAD);
    assert.ok(head.centres[0] > 0.5, `the arrow's head is where it points (${head.centres[0]})`);
    // Behind the spark is clear of the circuit only while the arrow turns its way, judged on
    // the frame the pixels come from: a busy machine may let the arrow turn on between looks.
    let tail;
    for (let look = 0; look < 20; ++look) {
      await game.until('the arrow turned towards the circuit', (x) => arrowOffCircuit(x) < 45, 10);
      tail = await fieldPixels(page, 'angle', -ARROW_HEAD);
      if (arrowOffCircuit(tail.state) < 60) break;
    }
    assert.ok(arrowOffCircuit(tail.state) < 60, 'the arrow never held still towards the circuit');
    assert.equal(tail.centres[0], 0, 'nothing is drawn behind the spark');
  });

  await t.test('launches aimed at the circuits score, under a bolt of wide lines', async () => {
    const before = await game.state();
    await page.evaluate(() => {
      const painter = Module.page.painter;
      const lines = painter.lines;
      window.zintraLineWidths = [];
      painter.lines = function(xy, width, ...rest) {
        window.zintraLineWidths.push(width);
        return lines.call(this, xy, width, ...rest);
      };
    });
    await game.startAiming();
    const scored = await game.until('two catches', (x) => x.game_state.points >= 2, 20);
    await game.stopAiming();
    assert.equal(scored.game_state.game_started, 1);
    assert.ok(scored.frame > before.frame);
    // The desktop's width in world pixels (line_strip_width), scaled with the view.
    const widths = new Set(await page.evaluate(() => window.zintraLineWidths));
    assert.deepEqual([...widths], [3 * scored.view.port_height / scored.view.height]);
    await page.screenshot({path: join(SHOTS, 'zintra-e2e-game.png')});
  });

  await t.test('a launch into nothing ends the run on the game-over screen', async () => {
    // The page lays the fades after the miss over the field instead of blending them into the
    // canvas: in every frame of a fade one must show, as opaque as a fade is, and no longer.
    await page.evaluate(() => {
      const cover = document.getElementById('cover');
      const seen = {fade: 0, shown: 0, worstAlpha: 0, on: true};
      window.zintraCoverSeen = seen;
      const step = () => {
        if (!seen.on) return;
        requestAnimationFrame(step);
        // A second fade may start over the first; the top one is laid over the field.
        const fades = JSON.parse(window.zintraState())
                          .entities.filter((e) => e.kind === 'fade' && e.alpha > 0);
        if (fades.length === 0) return;
        ++seen.fade;
        if (cover.hidden) return;
        ++seen.shown;
        const opacity = Number(cover.style.opacity);
        const off = Math.min(...fades.map((f) => Math.abs(opacity - Math.min(f.alpha, 1))));
        seen.worstAlpha = Math.max(seen.worstAlpha, off);
      };
      requestAnimationFrame(step);
    });
    let s = await game.playToGameOver();
    // The frame that ended the run may still lay a second fade over it; the next one may not.
    await game.until('a frame drawn on the game-over screen', (x) => x.frame > s.frame + 1, 5);
    const seen = await page.evaluate(() => {
      window.zintraCoverSeen.on = false;
      return {...window.zintraCoverSeen, hidden: document.getElementById('cover').hidden};
    });
    assert.ok(seen.fade > 10, `the fade ran for ${seen.fade} frames`);
    assert.equal(seen.shown, seen.fade, 'the fade showed in every frame of it');
    assert.ok(seen.worstAlpha < 0.01, `the fade showed as opaque as it is (${seen.worstAlpha})`);
    assert.equal(seen.hidden, true, 'nothing covers the game-over screen');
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
    const {summary, dump} = replayNatively(HEADLESS, bytes);
    assert.equal(summary.replay.mismatch, null);
    assert.equal(summary.replay.frames, state.frame);
    assert.ok(summary.replay.checkpoints >= Math.floor(state.frame / 60), 'every checkpoint');
    for (const key of ['frame', 'screen', 'game_state', 'launch_point', 'view', 'entities']) {
      assert.deepEqual(dump[key], state[key], key);
    }
  });

  await t.test('sound turned off on the start menu, once storage works again', async () => {
    let s = await game.openSoundToggle();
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
    assert.equal(asked.args[3], deploymentSetting('store_page_ios'), 'a desktop has the App Store');
    assert.deepEqual(errors, []);
  });
});

// The build's table of its files, as the build step wrote it into the page.
function buildTable(dir) {
  const html = readFileSync(join(dir, 'index.html'), 'utf8');
  return JSON.parse(html.match(/<script type="application\/json" id="zintra-build">(.*?)<\/script>/)[1]);
}

// The worker's name for the build and the files it keeps for it.
function workerBuild(dir) {
  const worker = readFileSync(join(dir, 'sw.js'), 'utf8');
  return JSON.parse(worker.match(/const BUILD = (\{.*\});/)[1]);
}

// Turns the build in dir into a newer one, as the build step would after a change to the
// game's settings: the settings file under its new hashed name, which the page and the worker
// name instead.
function makeNewerBuild(dir) {
  const old = buildTable(dir).deployment;
  const text = readFileSync(join(dir, old), 'utf8') + '# a newer build\n';
  const hash = createHash('sha256').update(text).digest('hex').slice(0, 10);
  const fresh = old.replace(/\.[0-9a-f]{10}\.ini$/, `.${hash}.ini`);
  writeFileSync(join(dir, fresh), text);
  const rewrite = (name, edit) => {
    writeFileSync(join(dir, name), edit(readFileSync(join(dir, name), 'utf8')));
  };
  rewrite('index.html', (t) => t.replaceAll(old, fresh));
  rewrite('sw.js', (t) => t.replaceAll(old, fresh).replace(/("version": ?")/, '$1newer-'));
  for (const gone of [old, 'index.html', 'sw.js']) {
    for (const ext of ['.br', '.gz'])
      rmSync(join(dir, gone + ext), {force: true});
  }
  rmSync(join(dir, old));
}

// Overwrites the start of the packed file whose name matches with text, in place.
function spoilPacked(dir, name, text) {
  const table = buildTable(dir);
  const file = Object.keys(table.pack.files).find((f) => name.test(f));
  const [offset, length] = table.pack.files[file];
  const packFile = join(dir, table.pack.file);
  const bytes = readFileSync(packFile);
  bytes.fill(0, offset, offset + length);
  bytes.write(text, offset);
  writeFileSync(packFile, bytes);
}

test(
    'a missing or damaged file is reported on the page, and the game does not get going',
    async (t) => {
      const cases = [
        {
          what: 'a missing asset pack',
          spoil: (dir) => rmSync(built(dir, 'assets.pack')),
          message: /assets\.[0-9a-f]{10}\.pack: is missing \(HTTP 404\)/,
        },
        {
          what: 'a cut asset pack',
          spoil: (dir) => truncateSync(built(dir, 'assets.pack'), 1000),
          message: /assets\.[0-9a-f]{10}\.pack: is damaged/,
        },
        {
          what: 'a damaged sound in the pack',
          spoil: (dir) => spoilPacked(dir, /^sounds\/forward\./, 'ID3, but no sound'),
          message: /sounds\/forward\.[0-9a-f]{10}\.mp3: is not a playable sound/,
        },
        {
          what: 'a broken manifest line',
          spoil: (dir) =>
              appendFileSync(built(dir, 'manifest.txt'), 'sprite play sprites/play.png\n'),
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
            // The loading screen needs the fonts alone, so it may have begun; it goes no further.
            const state = JSON.parse(await page.evaluate(() => window.zintraState()));
            assert.ok(state === null || state.screen === 'loading_screen', `the game went on`);
          } finally {
            await close();
            rmSync(dist, {recursive: true, force: true});
          }
        });
      }
    });

// The six screen shapes the game must show whole, with the safe-area insets of a notched
// phone where it has one (CSS pixels).
const SCREENS = [
  {viewport: {width: 1280, height: 800}, ratio: 1, touch: false}, {
    viewport: {width: 844, height: 390},
    ratio: 3,
    touch: true,
    insets: {left: 47, right: 47, bottom: 21}
  },
  {viewport: {width: 820, height: 1180}, ratio: 2, touch: true},
  {viewport: {width: 390, height: 844}, ratio: 3, touch: true, insets: {top: 47, bottom: 34}},
  {viewport: {width: 360, height: 800}, ratio: 3, touch: true, insets: {top: 28}},
  {viewport: {width: 320, height: 568}, ratio: 2, touch: true},
  {viewport: {width: 400, height: 1000}, ratio: 1, touch: false},  // a tall desktop window
];
const MENU_CONTROLS = ['title', 'play', 'settings', 'rate_game', 'leaderboard', 'info'];
const GAMEOVER_CONTROLS = ['retry', 'back_gameover', 'fb', 'twitter'];

// The safe area: the viewport less the insets.
function safeArea({viewport, insets = {}}) {
  const {top = 0, right = 0, bottom = 0, left = 0} = insets;
  return {left, top, width: viewport.width - left - right, height: viewport.height - top - bottom};
}

async function openScreen(shape) {
  const opened = await openBrowser(shape);
  const cdp = await opened.context.newCDPSession(opened.page);
  const {top = 0, right = 0, bottom = 0, left = 0} = shape.insets || {};
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top, right, bottom, left}});
  return {...opened, cdp};
}

// The controls lie inside the game's area and the safe area, clear of each other.
async function assertWhole(game, s, kinds, shape, boxes) {
  const area = await game.area();
  const safe = safeArea(shape);
  const placed = kinds.map((kind) => {
    const e = entity(s, kind);
    assert.ok(e, `${kind} is on the ${s.screen} screen`);
    return pageBox(s, e, boxes, area, shape.ratio);
  });
  for (const box of placed) {
    assert.ok(inside(box, area), `${box.kind} inside the area: ${JSON.stringify(box)}`);
    assert.ok(inside(box, safe), `${box.kind} inside the safe area: ${JSON.stringify(box)}`);
  }
  for (let i = 0; i < placed.length; ++i) {
    for (let j = i + 1; j < placed.length; ++j) {
      assert.ok(!overlap(placed[i], placed[j]), `${placed[i].kind} clear of ${placed[j].kind}`);
    }
  }
}

// Three browsers at a time: each mostly waits for the game's own timers.
test('every screen shape shows the whole game in a portrait area', {concurrency: 3}, async (t) => {
  await Promise.all(SCREENS.map((shape) => {
    const {viewport, ratio} = shape;
    return t.test(`${viewport.width} x ${viewport.height} at ratio ${ratio}`, async () => {
      const {address, page, close} = await openScreen(shape);
      try {
        await page.goto(address);
        const game = new Game(page, ratio, {touch: shape.touch});
        const boxes = shapeBoxes(await page.evaluate(
            () => fetch(window.zintraBuild.manifest).then((response) => response.text())));
        let s = await game.until(
            'the start menu faded in',
            (x) => x.screen === 'start_menu' && MENU_CONTROLS.every((k) => shown(k)(x)), 20);

        // All of the safe area from 9:21 to 3:4, else the widest 3:4 or the tallest 9:21 area,
        // centred; the game is told that area in device pixels.
        const safe = safeArea(shape);
        const width = Math.min(safe.width, safe.height * 3 / 4);
        const height = Math.min(safe.height, safe.width * 21 / 9);
        const area = await game.area();
        assert.ok(Math.abs(area.width - width) <= 1, `area width ${area.width}, not ${width}`);
        assert.ok(Math.abs(area.height - height) <= 1, `area height ${area.height}, not ${height}`);
        assert.ok(Math.abs(area.top - (safe.top + (safe.height - height) / 2)) <= 1);
        assert.ok(Math.abs(area.left - (safe.left + (safe.width - width) / 2)) <= 1);
        const canvas = await page.evaluate(() => {
          const c = document.getElementById('game');
          return {width: c.width, height: c.height};
        });
        assert.equal(s.game_state.cur_width, canvas.width);
        assert.equal(s.game_state.cur_height, canvas.height);
        assert.ok(Math.abs(canvas.width - area.width * ratio) <= 1);
        assert.ok(canvas.width <= canvas.height * 3 / 4 + 1);

        // A phone held sideways, and only that, is asked to turn.
        const sideways = shape.touch && viewport.width > viewport.height && viewport.height <= 500;
        assert.equal(await page.locator('#turn').isVisible(), sideways, 'the turn hint');

        await assertWhole(game, s, MENU_CONTROLS, shape, boxes);
        await game.tap(s, 'play');
        await game.until('the game screen', (x) => x.screen === 'game', 5);
        s = await game.playToGameOver();
        // From its second frame on, the screen's controls stand at the fitted view's edges.
        const over = s.frame;
        s = await game.until(
            'the game-over controls',
            (x) => x.frame > over + 1 && GAMEOVER_CONTROLS.every((k) => shown(k)(x)), 5);
        await assertWhole(game, s, GAMEOVER_CONTROLS, shape, boxes);
        await page.screenshot({
          path: join(SHOTS, `zintra-e2e-${viewport.width}x${viewport.height}.png`),
        });
      } finally {
        await close();
      }
    });
  }));
});

test(
    'a pack that arrives slowly: the loading screen starts on the fonts, each screen after it on its own art, and none misses a sprite',
    async (t) => {
      const {address, context, page, close} = await openBrowser({viewport: VIEWPORT, ratio: RATIO});
      t.after(close);
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      // The pack takes longer than the loading screen's timeline.
      await cdp.send(
          'Network.emulateNetworkConditions',
          {offline: false, latency: 150, downloadThroughput: 20000, uploadThroughput: 20000});
      const game = new Game(page, RATIO);
      // Whether the canvas shows the game's frame, and which sprites are in by then.
      const art = () => page.evaluate(() => {
        const sprites = Module.page.assets.sprites.filter(Boolean);
        return {
          held: Module.page.painter.held,
          in: sprites.filter((s) => s.shown > 0).length,
          all: sprites.length,
          missing: window.zintraMissingDraws,
          names: sprites.filter((s) => s.shown > 0).map((s) => s.file.split(/[/.]/)[1]),
        };
      });
      await page.goto(address);
      await game.until('the loading screen', (x) => x.screen === 'loading_screen', 30);
      const early = await page.evaluate(() => window.zintraTimings);
      assert.equal(early.assets, undefined, 'the game waited for the whole pack');

      // Each screen shows as soon as its own sprites are in, while the later screens' still
      // arrive.
      const painted = async (what, condition) => {
        for (;;) {
          const s = await game.until(what, condition, 60);
          const seen = await art();
          if (!seen.held) return {s, seen};
        }
      };
      const splash = await painted('the splash', (x) => x.screen === 'splash_screen');
      assert.ok(splash.seen.names.includes('studio_logo'), 'the splash shows without its logo');
      assert.ok(
          splash.seen.in < splash.seen.all,
          `the splash waited for every sprite: ${splash.seen.in} of ${splash.seen.all}`);
      const menu =
          await painted('the start menu', (x) => x.screen === 'start_menu' && shown('play')(x));
      for (const name of ['title', 'play', 'settings', 'info']) {
        assert.ok(menu.seen.names.includes(name), `the start menu shows without ${name}`);
      }
      assert.equal(menu.seen.missing, 0);
      await cdp.send(
          'Network.emulateNetworkConditions',
          {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
      await game.tap(menu.s, 'play');
      await painted('the game screen', (x) => x.screen === 'game');
      const field = await game.until('a second of play', (x) => x.frame > menu.s.frame + 60, 10);
      assert.equal(field.screen, 'game');
      assert.equal(await page.evaluate(() => window.zintraMissingDraws), 0);
    });

test('a first visit and a reload stay small, and the installed game plays offline', async (t) => {
  const dist = mkdtempSync(join(tmpdir(), 'zintra-served-'));
  cpSync(DIST, dist, {recursive: true});
  const {address, context, page: firstPage, traffic, stopServing, close} =
      await openBrowser({viewport: {width: 390, height: 844}, ratio: 3, dist});
  t.after(async () => {
    await close();
    rmSync(dist, {recursive: true, force: true});
  });
  let page = firstPage;
  let game = new Game(page, 3);
  const started = () =>
      game.until('the start menu', (x) => x.screen === 'start_menu' && shown('play')(x), 20);
  // Closing the game and starting it again: the old page is gone before the new one opens.
  const launch = async () => {
    await page.close();
    page = await context.newPage();
    game = new Game(page, 3);
    await page.goto(address);
    return started();
  };

  await t.test('the first visit draws at once and stays within its budget', async (st) => {
    traffic.mark();
    await page.goto(address);
    // The page's own picture is up before the module has even arrived.
    const painted = await page.evaluate(() => new Promise((resolve) => {
                                          new PerformanceObserver((list) => {
                                            const first =
                                                list.getEntriesByName('first-contentful-paint')[0];
                                            if (first) resolve(first.startTime);
                                          }).observe({type: 'paint', buffered: true});
                                        }));
    await started();
    const timings = await page.evaluate(() => window.zintraTimings);
    assert.ok(painted < timings.module, `first paint ${painted} ms, module ${timings.module} ms`);
    // The offline copy is made from the browser's cache, not downloaded again.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const first = traffic.mark();
    st.diagnostic(`first visit: ${first.bytes} bytes in ${first.requests.length} requests`);
    assert.ok(first.bytes < 400 * KB, `first visit: ${first.bytes} bytes`);
    const twice =
        first.requests.filter((url, i) => url !== '/' && first.requests.indexOf(url) !== i);
    assert.deepEqual(twice, [], 'no file is fetched twice');
  });

  await t.test('Chromium finds it installable', async () => {
    const cdp = await context.newCDPSession(page);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  });

  await t.test('a second launch costs almost nothing', async (st) => {
    traffic.mark();
    await launch();
    const warm = traffic.mark();
    st.diagnostic(`second launch: ${warm.bytes} bytes in ${warm.requests.length} requests`);
    assert.ok(warm.bytes < 30 * KB, `second launch: ${warm.bytes} bytes (${warm.requests})`);
  });

  await t.test('a newer build takes over whole, from the launch after it is found', async () => {
    const before = workerBuild(dist);
    makeNewerBuild(dist);
    const after = workerBuild(dist);
    const running = () => page.evaluate(() => window.zintraBuild.deployment);
    // The launch that finds it still runs the old build from the offline copy.
    await launch();
    assert.equal(await running(), before.files.find((f) => f.startsWith('deployment.')));
    // It installs beside the running game and then removes the old copy. Chromium may hold the
    // check back while it is busy, for up to a minute.
    const cacheNames = () => page.evaluate(() => caches.keys());
    const end = Date.now() + 90000;
    while ((await cacheNames()).join() !== 'zintra-' + after.version) {
      assert.ok(Date.now() < end, `the newer build installed; caches: ${await cacheNames()}`);
      await page.waitForTimeout(200);
    }
    // The next one runs the new build, from its own copy of exactly the new files.
    await launch();
    const newer = after.files.find((f) => f.startsWith('deployment.'));
    assert.equal(await running(), newer);
    const kept = await page.evaluate(
        (cache) => caches.open(cache).then((c) => c.keys()).then((requests) => requests.map((r) => {
          return new URL(r.url).pathname.slice(1) || './';
        })),
        'zintra-' + after.version);
    assert.deepEqual(kept.sort(), [...after.files].sort());
    const loaded = await page.evaluate(
        () =>
            performance.getEntriesByType('resource').map((r) => new URL(r.name).pathname.slice(1)));
    const stale = loaded.filter((f) => before.files.includes(f) && !after.files.includes(f));
    assert.deepEqual(stale, [], 'nothing of the old build is loaded');
  });

  await t.test('offline, it starts again and plays to game over', async () => {
    stopServing();
    await context.setOffline(true);
    let s = await launch();
    await game.tap(s, 'play');
    await game.until('the game screen', (x) => x.screen === 'game', 5);
    s = await game.playToGameOver();
    assert.equal(s.screen, 'gameover');
  });
});

test('on an Android phone the rating prompt opens Google Play', async (t) => {
  const {address, page, close} = await openBrowser({
    viewport: {width: 360, height: 800},
    ratio: 3,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko)' +
        ' Chrome/126.0 Mobile Safari/537.36',
  });
  t.after(close);
  await page.goto(address);
  const game = new Game(page, 3);
  const s = await game.until(
      'the rate button', (x) => x.screen === 'start_menu' && shown('rate_game')(x), 20);
  game.takeCalls();
  await game.tap(s, 'rate_game');
  await page.locator('#rating').waitFor({state: 'visible', timeout: 5000});
  await game.state();
  const [asked] = game.takeCalls('rating_prompt');
  assert.equal(asked.args[3], deploymentSetting('store_page_android'));
});

// The ring's box and a button's, in CSS pixels from the game area's corner.
function ringBox(page) {
  return page.evaluate(() => {
    const ring = document.getElementById('focus-ring');
    if (ring.hidden) return null;
    const r = ring.getBoundingClientRect();
    const area = document.getElementById('game').getBoundingClientRect();
    return {x: r.left - area.left + r.width / 2, y: r.top - area.top + r.height / 2};
  });
}

const spoken = (page) => page.evaluate(() => document.getElementById('announce').textContent);

test(
    'the keyboard plays from the start menu to game over and home, and a screen reader hears it',
    async (t) => {
      const {address, page, close} =
          await openBrowser({viewport: VIEWPORT, ratio: RATIO, touch: false});
      t.after(close);
      await page.goto(address);
      const game = new Game(page, RATIO, {touch: false});
      const ringOn = async (kind) => {
        const s = await game.state();
        const e = entity(s, kind);
        const at = game.cssPoint(s, e.x, e.y);
        const ring = await ringBox(page);
        return ring !== null && Math.abs(ring.x - at.x) < 4 && Math.abs(ring.y - at.y) < 4;
      };
      // The ring follows the focus after the next frame.
      const waitRing = async (kind) => {
        for (let tries = 0; tries < 40; ++tries) {
          if (await ringOn(kind)) return;
          await page.waitForTimeout(50);
        }
        assert.fail(`the ring on ${kind}`);
      };
      const menu = await game.until(
          'the corner buttons faded in', (x) => x.screen === 'start_menu' && shown('settings')(x),
          15);

      await t.test('neither a right click nor Escape does anything on the start menu', async () => {
        const area = await game.area();
        const play = game.cssPoint(menu, entity(menu, 'play').x, entity(menu, 'play').y);
        await page.mouse.click(area.left + play.x, area.top + play.y, {button: 'right'});
        await page.keyboard.press('Escape');
        await page.waitForTimeout(1500);
        const s = await game.state();
        assert.equal(s.screen, 'start_menu');
        assert.equal(s.game_state.game_started, 0, 'no run started');
        assert.equal(await ringBox(page), null, 'no ring for a pointer player');
        assert.equal(await spoken(page), 'Start menu');
      });

      await t.test(
          'Tab shows the ring, Enter opens the settings panel, Escape closes it', async () => {
            await page.keyboard.press('Tab');
            await waitRing('play');
            await page.keyboard.press('Tab');
            await waitRing('settings');
            assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Settings');
            await page.screenshot({path: join(SHOTS, 'zintra-e2e-focus-ring.png')});
            await page.keyboard.press('Enter');
            const inView = (x) => {
              const e = entity(x, 'sound');
              return e.x > x.view.left && e.x < x.view.left + x.view.width;
            };
            // The panel's members come from the dump, not a list here: whatever stands
            // elsewhere than on the menu once the panel is open. The close brings each back.
            const open = await game.until('the panel open', inView, 5);
            const slid = menu.entities.filter((e, i) => open.entities[i].x !== e.x);
            assert.ok(slid.length > 1, 'the menu slides aside for the panel');
            const back = (x) => menu.entities.every((e, i) => x.entities[i].x === e.x);
            await page.waitForTimeout(800);  // the slide ends
            await page.keyboard.press('Escape');
            await game.until(
                'the panel closed',
                (x) => !inView(x) && back(x) && shown('play')(x) && shown('settings')(x), 5);
          });

      await t.test(
          'Enter plays, Space launches, and the screen reader hears the score', async () => {
            // The focus is back on the settings button; play is the one before it.
            await waitRing('settings');
            await page.keyboard.press('Shift+Tab');
            await waitRing('play');
            await page.keyboard.press('Enter');
            await game.until('the game screen', (x) => x.screen === 'game', 5);
            assert.equal(await spoken(page), 'Playing');
            // Catches by Space alone (the driver's aim presses it), then Space into nothing.
            await game.startAiming();
            await game.until('three catches', (x) => x.game_state.points >= 3, 30);
            await game.stopAiming();
            let s = await game.state();
            while (s.screen === 'game') {
              s = await game.until(
                  'the spark at rest', (x) => x.screen !== 'game' || x.game_state.move === 0, 5);
              if (s.screen !== 'game') break;
              await page.keyboard.press('Space');
              s = await game.until(
                  'the end of the flight', (x) => x.screen !== 'game' || x.game_state.move === 0,
                  10);
            }
            s = await game.until('the game-over screen', (x) => x.screen === 'gameover', 10);
            const points = s.game_state.points;
            assert.ok(points >= 3);
            assert.match(await spoken(page), new RegExp(`^Game over\\. .+ ${points} points$`));
          });

      await t.test('Escape on the game-over screen goes home', async () => {
        await game.until('the home button', shown('back_gameover'), 5);
        await page.keyboard.press('Escape');
        await game.until('the start menu', (x) => x.screen === 'start_menu', 5);
        assert.equal(await spoken(page), 'Start menu');
      });
    });

// The desktop refuses a saves.ini holding a NUL byte ("not text") and leaves it alone; the
// browser's stored value must fare the same, never be cut at the NUL and written over.
test('a stored value holding a NUL byte is kept, never replaced', async (t) => {
  const {address, page, close} = await openBrowser({viewport: VIEWPORT, ratio: RATIO});
  t.after(close);
  const stored = '[saves]\nbest_score = 1000\n\u0000';
  const said = [];
  page.on('console', (message) => {
    if (message.text().includes('could not read saves.ini')) said.push(message.text());
  });
  await page.addInitScript((text) => {
    if (window.localStorage.getItem('zintra/saves.ini') === null) {
      window.localStorage.setItem('zintra/saves.ini', text);
    }
  }, stored);
  await page.goto(address);
  const game = new Game(page, RATIO);
  const menu = await game.until(
      'the settings button', (x) => x.screen === 'start_menu' && shown('settings')(x), 15);
  assert.notEqual(menu.settings.best_score, 1, 'the value was not cut at its NUL');
  await game.tap(menu, 'settings');
  let previous = null;
  const panel = await game.until('the sound toggle in view', (x) => {
    const e = entity(x, 'sound');
    const still = previous !== null && e.x === previous;
    previous = e.x;
    return still && e.x > x.view.left && e.x < x.view.left + x.view.width;
  }, 5);
  // The toggle would store the file: it must not, here.
  await game.tap(panel, 'sound');
  await game.until('sound off', (x) => x.game_state.sound_ok === 0, 5);
  await game.until('a few frames more', (x) => x.frame > panel.frame + 30, 5);
  assert.equal(await page.evaluate(() => window.localStorage.getItem('zintra/saves.ini')), stored);
  assert.equal(said.length, 1, `said why once: ${JSON.stringify(said)}`);
});
