// The browser build as a screen reader meets it: the accessibility tree of every screen (its
// buttons, names, roles and states in the order of the focus ring), axe-core on each, a run
// played through the mirrored buttons alone (found and pressed by accessible name, never by
// coordinates) whose recording replays natively, what the live region says, the leaderboard
// and rating dialogs as modal dialogs, in Chromium against a real zintra-board; then the same
// walk in Firefox ESR through its own accessibility tree.
//
// Installs nothing: tests/web/run_e2e.sh a11y provides the browsers, the npm packages (axe-core
// among them), web-dist and zintra-board.
//   ZINTRA_HEADLESS      the native replayer (default: build/dev/zintra-headless)
//   ZINTRA_BOARD_SERVER  the zintra-board to run (default: build/dev/zintra-board)
//   ZINTRA_E2E_SHOTS     where to keep the screenshots (default: the system's temporary folder)
import assert from 'node:assert/strict';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {serve} from '../../web/serve.mjs';

import {boardBuild, BoardServer, freePort} from './board_server.mjs';
import {DIST, entity, Game, openBrowser, replayNatively, shown} from './driver.mjs';
import {openFirefox} from './firefox_driver.mjs';
import {openGuard} from './loopback_guard.mjs';

const SHOTS = process.env.ZINTRA_E2E_SHOTS || tmpdir();
const HEADLESS = process.env.ZINTRA_HEADLESS ||
    join(new URL('../..', import.meta.url).pathname, 'build/dev/zintra-headless');
const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const VIEWPORT = {
  width: 400,
  height: 720
};
const RATIO = 1.5;

// Everything the live region says, with when, kept from the page's first moment.
function listenToLiveRegion() {
  window.zintraSaid = [];
  document.addEventListener('DOMContentLoaded', () => {
    const region = document.getElementById('announce');
    const note = () => {
      const text = region.textContent;
      if (text) window.zintraSaid.push({text, at: performance.now()});
    };
    note();
    new MutationObserver(note).observe(
        region, {childList: true, characterData: true, subtree: true});
  });
}

const said = (page) => page.evaluate(() => window.zintraSaid.map((s) => s.text));

async function heard(page, what, match, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const all = await said(page);
    if (all.some((text) => (match instanceof RegExp ? match.test(text) : text === match))) return;
    if (Date.now() > end)
      assert.fail(`the live region said ${what}; it said ${JSON.stringify(all)}`);
    await page.waitForTimeout(50);
  }
}

// axe-core on the page as it stands: the rules' ids and the elements they fault.
async function axeViolations(page) {
  const loaded = await page.evaluate(() => typeof window.axe === 'object');
  if (!loaded) await page.evaluate(AXE);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {resultTypes: ['violations']});
    return result.violations.map(
        (v) => ({id: v.id, nodes: v.nodes.map((n) => n.target.join(' '))}));
  });
}

const mirrored = (page) => page.locator('#mirror button');

// The mirror's buttons as Chromium's accessibility tree has them, in the page's order, with
// the states a screen reader reads out.
async function axButtons(page) {
  const session = await page.context().newCDPSession(page);
  try {
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    const value = (n, key) => (n[key] ? n[key].value : undefined);
    const property = (n, name) => {
      const p = (n.properties || []).find((q) => q.name === name);
      return p ? p.value.value : undefined;
    };
    return nodes.filter((n) => !n.ignored && value(n, 'role') === 'button')
        .map((n) => ({
               name: value(n, 'name'),
               description: value(n, 'description') || '',
               pressed: property(n, 'pressed'),
               disabled: property(n, 'disabled') === true,
             }));
  } finally {
    await session.detach();
  }
}

// The mirror's names in the order Tab takes the focus round them, from where it starts.
async function tabOrder(page, count) {
  const names = [];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press('Tab');
    names.push(await page.evaluate(() => document.activeElement.textContent));
  }
  return names;
}

