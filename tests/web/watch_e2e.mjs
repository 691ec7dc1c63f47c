// Watching a board run in the browser, in headless Chromium against a real zintra-board on
// loopback: a run one profile posted is watched in another, played by the game's own code to
// the very frame and points the server accepted, at every speed and through seeks; Escape goes
// back to the board; a damaged recording is told in a player's words; "Delete my scores"
// removes the player.
//
// Installs nothing: tests/web/run_e2e.sh watch provides Chromium, playwright-core, the module in
// build/web/web-module and zintra-board.
//   ZINTRA_BOARD_SERVER  the zintra-board to run (default: build/dev/zintra-board)
//   ZINTRA_HEADLESS      zintra-headless, to replay the run natively (default: build/dev)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {boardBuild, BoardServer, freePort} from './board_server.mjs';
import {Game, openBrowser, shown} from './driver.mjs';

const ROOT = new URL('../..', import.meta.url).pathname;
const HEADLESS = process.env.ZINTRA_HEADLESS || join(ROOT, 'build/dev/zintra-headless');
const VIEWPORT = {width: 390, height: 844};

const watchState = (page) => page.evaluate(() => window.zintraWatchState());

async function until(page, what, condition, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await watchState(page);
    if (state && condition(state)) return state;
    if (Date.now() > end) assert.fail(`${what} within ${seconds} s; last: ${JSON.stringify(state)}`);
    await page.waitForTimeout(50);
  }
}

// The native replay's state at a frame of the recording.
function nativeAt(file, frame) {
  const script = file + '.dump';
  writeFileSync(script, 'dump\n');
  const out = execFileSync(
      HEADLESS, ['--replay', file, '--until', String(frame), '--script', script],
      {encoding: 'utf8'});
  const lines = out.trim().split('\n').map((line) => JSON.parse(line));
  return lines.find((line) => line.game_state);
}

async function openBoard(game) {
  const s = await game.until('the leaderboard button', shown('leaderboard'), 20);
  await game.tap(s, 'leaderboard');
  await game.page.waitForSelector('#board:not([hidden]) .row', {timeout: 10000});
}

