// Every best the page offers a real zintra-board is told, in headless Chromium: the rank under
// the game-over score; a run begun in a short outage still counts; one that cannot count says
// why, and the saved best and the board's differ only with that said (through a reload); a
// sign-in held back at a shared address says so, tries again and then posts its best; offline
// and the board away are worded apart, each with a "Try again" that works once it is back. Then
// the board open in four shapes, looked at as screenshots.
//
// Installs nothing: tests/web/run_e2e.sh fates provides Chromium, playwright-core, the module in
// build/web/web-module and zintra-board.
//   ZINTRA_BOARD_SERVER  the zintra-board to run (default: build/dev/zintra-board)
//   ZINTRA_E2E_SHOTS     where the screenshots go (default: the system's temporary folder)
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {beginRun, finishRun, playRun, toStartMenu, waitFor} from './board_play.mjs';
import {boardBuild, BoardServer, freePort} from './board_server.mjs';
import {Game, openBrowser, shown} from './driver.mjs';

const PHONE = {
  width: 390,
  height: 844
};
const SHAPES = [[390, 844], [844, 390], [360, 740], [1280, 800]];
const POSTED = /^Posted \u00b7 \d+(st|nd|rd|th) today$/;
const WAITING = 'Waiting for the leaderboard\u2026';
const DOWN = 'Can\'t reach the leaderboard right now.';

// The line under the game-over score, once it shows text that matches; with where it stands
// and where the retry button does (CSS pixels).
async function fateLine(page, pattern) {
  await page.waitForFunction(
      ([source, flags]) => {
        const line = document.getElementById('fate');
        return !line.hidden && new RegExp(source, flags).test(line.textContent);
      },
      [pattern.source, pattern.flags], {timeout: 20000});
  return page.evaluate(() => {
    const line = document.getElementById('fate');
    const r = line.getBoundingClientRect();
    const canvas = document.getElementById('game');
    const c = canvas.getBoundingClientRect();
    const retry = window.zintraFocus().buttons.find((x) => x.key === 'retry');
    return {
      text: line.textContent,
      top: r.top,
      bottom: r.bottom,
      retryTop: c.top + retry.top * c.height / canvas.height,
      font: getComputedStyle(line).fontFamily,
    };
  });
}

async function openBoard(game) {
  const s = await game.until('the leaderboard button', shown('leaderboard'), 15);
  await game.tap(s, 'leaderboard');
  await game.page.waitForSelector('#board:not([hidden])', {timeout: 5000});
}

// The board's message and its "Try again", once it shows them.
async function boardMessage(page) {
  await page.waitForSelector('#board .retry:not([hidden])', {timeout: 15000});
  return page.evaluate(() => document.querySelector('#board .message').textContent);
}

// A sign-in from the test itself, paying the board's proof of work as the page does.
async function signInHere(port) {
  const board = `http://127.0.0.1:${port}/v1/players`;
  const {challenge, bits} = await (await fetch(board + '/challenge')).json();
  let nonce = 0;
  const holds = (n) => {
    const head = createHash('sha256').update(`${challenge}:${n}`).digest().readUInt32BE(0);
    return bits === 0 || head >>> (32 - bits) === 0;
  };
  while (!holds(nonce)) ++nonce;
  return fetch(board, {method: 'POST', body: JSON.stringify({challenge, nonce: String(nonce)})});
}

async function closeBoard(page) {
  await page.keyboard.press('Escape');
  await page.waitForSelector('#board', {state: 'hidden'});
}