const button = (page, name) => page.getByRole('button', {name, exact: true});

// Focus by name, then Enter: a screen reader in focus mode, or a keyboard.
async function pressByName(page, name) {
  const b = button(page, name);
  await b.waitFor({state: 'attached', timeout: 10000});
  await page.waitForFunction(
      (n) => Array.from(document.querySelectorAll('#mirror button'))
                 .some((e) => e.textContent === n && !e.disabled),
      name, {timeout: 10000});
  await b.focus();
  await page.keyboard.press('Enter');
}

// A screen reader's own activation in browse mode: a click with no pointer and no key.
async function activateByName(page, name) {
  const b = button(page, name);
  await page.waitForFunction(
      (n) => Array.from(document.querySelectorAll('#mirror button'))
                 .some((e) => e.textContent === n && !e.disabled),
      name, {timeout: 10000});
  await b.dispatchEvent('click');
}

// Launches into nothing until the run ends, each by the Launch button.
async function missThroughLaunch(game, launch) {
  let s = await game.state();
  while (s.screen === 'game') {
    s = await game.until(
        'the spark at rest', (x) => x.screen !== 'game' || x.game_state.move === 0, 5);
    if (s.screen !== 'game') break;
    await launch();
    s = await game.until(
        'the end of the flight', (x) => x.screen !== 'game' || x.game_state.move === 0, 10);
  }
  return game.until('the game-over screen', (x) => x.screen === 'gameover', 10);
}

// The launch so far, replayed by the native game: every checkpoint must agree.
async function replaysNatively(page, st) {
  if (!existsSync(HEADLESS)) {
    st.skip(`no native zintra-headless at ${HEADLESS}`);
    return;
  }
  const {bytes, frames} = await page.evaluate(() => ({
                                                bytes: Array.from(window.zintraRecording()),
                                                frames: JSON.parse(window.zintraState()).frame
                                              }));
  const {summary} = replayNatively(HEADLESS, bytes);
  assert.equal(summary.replay.mismatch, null);
  assert.equal(summary.replay.frames, frames);
  assert.ok(summary.replay.checkpoints >= Math.floor(frames / 60), 'every checkpoint');
}

// The drawn ring stands round the mirrored button of this name.
async function ringOver(page, name) {
  const ring = await page.locator('#focus-ring').boundingBox();
  const box = await button(page, name).boundingBox();
  assert.ok(ring !== null, 'the ring shows');
  const centre = (b) => [b.x + b.width / 2, b.y + b.height / 2];
  const [rx, ry] = centre(ring);
  const [bx, by] = centre(box);
  assert.ok(Math.abs(rx - bx) < 2 && Math.abs(ry - by) < 2, `the ring round ${name}`);
  assert.ok(ring.width > box.width && ring.height > box.height, `the ring round ${name}`);
}

// The focus is inside the element with this selector.
const focusInside = (page, selector) =>
    page.evaluate((s) => document.querySelector(s).contains(document.activeElement), selector);