test('watching a board run', async (t) => {
  const folder = mkdtempSync(join(tmpdir(), 'zintra-watch-e2e-'));
  const server = new BoardServer(await freePort(), folder);
  const dist = boardBuild(`http://127.0.0.1:${server.port}`);
  const player = await openBrowser({viewport: VIEWPORT, ratio: 1, dist});
  const errors = [];
  t.after(async () => {
    await player.close();
    await server.stop();
    rmSync(dist, {recursive: true, force: true});
    rmSync(folder, {recursive: true, force: true});
  });
  await server.start(new URL(player.address).origin);
  player.page.on('pageerror', (error) => errors.push(error.message));
  await player.page.goto(player.address);
  const game = new Game(player.page, 1);

  // One profile plays a run and the board accepts it.
  await game.until('the start menu', (x) => x.screen === 'start_menu', 20);
  let s = await game.until('the play button', shown('play'), 10);
  await game.tap(s, 'play');
  await game.until('the game screen', (x) => x.screen === 'game', 10);
  await game.startAiming();
  await player.page.waitForTimeout(3000);
  await game.stopAiming();
  await game.playToGameOver();
  const verdict = await player.page.waitForFunction(
      () => Module.page.board.lastVerdict, null, {timeout: 30000, polling: 100});
  const accepted = await verdict.jsonValue();
  assert.equal(accepted.verdict, 'accepted', JSON.stringify(accepted));
  const runId = accepted.run_id;
  const bytes = Buffer.from(await (await fetch(
      `http://127.0.0.1:${server.port}/v1/runs/${runId}/recording`)).arrayBuffer());
  const file = join(folder, 'run.zrec');
  writeFileSync(file, bytes);

  const viewer = await openBrowser({viewport: {width: 1280, height: 800}, ratio: 1, dist});
  t.after(viewer.close);
  const page = viewer.page;
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(player.address);
  const other = new Game(page, 1);
  await other.until('the start menu', (x) => x.screen === 'start_menu', 20);

  let ended = null;
  await t.test('another profile watches it to the accepted frame and points', async () => {
    await openBoard(other);
    await page.click(`#board .row .watch`);
    await page.waitForFunction(
        () => !document.querySelector('#watch .controls').hidden ||
            document.querySelector('#watch .message').textContent.includes('can'),
        null, {timeout: 20000});
    assert.equal(await page.evaluate(() => document.querySelector('#watch .message').textContent),
                 '');
    const first = await until(page, 'the run playing', (w) => w.frame >= w.first, 10);
    assert.equal(first.screen, 'game');
    await page.keyboard.press('4');
    ended = await until(page, 'the run played out', (w) => w.ended, 60);
    assert.equal(ended.points, accepted.points);
    assert.equal(ended.screen, 'gameover');
    // The game over comes on the frame a native replay of the same bytes has it on.
    await page.evaluate((f) => window.zintraWatchSeek(f), ended.gameover - 1);
    assert.equal((await watchState(page)).screen, 'game');
    await page.evaluate((f) => window.zintraWatchSeek(f), ended.gameover);
    assert.equal((await watchState(page)).screen, 'gameover');
    assert.equal(nativeAt(file, ended.gameover - 1).screen, 'game');
    const native = nativeAt(file, ended.gameover);
    assert.equal(native.screen, 'gameover');
    assert.equal(native.game_state.points, accepted.points);
    const shots = process.env.ZINTRA_E2E_SHOTS || tmpdir();
    for (const [name, frame] of [['play', ended.first + 150], ['end', ended.last]]) {
      await page.evaluate((f) => window.zintraWatchSeek(f), frame);
      // The page's loop shows it in its next frame.
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      await page.screenshot({path: join(shots, `watch-${name}-1280x800.png`)});
    }
  });

  await t.test('every speed and a seek to the end and back end alike', async () => {
    for (const speed of ['1', '2']) {
      await page.evaluate((f) => window.zintraWatchSeek(f), ended.first);
      await page.keyboard.press(speed);
      await page.keyboard.press(' ');  // it paused at its end: play again
      const again = await until(page, `the run at ${speed}x`, (w) => w.ended, 60);
      assert.equal(again.checksum, ended.checksum, `${speed}x`);
    }
    await page.evaluate((f) => window.zintraWatchSeek(f), ended.last);
    const end = await until(page, 'the end', (w) => w.checksum !== undefined, 5);
    assert.equal(end.checksum, ended.checksum);
  });

  await t.test('Escape goes back to the board where it was', async () => {
    await page.keyboard.press('Escape');
    await page.waitForSelector('#watch', {state: 'hidden'});
    await page.waitForSelector('#board:not([hidden])');
    assert.ok(await page.evaluate(() => document.activeElement.classList.contains('watch')));
    assert.equal(await page.evaluate(() => window.zintraWatchState()), null);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#board', {state: 'hidden'});
  });

  await t.test('a recording damaged in the store is told, and nothing is shown', async () => {
    execFileSync('/usr/bin/python3', ['-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
data = bytearray(db.execute("SELECT bytes FROM recordings WHERE run_id = ?", (sys.argv[2],)).fetchone()[0])
data[len(data) // 2] ^= 0x5a
db.execute("UPDATE recordings SET bytes = ? WHERE run_id = ?", (bytes(data), sys.argv[2]))
db.commit()`, join(folder, 'board.sqlite'), runId]);
    const fresh = await openBrowser({viewport: VIEWPORT, ratio: 1, dist});
    t.after(fresh.close);
    await fresh.page.goto(player.address);
    const third = new Game(fresh.page, 1);
    await third.until('the start menu', (x) => x.screen === 'start_menu', 20);
    await openBoard(third);
    await fresh.page.click('#board .row .watch');
    await fresh.page.waitForFunction(
        () => document.querySelector('#watch .message').textContent.includes('damaged'), null,
        {timeout: 20000});
    assert.ok(await fresh.page.evaluate(() => document.querySelector('#watch .controls').hidden));
    assert.equal(await fresh.page.evaluate(() => window.zintraWatchState()), null);
  });

  await t.test('"Delete my scores" takes the player off the board', async () => {
    await game.page.keyboard.press('Escape').catch(() => {});
    s = await game.until('the home button', shown('back_gameover'), 10);
    await game.tap(s, 'back_gameover');
    await openBoard(game);
    await player.page.click('#board .forget');
    await player.page.click('#board .confirm .yes');
    await player.page.waitForFunction(
        () => document.querySelector('#board .forgotten').textContent !== '', null,
        {timeout: 10000});
    const all = await server.json('/v1/boards/all');
    assert.equal(all.players, 0, JSON.stringify(all));
    assert.equal((await fetch(`http://127.0.0.1:${server.port}/v1/runs/${runId}/recording`)).status,
                 404);
    assert.equal(await player.page.evaluate(() => localStorage.getItem('zintra-board/token')), null);
  });

  assert.deepEqual(errors, []);
});
