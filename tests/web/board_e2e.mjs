// The browser build with a leaderboard, in headless Chromium against a real zintra-board on
// loopback: sign-in at the splash, runs posted and ranked in every scope, a second player above
// the first, the analytics events counted, a forged recording refused, and runs kept through a
// server that went away.
//
// Installs nothing: tests/web/run_e2e.sh board provides Chromium, playwright-core, the module in
// build/web/web-module and zintra-board.
//   ZINTRA_BOARD_SERVER  the zintra-board to run (default: build/dev/zintra-board)
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {beginRun, finishPast, finishRun, waitFor as waitForBoard} from './board_play.mjs';
import {boardBuild, BoardServer, freePort} from './board_server.mjs';
import {Game, openBrowser, shown} from './driver.mjs';

const VIEWPORT = {
  width: 390,
  height: 844
};
const SCOPES = ['day', 'week', 'all'];
const TAB = {
  day: 'Today',
  week: 'This week',
  all: 'All time'
};

// The sign-in's proof of work and the server's replays are CPU work: on a loaded machine they
// take several times as long, so each wait for them allows that, well inside the test's limit.
const BUSY_MACHINE = 3;

function waitFor(page, what, condition, seconds) {
  return waitForBoard(page, what, condition, seconds * BUSY_MACHINE);
}

// From the start menu or the game-over screen: one run, aimed well for about `seconds`, then
// launched into nothing; returns the game-over state.
async function playRun(game, seconds) {
  await beginRun(game);
  return finishRun(game, seconds);
}

// One run that aims until it beats `best`, for up to `seconds` of aiming.
async function playPast(game, best, seconds) {
  await beginRun(game);
  return finishPast(game, best, seconds);
}

async function toStartMenu(game) {
  const s = await game.until('the home button', shown('back_gameover'), 10);
  await game.tap(s, 'back_gameover');
}

// Opens the board from the start menu and reads each tab: the summary line and the rows.
async function readBoardView(game) {
  const s = await game.until('the leaderboard button', shown('leaderboard'), 15);
  await game.tap(s, 'leaderboard');
  const page = game.page;
  await page.waitForSelector('#board:not([hidden]) .row', {timeout: 10000});
  const views = {};
  for (const scope of SCOPES) {
    await page.click(`#board .tab[data-scope="${scope}"]`);
    await page.waitForFunction(
        (label) => document.querySelector('#board .tab.on').textContent === label &&
            document.querySelector('#board .spinner').hidden,
        TAB[scope], {timeout: 10000});
    views[scope] =
        await page.evaluate(() => ({
                              name: document.querySelector('#board .me .name').textContent,
                              summary: document.querySelector('#board .summary').textContent,
                              rows: Array.from(
                                  document.querySelectorAll('#board .row'),
                                  (row) => ({
                                    rank: Number(row.querySelector('.rank').textContent),
                                    name: row.querySelector('.who').textContent,
                                    score: Number(row.querySelector('.score').textContent),
                                    mine: row.classList.contains('mine'),
                                  })),
                            }));
  }
  return views;
}