test(
    'Chromium: every screen through its accessibility tree, axe-core and a mirrored run',
    async (t) => {
      const folder = mkdtempSync(join(tmpdir(), 'zintra-a11y-'));
      const server = new BoardServer(await freePort(), folder);
      const dist = boardBuild(`http://127.0.0.1:${server.port}`);
      const browser = await openBrowser({viewport: VIEWPORT, ratio: RATIO, dist, touch: false});
      t.after(async () => {
        await browser.close();
        await server.stop();
        rmSync(dist, {recursive: true, force: true});
        rmSync(folder, {recursive: true, force: true});
      });
      await server.start(new URL(browser.address).origin);
      const {page} = browser;
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.addInitScript(listenToLiveRegion);
      await page.goto(browser.address);
      const game = new Game(page, RATIO, {touch: false});
      const main = page.locator('main');

      await t.test('the start menu: its buttons over the drawn ones, in ring order', async () => {
        const menu = await game.until(
            'the menu faded in', (x) => x.screen === 'start_menu' && shown('settings')(x), 20);
        await game.until('the menu at rest', (x) => x.frame > menu.frame + 30, 5);
        const words = await said(page);
        assert.deepEqual(words.slice(0, 3), ['Loading', 'Quenby', 'Start menu']);
        assert.equal(await main.ariaSnapshot(), [
          '- main "Zintra":', '  - button "Play"', '  - button "Settings"',
          '  - button "Rate the game"', '  - button "Leaderboard"', '  - status: Start menu'
        ].join('\n'));
        assert.deepEqual(await axeViolations(page), []);
        await page.screenshot({path: join(SHOTS, 'zintra-a11y-menu.png')});
        // Each mirrored button's middle is where the game draws its entity.
        const s = await game.state();
        const area = await game.area();
        for (const b of await mirrored(page).all()) {
          const kind = await b.getAttribute('data-key');
          const box = await b.boundingBox();
          const drawn = game.cssPoint(s, entity(s, kind).x, entity(s, kind).y);
          assert.ok(Math.abs(box.x + box.width / 2 - area.left - drawn.x) < 3, kind);
          assert.ok(Math.abs(box.y + box.height / 2 - area.top - drawn.y) < 3, kind);
        }
        // A menu that stands still changes nothing in the mirror.
        const changes = await page.evaluate(
            () => new Promise((done) => {
              let count = 0;
              const watch = new MutationObserver((records) => {
                count += records.length;
              });
              watch.observe(
                  document.getElementById('mirror'),
                  {subtree: true, childList: true, attributes: true, characterData: true});
              setTimeout(() => {
                watch.disconnect();
                done(count);
              }, 1000);
            }));
        assert.equal(changes, 0);
        // Tab goes round the buttons in the tree's order, the ring with it.
        assert.deepEqual(
            await tabOrder(page, 5), ['Play', 'Settings', 'Rate the game', 'Leaderboard', 'Play']);
        assert.equal(await page.locator('#focus-ring').isVisible(), true);
        // A screen reader moving its focus moves the ring.
        await button(page, 'Leaderboard').focus();
        await ringOver(page, 'Leaderboard');
      });

      await t.test('settings open: the sound toggle tells its state', async () => {
        await pressByName(page, 'Settings');
        await heard(page, '"Settings, open"', 'Settings, open');
        await button(page, 'Back').waitFor({timeout: 5000});
        await page.waitForFunction(
            () =>
                Array.from(document.querySelectorAll('#mirror button')).every((b) => !b.disabled));
        assert.equal(await main.ariaSnapshot(), [
          '- main "Zintra":', '  - button "Sound on or off" [pressed]', '  - button "Back"',
          '  - status: Settings, open'
        ].join('\n'));
        assert.deepEqual(await axeViolations(page), []);
        await button(page, 'Sound on or off').focus();
        assert.deepEqual(await tabOrder(page, 2), ['Back', 'Sound on or off']);
        await activateByName(page, 'Sound on or off');
        await game.until('sound off', (x) => x.game_state.sound_ok === 0, 5);
        await page.waitForFunction(
            () => document.querySelector('#mirror [aria-pressed]').getAttribute('aria-pressed') ===
                'false');
        assert.deepEqual(
            (await axButtons(page)).map((b) => [b.name, b.pressed]),
            [['Sound on or off', 'false'], ['Back', undefined]]);
        await activateByName(page, 'Sound on or off');
        await game.until('sound on', (x) => x.game_state.sound_ok === 1, 5);
        await page.keyboard.press('Escape');
        await heard(page, '"Settings, closed"', 'Settings, closed');
      });

      await t.test('aiming: the field is one Launch button telling the run', async () => {
        // Between its press and the run, the play button waits, and says so.
        await page.evaluate(() => {
          const play = document.querySelector('#mirror [data-key="play"]');
          window.zintraPlayWaited = false;
          new MutationObserver(() => {
            if (play.disabled) window.zintraPlayWaited = true;
          }).observe(play, {attributes: true});
        });
        await pressByName(page, 'Play');
        await game.until('the game screen', (x) => x.screen === 'game', 5);
        assert.equal(await page.evaluate(() => window.zintraPlayWaited), true);
        await heard(page, '"Playing"', 'Playing');
        const all = await said(page);
        assert.deepEqual(
            all.slice(all.lastIndexOf('Settings, closed')), ['Settings, closed', 'Playing'],
            'nothing between the panel closing and the run');
        await button(page, 'Launch').waitFor({timeout: 5000});
        assert.equal(
            await main.ariaSnapshot(),
            ['- main "Zintra":', '  - button "Launch"', '  - status: Playing'].join('\n'));
        assert.deepEqual(
            await axButtons(page),
            [{name: 'Launch', description: '0 points', pressed: undefined, disabled: false}]);
        assert.deepEqual(await axeViolations(page), []);
        // A sighted helper's timing; each press is the Launch button's, found by its name.
        await game.startAiming(await button(page, 'Launch').elementHandle());
        const s = await game.until('three catches', (x) => x.game_state.points >= 3, 40);
        await game.stopAiming();
        await page.waitForFunction(
            () => /^\d+ points?, [a-z]+ circuit$/.test(
                document
                    .getElementById(
                        document.querySelector('#mirror button').getAttribute('aria-describedby'))
                    .textContent));
        const [launch] = await axButtons(page);
        assert.match(
            launch.description,
            /^\d+ points?, (blue|green|orange|pink|purple|red|teal|yellow) circuit$/);
        assert.ok(s.game_state.points >= 3);
      });

      let points = 0;
      await t.test('a launch into nothing ends the run, and the new best is said', async () => {
        const over = await missThroughLaunch(game, () => activateByName(page, 'Launch'));
        points = over.game_state.points;
        await heard(
            page, 'the banner and the points', `Game over. NEW HIGHSCORE! ${points} points`);
        // Each point was said, but never two within a second.
        const told = await page.evaluate(
            () => window.zintraSaid.filter((s) => /^\d+ points?$/.test(s.text)));
        assert.ok(told.length >= 1, 'points were said');
        for (let i = 1; i < told.length; ++i)
          assert.ok(told[i].at - told[i - 1].at >= 990, JSON.stringify(told));
        await game.until('the buttons faded in', shown('back_gameover'), 5);
        // The line under the score tells what became of the best, and the live region says the
        // banner, then the board's rank: both change as the board answers, so the tree is read
        // until it stands still against what the page shows.
        const banner = `Game over. NEW HIGHSCORE! ${points} points`;
        const rank = 'Leaderboard rank 1 today, 1 this week, 1 of all time';
        let tree = '';
        let expected = '';
        let said = '';
        for (const end = Date.now() + 10000; Date.now() < end;) {
          let fate = '';
          [fate, said] = await page.evaluate(() => {
            const line = document.getElementById('fate');
            return [line.hidden ? '' : line.textContent,
                    document.getElementById('announce').textContent];
          });
          expected = [
            '- main "Zintra":', '  - button "Retry"', '  - button "Home"',
            '  - button "Share on Facebook"', '  - button "Share on Twitter"',
            ...(fate ? [`  - status: ${fate}`] : []), `  - status: ${said}`
          ].join('\n');
          tree = await main.ariaSnapshot();
          if (tree === expected && [banner, rank].includes(said)) break;
        }
        assert.ok([banner, rank].includes(said), said);
        assert.equal(tree, expected);
        assert.deepEqual(await axeViolations(page), []);
        await page.screenshot({path: join(SHOTS, 'zintra-a11y-gameover.png')});
        // The focus left with the field's button and waits on retry, where the screen starts it.
        await ringOver(page, 'Retry');
        assert.deepEqual(
            await tabOrder(page, 4), ['Home', 'Share on Facebook', 'Share on Twitter', 'Retry']);
        await heard(
            page, 'the posted rank', 'Leaderboard rank 1 today, 1 this week, 1 of all time', 20);
      });

      await t.test('the board: a modal dialog with tabs, the player\'s own row said', async () => {
        await activateByName(page, 'Home');
        await heard(page, '"Start menu" again', 'Start menu');
        await game.until('the menu faded in', shown('leaderboard'), 10);
        await pressByName(page, 'Leaderboard');
        const dialog = page.getByRole('dialog', {name: 'Leaderboard'});
        await dialog.waitFor({timeout: 10000});
        await page.waitForSelector('#board:not([hidden]) .row', {timeout: 10000});
        const name = await page.locator('#board .me .name').textContent();
        await page.waitForSelector('#board .row .watch', {timeout: 10000});
        const tree = (await dialog.ariaSnapshot()).replaceAll(name, 'NAME');
        const fate = await page.evaluate(() => {
          const line = document.querySelector('#board .fate');
          return line.hidden ? '' : line.textContent;
        });
        assert.equal(tree, [
          '- dialog "Leaderboard":', '  - heading "Leaderboard" [level=2]',
          '  - button "Close": \u00d7', '  - tablist "Scores":', '    - tab "Today" [selected]',
          '    - tab "This week"', '    - tab "All time"', '  - text: You are', '  - strong: NAME',
          '  - button "New name"', ...(fate ? [`  - text: "${fate}"`] : []), '  - tabpanel "Today":',
          `    - text: Your best ${points} · rank 1`, '    - list "Rank, name and score":',
          '      - listitem:', `        - text: "You: Rank 1 , NAME , score ${points}"`,
          `        - button "Watch NAME\u2019s run of ${points}": Watch`,
          '  - button "Delete my scores"', '  - status'
        ].join('\n'));
        assert.deepEqual(await axeViolations(page), []);
        await page.screenshot({path: join(SHOTS, 'zintra-a11y-board.png')});
        assert.equal(await page.evaluate(() => document.activeElement.textContent), '\u00d7');
        for (const key
                 of ['Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab',
                     'Shift+Tab']) {
          await page.keyboard.press(key);
          assert.ok(await focusInside(page, '#board .panel'), `${key} stays in the dialog`);
        }
        // The arrows, Home and End move between the tabs and select them.
        await page.getByRole('tab', {name: 'Today'}).focus();
        const selected = () => page.evaluate(() => {
          const tab = document.activeElement;
          const panel = document.getElementById(tab.getAttribute('aria-controls'));
          return [tab.textContent, tab.getAttribute('aria-selected'), panel.hidden];
        });
        for (const [key, tab] of [
                 ['ArrowRight', 'This week'], ['End', 'All time'], ['Home', 'Today'],
                 ['ArrowLeft', 'All time'], ['ArrowRight', 'Today']]) {
          await page.keyboard.press(key);
          assert.deepEqual(await selected(), [tab, 'true', false], key);
        }
        await page.keyboard.press('Escape');
        await dialog.waitFor({state: 'hidden', timeout: 5000});
        assert.equal(
            await page.evaluate(() => document.activeElement.textContent), 'Leaderboard',
            'the focus is back on the button that opened it');
      });

      await t.test('the rating prompt: a modal dialog, then back to its button', async () => {
        await page.evaluate(() => {
          window.open = () => null;
        });
        await pressByName(page, 'Rate the game');
        const prompt = page.getByRole('dialog', {name: 'Having fun? Leave a rating on the store!'});
        await prompt.waitFor({timeout: 5000});
        assert.equal(await prompt.ariaSnapshot(), [
          '- dialog "Having fun? Leave a rating on the store!":',
          '  - paragraph: Having fun? Leave a rating on the store!', '  - button "Not Now"',
          '  - button "Sure"'
        ].join('\n'));
        assert.deepEqual(await axeViolations(page), []);
        for (const key of ['Tab', 'Tab', 'Tab']) {
          await page.keyboard.press(key);
          assert.ok(await focusInside(page, '#rating'), `${key} stays in the prompt`);
        }
        await page.keyboard.press('Escape');
        await prompt.waitFor({state: 'hidden', timeout: 5000});
        assert.equal(
            await page.evaluate(() => document.activeElement.textContent), 'Rate the game');
      });

      await t.test('the launch replays natively with every checkpoint equal', async (st) => {
        await replaysNatively(page, st);
        assert.deepEqual(errors, []);
      });

      await t.test('the page\'s own motion stops for reduced motion', async () => {
        const spin = () => page.evaluate(
            () => getComputedStyle(document.querySelector('#board .spinner')).animationName);
        await page.emulateMedia({reducedMotion: 'reduce'});
        assert.equal(await spin(), 'none');
        await page.emulateMedia({reducedMotion: 'no-preference'});
        assert.equal(await spin(), 'spin');
      });
    });