test('every best told, through outages, a held-back sign-in and a reload', async (t) => {
  const folder = mkdtempSync(join(tmpdir(), 'zintra-board-fates-'));
  const server = new BoardServer(await freePort(), folder);
  const dist = boardBuild(`http://127.0.0.1:${server.port}`);
  const browsers = [];
  t.after(async () => {
    for (const browser of browsers)
      await browser.close();
    await server.stop();
    rmSync(dist, {recursive: true, force: true});
    rmSync(folder, {recursive: true, force: true});
  });
  const errors = [];
  // Every profile opens the first one's page: the board lets that origin in.
  let address = null;
  // A profile of its own, whose first run is its best; signed in when `signed`.
  const freshPlayer = async (signed = true) => {
    const browser = await openBrowser({viewport: PHONE, ratio: 1, dist});
    browsers.push(browser);
    browser.page.on('pageerror', (error) => errors.push(error.message));
    if (address === null) {
      address = browser.address;
      await server.start(new URL(address).origin, ['--rate-sign-in', '1000']);
    }
    await browser.page.goto(address);
    const game = new Game(browser.page, 1);
    await game.until('the start menu', (x) => x.screen === 'start_menu', 20);
    if (signed) await waitFor(browser.page, 'a player', (b) => b.player !== null, 10);
    return {browser, game, page: browser.page};
  };
  const shots = process.env.ZINTRA_E2E_SHOTS || tmpdir();

  let first = null;
  await t.test('game over shows the posted rank, under the score, in the game\'s font', async () => {
    first = await freshPlayer();
    // The page's server lets it connect to its own files and this board only.
    const policy = (await fetch(address)).headers.get('content-security-policy');
    assert.match(policy, new RegExp(`; connect-src 'self' http://127\\.0\\.0\\.1:${server.port}$`));
    const over = await playRun(first.game, 2);
    assert.ok(over.game_state.points > 0, 'a best to post');
    const line = await fateLine(first.page, /^Posted \u00b7 1st today$/);
    assert.match(line.font, /zintra-face/);
    assert.ok(line.bottom < line.retryTop, `the line ${line.top}..${line.bottom} above the retry`);
    await first.page.screenshot({path: join(shots, 'gameover-posted-390x844.png')});
  });

  await t.test('a run begun in a short outage is accepted', async () => {
    const {game, page} = await freshPlayer();
    // The board's answer to the run's start is lost: the page asks again and names the run.
    let lost = 0;
    await page.route('**/v1/runs', (route) => (++lost === 1 ? route.abort('connectionrefused') :
                                                               route.continue()));
    await beginRun(game);
    const named = await waitFor(page, 'the run named late', (b) => b.runId !== null, 5);
    assert.ok(lost >= 2, 'a start lost, a later one answered');
    const over = await finishRun(game, 2);
    await fateLine(page, POSTED);
    const accepted = await waitFor(page, 'the verdict', (b) => b.verdict !== null, 10);
    assert.equal(accepted.verdict.verdict, 'accepted', JSON.stringify(accepted.verdict));
    assert.equal(accepted.verdict.run_id, named.runId);
    assert.equal(accepted.verdict.points, over.game_state.points);
  });

  await t.test('a best that cannot count says why, and still says it after a reload', async () => {
    const {game, page} = await freshPlayer();
    await server.stop();
    const points = (await playRun(game, 3)).game_state.points;
    assert.ok(points > 0, 'a best to keep');
    await fateLine(page, new RegExp('^' + WAITING + '$'));
    await server.start();
    await page.reload();
    await game.until('the start menu', (x) => x.screen === 'start_menu', 20);
    const answered = await waitFor(page, 'the verdict', (b) => b.verdict && b.kept.length === 0, 20);
    assert.equal(answered.verdict.reason, 'untimed');
    // After another reload the page still says what became of it, beside a board without it.
    await page.reload();
    await game.until('the start menu', (x) => x.screen === 'start_menu', 20);
    await openBoard(game);
    await page.waitForSelector('#board .summary:not(:empty)', {timeout: 10000});
    const view = await page.evaluate(() => ({
                                       summary: document.querySelector('#board .summary').textContent,
                                       fate: document.querySelector('#board .fate').textContent,
                                     }));
    assert.equal(view.summary, 'No score today yet.');
    assert.equal(
        view.fate,
        `Your ${points}: Played offline: it stays your best here, but the leaderboard can't check it`);
    const saves = await page.evaluate(() => localStorage.getItem('zintra/saves.ini'));
    assert.match(saves, new RegExp(`best_score\\s*=\\s*${points}\\b`), 'still the best here');
    await closeBoard(page);
  });

  await t.test('the board away and offline are worded apart, each with a working "Try again"',
               async () => {
                 const {browser, game, page} = first;
                 await toStartMenu(game);
                 await server.stop();
                 await openBoard(game);
                 assert.equal(await boardMessage(page), DOWN);
                 await server.start();
                 await page.click('#board .retry');
                 await page.waitForSelector('#board .row.mine', {timeout: 10000});
                 await closeBoard(page);

                 await browser.context.setOffline(true);
                 await openBoard(game);
                 assert.match(await boardMessage(page), /^You're offline\./);
                 await browser.context.setOffline(false);
                 await page.click('#board .retry');
                 await page.waitForSelector('#board .row.mine', {timeout: 10000});
                 await closeBoard(page);
               });

  await t.test('a sign-in held back at a shared address says so, tries again, then posts',
               async () => {
                 // One sign-in an hour for the address, spent at once: the next is refused.
                 await server.stop();
                 await server.start(undefined, ['--rate-sign-in', '1', '--sign-in-burst', '0']);
                 const spent = await signInHere(server.port);
                 assert.equal(spent.status, 201);
                 const {game, page} = await freshPlayer(false);
                 const refused = [];
                 page.on('response', (answer) => {
                   if (answer.url().endsWith('/v1/players') && answer.status() === 429)
                     refused.push(answer.status());
                 });
                 await openBoard(game);
                 assert.equal(await boardMessage(page), DOWN);
                 await page.click('#board .retry');
                 await page.waitForFunction(
                     () => !document.querySelector('#board .retry').hidden, null, {timeout: 10000});
                 assert.ok(refused.length >= 1, 'the board held the sign-in back');
                 await closeBoard(page);
                 // The address may sign in again: the run's start signs in and times it.
                 await server.stop();
                 await server.start(undefined, ['--rate-sign-in', '1000']);
                 await beginRun(game);
                 const signed =
                     await waitFor(page, 'signed in and the run named', (b) => b.runId !== null, 10);
                 assert.ok(signed.signedIn);
                 const over = await finishRun(game, 2);
                 await fateLine(page, POSTED);
                 const posted =
                     await waitFor(page, 'the kept best posted', (b) => b.verdict !== null, 20);
                 assert.equal(posted.verdict.verdict, 'accepted', JSON.stringify(posted.verdict));
                 assert.equal(posted.verdict.points, over.game_state.points);
               });

  await t.test('the board open in every shape: the game\'s font, whole names, the hint free',
               async () => {
                 const {game, page} = first;
                 await openBoard(game);
                 await page.waitForSelector('#board .row.mine', {timeout: 10000});
                 for (const [width, height] of SHAPES) {
                   await page.setViewportSize({width, height});
                   await page.waitForTimeout(200);  // one layout and paint at the new size
                   const look = await page.evaluate(() => {
                     const cut = Array.from(document.querySelectorAll(
                                                '#board .who, #board .name, #board .tab'))
                                     .filter((e) => e.scrollWidth > e.clientWidth + 1 ||
                                                 e.scrollHeight > e.clientHeight + 1)
                                     .map((e) => e.textContent);
                     const tabs = Array.from(document.querySelectorAll('#board .tab'),
                                             (e) => e.getBoundingClientRect().height);
                     const turn = document.getElementById('turn');
                     const hint = getComputedStyle(turn).display === 'none' ?
                         null :
                         turn.getBoundingClientRect();
                     const panel = document.querySelector('#board .panel').getBoundingClientRect();
                     return {
                       cut,
                       oneLineTabs: Math.max(...tabs) - Math.min(...tabs) < 1,
                       font: getComputedStyle(document.getElementById('board')).fontFamily,
                       covered: hint !== null && hint.left < panel.right && panel.left < hint.right,
                       hint: hint !== null,
                     };
                   });
                   const shape = `${width}x${height}`;
                   await page.screenshot({path: join(shots, `board-open-${shape}.png`)});
                   assert.deepEqual(look.cut, [], `${shape}: nothing cut`);
                   assert.ok(look.oneLineTabs, `${shape}: the tabs on one line`);
                   assert.match(look.font, /zintra-face/, shape);
                   assert.equal(look.covered, false, `${shape}: the turn hint is not covered`);
                   if (width > height && height < 500)
                     assert.ok(look.hint, `${shape}: the hint shows`);
                 }
                 t.diagnostic(`screenshots in ${shots}`);
               });

  assert.deepEqual(errors, []);
});