test('the browser game and zintra-board', async (t) => {
  const folder = mkdtempSync(join(tmpdir(), 'zintra-board-e2e-'));
  const server = new BoardServer(await freePort(), folder);
  const dist = boardBuild(`http://127.0.0.1:${server.port}`);
  const first = await openBrowser({viewport: VIEWPORT, ratio: 1, dist});
  t.after(async () => {
    await first.close();
    await server.stop();
    rmSync(dist, {recursive: true, force: true});
    rmSync(folder, {recursive: true, force: true});
  });
  await server.start(new URL(first.address).origin);
  const page = first.page;
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(first.address);
  const game = new Game(page, 1);
  let player = null;
  let best = 0;

  await t.test('the splash signs a new player in', async () => {
    await game.until('the start menu', (x) => x.screen === 'start_menu', 20);
    const signed = await waitFor(page, 'a player', (b) => b.player !== null, 10);
    player = signed.player;
    assert.match(player.name, /^[A-Z][a-z]+ [A-Z][a-z]+ \d{1,2}$/);
    const calls = game.calls.map((c) => c.call);
    assert.ok(calls.includes('services_sign_in'), 'the splash asked for sign-in');
    assert.ok(
        calls.indexOf('services_sign_in') < calls.indexOf('services_post_score') ||
        !calls.includes('services_post_score'));
  });

  await t.test('two runs, the second better, are each accepted as the best', async () => {
    const one = await playRun(game, 2);
    best = one.game_state.points;
    assert.ok(best > 0, 'the first run scored');
    let verdict =
        await waitFor(page, 'the first run accepted', (b) => b.verdict && b.kept.length === 0, 20);
    assert.equal(verdict.verdict.verdict, 'accepted', JSON.stringify(verdict.verdict));
    assert.equal(verdict.verdict.points, best);
    // Longer aiming catches more; a rare unlucky run just means another.
    let better = 0;
    for (let tries = 0; tries < 3 && better <= best; ++tries) {
      better = (await playPast(game, best, 30)).game_state.points;
    }
    assert.ok(better > best, `a second run beat ${best}`);
    verdict = await waitFor(
        page, 'the better run accepted',
        (b) => b.verdict && b.verdict.points === better && b.kept.length === 0, 20);
    assert.equal(verdict.verdict.verdict, 'accepted', JSON.stringify(verdict.verdict));
    best = better;
    for (const scope of SCOPES)
      assert.equal(verdict.verdict.scopes[scope].best, best);
  });

  await t.test('the board view shows the name, the best and the rank in every scope', async () => {
    await toStartMenu(game);
    const views = await readBoardView(game);
    for (const scope of SCOPES) {
      const view = views[scope];
      assert.equal(view.name, player.name);
      assert.equal(view.summary, `Your best ${best} \u00b7 rank 1`, scope);
      assert.deepEqual(
          view.rows.filter((r) => r.mine), [{rank: 1, name: player.name, score: best, mine: true}]);
    }
  });

  await t.test('Escape and the back gesture close the board', async () => {
    await page.keyboard.press('Escape');
    await page.waitForSelector('#board', {state: 'hidden'});
    const s = await game.until('the leaderboard button', shown('leaderboard'), 5);
    await game.tap(s, 'leaderboard');
    await page.waitForSelector('#board:not([hidden])');
    await page.goBack();
    await page.waitForSelector('#board', {state: 'hidden'});
    assert.equal(await game.state().then((x) => x.screen), 'start_menu', 'the game stayed');
  });

  await t.test('a second player with a higher score stands above the first', async () => {
    const second = await openBrowser({viewport: {width: 1280, height: 800}, ratio: 1, dist});
    t.after(second.close);
    await second.page.goto(first.address);
    const other = new Game(second.page, 1);
    await other.until('the start menu', (x) => x.screen === 'start_menu', 20);
    await waitFor(second.page, 'a second player', (b) => b.player !== null, 10);
    let points = 0;
    // A loaded machine's late frames spoil more aims: a few more tries to beat the best.
    for (let tries = 0; tries < 6 && points <= best; ++tries)
      points = (await playPast(other, best, 40)).game_state.points;
    assert.ok(points > best, `the second player beat ${best}`);
    await waitFor(
        second.page, 'the second player accepted',
        (b) => b.verdict && b.verdict.points === points && b.kept.length === 0, 30);
    await toStartMenu(other);
    const theirs = await readBoardView(other);
    await second.page.screenshot(
        {path: join(process.env.ZINTRA_E2E_SHOTS || tmpdir(), 'board-1280x800.png')});
    await page.keyboard.press('Escape').catch(() => {});
    const mine = await readBoardView(game);
    await page.screenshot(
        {path: join(process.env.ZINTRA_E2E_SHOTS || tmpdir(), 'board-390x844.png')});
    for (const scope of SCOPES) {
      assert.equal(mine[scope].rows[0].score, points);
      assert.equal(mine[scope].rows[0].mine, false);
      assert.deepEqual(mine[scope].rows[1], {rank: 2, name: player.name, score: best, mine: true});
      assert.equal(theirs[scope].rows[0].mine, true);
    }
    await page.keyboard.press('Escape');
  });

  await t.test('the server counts the events the runs sent', async () => {
    const stats = server.stats();
    const highscores =
        stats.events.filter((e) => e.event === 'Highscore').reduce((n, e) => n + e.count, 0);
    assert.ok(highscores >= 3, JSON.stringify(stats));
  });

  await t.test('a recording edited before it is sent is refused, and the board stays', async () => {
    const before = await server.json('/v1/boards/all?limit=20');
    // An upload names its run in the query: the path alone says what it is.
    const upload = (url) => url.pathname.endsWith('/v1/submissions');
    await page.route(upload, (route) => {
      const body = route.request().postDataBuffer();
      body[Math.floor(body.length / 2)] ^= 0x20;
      route.continue({postData: body});
    });
    let points = 0;
    // A loaded machine's late frames spoil more aims: a few more tries to beat the best.
    for (let tries = 0; tries < 6 && points <= best; ++tries)
      points = (await playPast(game, best, 40)).game_state.points;
    assert.ok(points > best, 'a new best to send');
    best = points;
    const refused = await waitFor(
        page, 'a verdict on the edited run',
        (b) => b.verdict && b.verdict.verdict === 'refused' && b.kept.length === 0, 20);
    assert.notEqual(refused.verdict.reason, 'ok');
    await page.unroute(upload);
    assert.deepEqual(await server.json('/v1/boards/all?limit=20'), before);
  });

  // Each in a profile of its own, whose first run is its best.
  const freshPlayer = async () => {
    const browser = await openBrowser({viewport: VIEWPORT, ratio: 1, dist});
    t.after(browser.close);
    browser.page.on('pageerror', (error) => errors.push(error.message));
    await browser.page.goto(first.address);
    const player = new Game(browser.page, 1);
    await player.until('the start menu', (x) => x.screen === 'start_menu', 20);
    return player;
  };
  const submissionsOf = (page) => {
    const sent = [];
    page.on('request', (request) => {
      if (new URL(request.url()).pathname.endsWith('/v1/submissions')) sent.push(request.url());
    });
    return sent;
  };

  await t.test(
      'a run ended while the server is down is kept and sent once it is back', async () => {
        const player = await freshPlayer();
        const page = player.page;
        await waitFor(page, 'a player', (b) => b.player !== null, 10);
        const s = await player.until('the play button', shown('play'), 10);
        await player.tap(s, 'play');
        await player.until('the game screen', (x) => x.screen === 'game', 10);
        await waitFor(page, 'the run timed by the server', (b) => b.runId !== null, 10);
        await server.stop();
        await player.startAiming();
        await page.waitForTimeout(3000);
        await player.stopAiming();
        const over = await player.playToGameOver();
        assert.ok(over.game_state.points > 0, 'a best to keep');
        const kept = await waitFor(page, 'the run kept', (b) => b.kept.length === 1, 10);
        assert.equal(kept.kept[0].points, over.game_state.points);
        await server.start();
        const sent = submissionsOf(page);
        await page.reload();
        await player.until('the start menu', (x) => x.screen === 'start_menu', 20);
        const answered = await waitFor(
            page, 'the kept run answered', (b) => b.verdict && b.kept.length === 0, 20);
        t.diagnostic('the kept run: ' + JSON.stringify(answered.verdict));
        assert.equal(sent.length, 1, 'sent once');
        // Its finish never reached the server, which then knows only that the run ended before
        // this submission: long enough for what was played, so it is accepted.
        assert.equal(answered.verdict.run_id, kept.kept[0].runId);
        assert.equal(answered.verdict.verdict, 'accepted', JSON.stringify(answered.verdict));
      });

  await t.test('a run begun while the server is down is refused as untimed, once', async () => {
    const player = await freshPlayer();
    const page = player.page;
    await waitFor(page, 'a player', (b) => b.player !== null, 10);
    await server.stop();
    const points = (await playRun(player, 3)).game_state.points;
    assert.ok(points > 0, 'a best to keep');
    const kept = await waitFor(page, 'the untimed run kept', (b) => b.kept.length === 1, 10);
    assert.equal(kept.kept[0].runId, null);
    await server.start();
    await page.reload();
    await player.until('the start menu', (x) => x.screen === 'start_menu', 20);
    const answered = await waitFor(
        page, 'the untimed run answered', (b) => b.verdict && b.kept.length === 0, 20);
    assert.equal(answered.verdict.reason, 'untimed');
    const sent = submissionsOf(page);
    await page.reload();
    await player.until('the start menu', (x) => x.screen === 'start_menu', 20);
    await waitFor(page, 'the sign-in', (b) => b.player !== null, 10);
    await page.waitForTimeout(1500);
    assert.equal(sent.length, 0, 'not offered again');
    const saves = await page.evaluate(() => localStorage.getItem('zintra/saves.ini'));
    assert.match(saves, new RegExp(`best_score\\s*=\\s*${points}\\b`), 'kept as the best');
  });

  assert.deepEqual(errors, []);
});