test('Firefox ESR: the same walk through its accessibility tree', async (t) => {
  const guard = await openGuard();
  const {server, address} = await serve(DIST, 0);
  const browser = await openFirefox({guard, viewport: VIEWPORT});
  t.after(async () => {
    await browser.close();
    server.close();
    await guard.close();
  });
  const {page} = browser;
  const raw = page.raw;
  await page.goto(address);
  const game = new Game(page, await page.evaluate(() => window.devicePixelRatio));
  // Found in Firefox's own accessibility tree by role and name.
  const find = (name) =>
      raw.waitForSelector(`::-p-aria([name="${name}"][role="button"])`, {timeout: 10000});
  const ready = (name) => raw.waitForFunction(
      (n) => Array.from(document.querySelectorAll('#mirror button'))
                 .some((e) => e.textContent === n && !e.disabled),
      {timeout: 10000}, name);
  const pressByName = async (name) => {
    await ready(name);
    const b = await find(name);
    await b.focus();
    await raw.keyboard.press('Enter');
  };
  const activateByName = async (name) => {
    await ready(name);
    const b = await find(name);
    await b.evaluate((e) => e.click());
  };

  await t.test('the menu, the settings panel and its toggle', async () => {
    await game.until(
        'the menu faded in', (x) => x.screen === 'start_menu' && shown('settings')(x), 30);
    for (const name of ['Play', 'Settings', 'Rate the game', 'Leaderboard'])
      await find(name);
    await pressByName('Settings');
    const sound = await find('Sound on or off');
    assert.equal(await sound.evaluate((e) => e.getAttribute('aria-pressed')), 'true');
    await activateByName('Back');
    await game.until(
        'the panel closed',
        (x) => shown('play')(x) && x.entities.find((e) => e.kind === 'play').x === 360, 5);
  });

  await t.test('a run by the Launch button to game over, and home', async () => {
    await pressByName('Play');
    await game.until('the game screen', (x) => x.screen === 'game', 5);
    await find('Launch');
    const over = await missThroughLaunch(game, () => activateByName('Launch'));
    for (const name of ['Retry', 'Home', 'Share on Facebook', 'Share on Twitter'])
      await find(name);
    assert.match(
        await page.evaluate(() => document.getElementById('announce').textContent),
        new RegExp(`^Game over\\. .+ ${over.game_state.points} points?$`));
    await activateByName('Home');
    await game.until('the start menu', (x) => x.screen === 'start_menu', 5);
    await find('Play');
  });

  await t.test('the launch replays natively with every checkpoint equal', async (st) => {
    await replaysNatively(page, st);
    assert.deepEqual(browser.errors, []);
  });
});
