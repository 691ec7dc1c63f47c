// The browser build in the three engines a player meets: Chromium, Firefox ESR and WebKitGTK
// (Safari's engine). In each: boot to the start menu, a run to the game-over screen, both shares,
// sound off, and the best score and the sound setting after a reload, with no console error and
// nothing reaching past 127.0.0.1. The full Chromium test (touch, window shapes, budgets) is
// e2e.mjs.
//
// Installs nothing: tests/web/run_e2e.sh provides the browsers, the npm packages and web-dist.
//   ZINTRA_WEB_DIST   the build to serve (default: web-dist at the repository's root)
//   ZINTRA_ENGINES    which engines, e.g. "firefox,webkit" (default: all three)
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {chromium} from 'playwright-core';

import {serve} from '../../web/serve.mjs';

import {boardBuild, BoardServer, freePort} from './board_server.mjs';
import {built, chromiumArgs, chromiumPath, DIST, Game, shown} from './driver.mjs';
import {firefoxVersion, openFirefox} from './firefox_driver.mjs';
import {openGuard, PROBE_ADDRESS} from './loopback_guard.mjs';
import {openWebKit, webkitVersion} from './webkit_driver.mjs';

const VIEWPORT = {
  width: 450,
  height: 760
};

// First in the page, before any of its own scripts: every console error and uncaught error,
// for the engines whose driver cannot report them (WebDriver has no console). A file of its
// own, as the page's policy runs no inline script.
const PROBE = `window.zintraErrors = [];
(function () {
  var note = function (text) { window.zintraErrors.push(String(text)); };
  var error = console.error;
  console.error = function () {
    note(Array.prototype.join.call(arguments, ' '));
    return error.apply(console, arguments);
  };
  window.addEventListener('error', function (event) {
    var target = event.target || {};
    note(event.message || 'cannot load ' + (target.src || target.href || target.tagName));
  }, true);
  window.addEventListener('unhandledrejection', function (event) {
    note('unhandled rejection: ' + event.reason);
  });
})();
`;

// A copy of the build whose page carries the probe.
function probedCopy(from = DIST) {
  const dist = mkdtempSync(join(tmpdir(), 'zintra-engines-'));
  cpSync(from, dist, {recursive: true});
  const page = join(dist, 'index.html');
  const html = readFileSync(page, 'utf8');
  assert.match(html, /<head>/);
  writeFileSync(join(dist, 'zintra-probe.js'), PROBE);
  writeFileSync(page, html.replace('<head>', '<head>\n<script src="zintra-probe.js"></script>'));
  return dist;
}

// The deployment file's settings the shares use.
function deployment(dist) {
  const settings = {};
  for (const line of readFileSync(built(dist, 'deployment.ini'), 'utf8').split('\n')) {
    const match = /^\s*([a-z_]+)\s*=\s*(\S+)\s*$/.exec(line);
    if (match) settings[match[1]] = match[2];
  }
  return settings;
}

async function openChromium({guard, viewport}) {
  const profile = mkdtempSync(join(tmpdir(), 'zintra-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumArgs(`${guard.host}:${guard.port}`),
    viewport,
    hasTouch: true,
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  page.beforeScripts = (fn) => page.addInitScript(fn);
  const close = async () => {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {page, errors, version: 'Chromium ' + context.browser().version(), close};
}

// quiet: the engine asks for nothing by itself (Chromium asks for the time, updates and
// accounts whatever its flags say, and the guard holds those). audio: its WebAudio runs here
// (headless Firefox finds no sound device, and its context never leaves "suspended").
const ALL_ENGINES = [
  {name: 'Chromium', open: openChromium, quiet: false, audio: true},
  {name: 'Firefox ESR', open: openFirefox, version: firefoxVersion, quiet: true, audio: false},
  {name: 'WebKitGTK', open: openWebKit, version: webkitVersion, quiet: true, audio: true},
];
// ZINTRA_ENGINES=firefox,webkit runs only those (names as above, any case, a word suffices).
const ENGINES = ALL_ENGINES.filter(
    (engine) => !process.env.ZINTRA_ENGINES ||
        process.env.ZINTRA_ENGINES.split(',').some(
            (word) => engine.name.toLowerCase().includes(word.trim().toLowerCase())));

let dist = null;
let server = null;
let address = null;
let settings = null;
let soundCount = 0;

before(async () => {
  dist = probedCopy();
  settings = deployment(dist);
  soundCount = readFileSync(built(dist, 'manifest.txt'), 'utf8')
                   .split('\n')
                   .filter((line) => line.startsWith('sound '))
                   .length;
  ({server, address} = await serve(dist, 0));
});

after(() => {
  if (server) server.close();
  if (dist) rmSync(dist, {recursive: true, force: true});
});

// Every error the page has seen: the driver's own reports and the probe's.
async function errorsOf(browser) {
  const probed = await browser.page.evaluate(() => window.zintraErrors || []);
  return [...(browser.errors || []), ...probed];
}

async function eventually(what, read, expected, seconds) {
  const end = Date.now() + seconds * 1000;
  let value = await read();
  while (value !== expected && Date.now() < end) {
    await new Promise((done) => setTimeout(done, 50));
    value = await read();
  }
  assert.equal(value, expected, what);
}

// Taps until a launch misses; an aimed-at circuit caught by luck only means another tap.
async function missUntilGameOver(game, page) {
  let s = await game.state();
  while (s.screen === 'game') {
    await game.until('the spark at rest', (x) => x.screen !== 'game' || x.game_state.move === 0, 5);
    const at = await page.evaluate(() => [window.innerWidth / 2, window.innerHeight / 2]);
    await page.touchscreen.tap(at[0], at[1]);
    await game.until('the launch', (x) => x.screen !== 'game' || x.game_state.move === 1, 5);
    s = await game.until(
        'the end of the flight', (x) => x.screen !== 'game' || x.game_state.move === 0, 10);
  }
  return game.until('the game-over screen', (x) => x.screen === 'gameover', 10);
}

// Taps a share button and waits for the share it makes; gives the calls of that share, in order.
async function share(game, kind) {
  const s = await game.state();
  game.calls = [];
  await game.tap(s, kind);
  await game.until('the share', () => game.calls.some((c) => c.call === 'web_share'), 5);
  await game.until('its event', () => game.calls.some((c) => c.call === 'analytics_event'), 2);
  return game.calls.filter((c) => c.call === 'web_share' || c.call === 'analytics_event');
}

// The shares name the page's own address: the deployment names no other.
function tweetText(best) {
  return `My Highscore on Zintra Is ${best}! Play It Free At ${address}`;
}

function facebookText(best) {
  return `My Highscore on Zintra is ${best}! Think You Can Do Better? Play It Free at ${address}`;
}

for (const engine of ENGINES) {
  test(
      `${engine.name}: a run, the shares and the saves, with nothing past 127.0.0.1`, async (t) => {
        const guard = await openGuard();
        const browser = await engine.open({guard, viewport: VIEWPORT});
        t.after(async () => {
          await browser.close();
          await guard.close();
        });
        t.diagnostic(engine.version ? engine.version() : browser.version);
        const {page} = browser;
        await page.goto(address);
        const game = new Game(page, await page.evaluate(() => window.devicePixelRatio));
        let best = 0;

        await t.test('boots to the start menu and a tap on play starts a run', async () => {
          const menu = await game.until('the play button faded in', shown('play'), 30);
          game.takeCalls();
          await game.tap(menu, 'play');
          await game.until('the game screen', (x) => x.screen === 'game', 5);
          const sounds = game.takeCalls('sound_play').filter((c) => c.args[0] === 'forward');
          assert.equal(sounds.length, 1, 'one tap is one start sound');
          // Every sound decoded in this engine's own WebAudio.
          const decoded =
              await page.evaluate(() => Module.page.sounds.voices.filter(Boolean).length);
          assert.equal(decoded, soundCount);
          if (engine.audio) {
            // The context resumes on the tap, a moment after it.
            const state = () => page.evaluate(() => Module.page.sounds.context.state);
            await eventually('the sound running', state, 'running', 5);
          }
        });

        await t.test(
            'a catch, then a launch into nothing ends the run with a stored best', async () => {
              await game.startAiming();
              await game.until('a catch', (x) => x.game_state.points >= 1, 30);
              await game.stopAiming();
              const s = await missUntilGameOver(game, page);
              best = s.game_state.points;
              assert.ok(best >= 1);
              await game.until('the stored best', (x) => x.settings.best_score === best, 5);
            });

        if (engine.open === openWebKit) {
          // WebKit opens a tab only inside the tap itself, and the game shares a frame after it:
          // the page opens the share at once where it may, else its card does on a tap of its own.
          await t.test('a share opens a new page, or the card that opens one', async () => {
            await page.evaluate(() => {
              Object.defineProperty(
                  navigator, 'share', {configurable: true, writable: true, value: undefined});
            });
            await game.until('the share buttons', (x) => shown('fb')(x) && shown('twitter')(x), 5);
            const before = (await page.windows()).length;
            const held = guard.requests.length;
            const opened = async () => (await page.windows()).length > before;
            const cardShown = () =>
                page.evaluate(() => !document.getElementById('share-card').hidden);
            await game.tap(await game.state(), 'fb');
            let card = false;
            for (let i = 0; i < 60 && !card && !(await opened()); ++i) {
              card = await cardShown();
              await page.waitForTimeout(50);
            }
            if (card) {
              const link = await page.evaluate(() => {
                const r = document.querySelector('#share-card .site').getBoundingClientRect();
                return {x: r.left + r.width / 2, y: r.top + r.height / 2, name: r.width};
              });
              await page.touchscreen.tap(link.x, link.y);
              await eventually('the card closed', cardShown, false, 5);
            }
            await eventually('a new page', opened, true, 5);
            // The share page the new tab asks for is held at the guard: its tries are the test's
            // own doing, not the engine's.
            await page.waitForTimeout(1500);
            guard.requests.length = held;
            t.diagnostic(card ? 'the card opened the share' : 'the share opened at once');
          });
        }

        await t.test('the shares open the sites\' share pages in a new tab', async () => {
          // Desktop engines have no share sheet; the page is told so whatever this one has, and
          // that the tap still allows a new tab.
          await page.evaluate(() => {
            window.zintraOpened = [];
            window.open = (...args) => {
              window.zintraOpened.push(args);
              return {opener: window};
            };
            Object.defineProperty(
                navigator, 'share', {configurable: true, writable: true, value: undefined});
            Object.defineProperty(
                navigator, 'userActivation', {configurable: true, value: undefined});
          });
          await game.until('the share buttons', (x) => shown('fb')(x) && shown('twitter')(x), 5);

          const facebook = await share(game, 'fb');
          assert.deepEqual(facebook.map((c) => c.call), ['analytics_event', 'web_share']);
          assert.deepEqual(facebook[0].args, ['Facebook', '1']);
          const [text, link, sharer] = facebook[1].args;
          assert.equal(text, facebookText(best));
          assert.equal(link, address);
          const page1 = new URL(sharer);
          assert.equal(page1.origin + page1.pathname, settings.facebook_share_address);
          assert.equal(page1.searchParams.get('u'), address);

          const twitter = await share(game, 'twitter');
          assert.deepEqual(twitter.map((c) => c.call), ['web_share', 'analytics_event']);
          assert.deepEqual(twitter[1].args, ['Twitter', '1']);
          const tweet = new URL(twitter[0].args[2]);
          assert.equal(tweet.origin + tweet.pathname, settings.tweet_intent_address);
          assert.equal(tweet.searchParams.get('text'), tweetText(best));

          const opened = await page.evaluate(() => window.zintraOpened);
          assert.deepEqual(opened, [[sharer, '_blank'], [tweet.href, '_blank']]);
        });

        await t.test(
            'with a share sheet the shares use it, and a cancelled one is no error', async () => {
              await page.evaluate(() => {
                window.zintraShared = [];
                let answers = 0;
                navigator.share = (data) => {
                  window.zintraShared.push(data);
                  // The first is cancelled by the player, the second goes through.
                  return ++answers === 1 ?
                      Promise.reject(new DOMException('cancelled', 'AbortError')) :
                      Promise.resolve();
                };
              });
              await share(game, 'fb');
              await share(game, 'twitter');
              await game.until('both sheets answered', () => true, 1);
              const shared = await page.evaluate(() => window.zintraShared);
              assert.deepEqual(shared, [
                {text: facebookText(best), url: address},
                {text: tweetText(best)},
              ]);
              assert.equal(
                  (await page.evaluate(() => window.zintraOpened)).length, 2, 'no tab besides');
              assert.deepEqual(await errorsOf(browser), []);
            });

        await t.test('sound turned off on the start menu', async () => {
          let s = await game.openSoundToggle();
          await game.tap(s, 'sound');
          s = await game.until('sound off, stored', (x) => x.settings.sound === 0, 5);
          assert.equal(s.game_state.sound_ok, 0);
        });

        await t.test('the best score and the sound setting survive a reload', async () => {
          await page.reload();
          const s = await game.until(
              'the start menu after the reload',
              (x) => x.screen === 'start_menu' && shown('play')(x), 30);
          assert.equal(s.settings.best_score, best);
          assert.equal(s.settings.sound, 0);
          assert.equal(s.game_state.sound_ok, 0);
          assert.deepEqual(await errorsOf(browser), []);
        });

        await t.test('nothing went past 127.0.0.1', async () => {
          const own = [...guard.requests];
          // The page's probe shows that the engine's traffic does go to the guard. The page's
          // policy lets it fetch nothing from another origin, so the probe is a navigation.
          await page.evaluate((probe) => {
            setTimeout(() => {
              window.location.href = probe;
            }, 0);
          }, PROBE_ADDRESS);
          await eventually(
              'the probe at the guard',
              async () => guard.requests.slice(own.length).some((r) => r.includes('zintra.invalid')),
              true, 10);
          if (engine.quiet) {
            assert.deepEqual(own, [], 'what the engine tried to reach by itself');
          } else {
            const hosts =
                new Set(own.map((r) => r.split(' ')[1].replace(/^http:\/\/|[/:].*$/g, '')));
            t.diagnostic(`held at the guard: ${[...hosts].join(', ') || 'nothing'}`);
          }
        });
      });
}

test('a browser without what the page needs says so, and reads no file', async (t) => {
  for (const engine of ENGINES.filter((e) => e.open !== openWebKit)) {
    await t.test(engine.name, async () => {
      const guard = await openGuard();
      const browser = await engine.open({guard, viewport: VIEWPORT});
      try {
        // Safari before 15 has no createImageBitmap.
        await browser.page.beforeScripts(() => {
          delete window.createImageBitmap;
        });
        await browser.page.goto(address);
        const problem = await browser.page.evaluate(() => window.zintraProblem);
        assert.match(problem, /^Zintra needs a newer browser: Safari 15, Chrome \d+, Firefox \d+/);
        assert.equal(await browser.page.evaluate(() => window.zintraState), undefined);
        await browser.page.waitForTimeout(500);
        assert.equal(await browser.page.evaluate(() => window.zintraProblem), problem);
        const shown = await browser.page.evaluate(() => document.getElementById('problem').hidden);
        assert.equal(shown, false);
      } finally {
        await browser.close();
        await guard.close();
      }
    });
  }
});

// With a board server named: the splash signs in, a new best is accepted, and the board shows
// the player's own row.
for (const engine of ENGINES) {
  test(`${engine.name}: signs in, posts its best and shows the board`, async (t) => {
    const folder = mkdtempSync(join(tmpdir(), 'zintra-engines-board-'));
    const board = new BoardServer(await freePort(), folder);
    const laidOut = boardBuild(`http://127.0.0.1:${board.port}`);
    const boardDist = probedCopy(laidOut);
    rmSync(laidOut, {recursive: true, force: true});
    const pages = await serve(boardDist, 0);
    await board.start(new URL(pages.address).origin);
    const guard = await openGuard();
    const browser = await engine.open({guard, viewport: VIEWPORT});
    t.after(async () => {
      await browser.close();
      await guard.close();
      await board.stop();
      pages.server.close();
      rmSync(boardDist, {recursive: true, force: true});
      rmSync(folder, {recursive: true, force: true});
    });
    const {page} = browser;
    await page.goto(pages.address);
    const game = new Game(page, await page.evaluate(() => window.devicePixelRatio));
    const menu = await game.until('the play button faded in', shown('play'), 30);
    const name = () => page.evaluate(() => {
      const player = Module.page.board.player;
      return player ? player.name : null;
    });
    await eventually('signed in at the splash', async () => (await name()) !== null, true, 10);
    const player = await name();

    await game.tap(menu, 'play');
    await game.until('the game screen', (x) => x.screen === 'game', 5);
    await game.startAiming();
    await new Promise((done) => setTimeout(done, 3000));
    await game.stopAiming();
    const over = await missUntilGameOver(game, page);
    assert.ok(over.game_state.points > 0, 'a best to post');
    const verdict = () => page.evaluate(() => {
      const answer = Module.page.board.lastVerdict;
      return answer ? answer.verdict + ' ' + answer.points : null;
    });
    await eventually('the best accepted', verdict, `accepted ${over.game_state.points}`, 20);

    const home = await game.until('the home button', shown('back_gameover'), 10);
    await game.tap(home, 'back_gameover');
    const leaderboard = await game.until('the leaderboard button', shown('leaderboard'), 15);
    await game.tap(leaderboard, 'leaderboard');
    const mine = () => page.evaluate(() => {
      const row = document.querySelector('#board:not([hidden]) .row.mine');
      // What the row shows; a screen reader also hears the words between.
      return row ?
          ['.rank', '.who', '.score'].map((c) => row.querySelector(c).textContent).join('') :
          null;
    });
    await eventually('the own row on the board', mine, `1${player}${over.game_state.points}`, 10);
    assert.deepEqual(await errorsOf(browser), []);
  });
}
