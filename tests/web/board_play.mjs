// What the board's browser tests share: the page's board as the test sees it, and runs played
// from the menus.
import assert from 'node:assert/strict';

import {shown} from './driver.mjs';

// What the page's board holds: the player, the runs it keeps, the last verdict.
export function boardState(page) {
  return page.evaluate(() => {
    const board = Module.page.board;
    return {
      signedIn: board.signedIn(),
      player: board.player,
      kept: board.keeper.list().map((run) => ({runId: run.runId, points: run.points})),
      verdict: board.lastVerdict || null,
      runId: board.latest ? board.latest.runId : null,
    };
  });
}

export async function waitFor(page, what, condition, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await boardState(page);
    if (condition(state)) return state;
    if (Date.now() > end)
      assert.fail(`${what} within ${seconds} s; last: ${JSON.stringify(state)}`);
    await page.waitForTimeout(100);
  }
}

// From the start menu or the game-over screen: begins a run, and waits for its game screen.
export async function beginRun(game) {
  let s = await game.state();
  if (s.screen === 'gameover') {
    s = await game.until('the retry button', shown('retry'), 5);
    await game.tap(s, 'retry');
  } else {
    s = await game.until('the play button', shown('play'), 10);
    await game.tap(s, 'play');
  }
  await game.until('the game screen', (x) => x.screen === 'game', 10);
}

// Aims well for about `seconds`, then launches into nothing; returns the game-over state.
export async function finishRun(game, seconds) {
  await game.startAiming();
  await game.page.waitForTimeout(seconds * 1000);
  await game.stopAiming();
  return game.playToGameOver();
}

// One run from the menus; returns the game-over state.
export async function playRun(game, seconds) {
  await beginRun(game);
  return finishRun(game, seconds);
}

export async function toStartMenu(game) {
  const s = await game.until('the home button', shown('back_gameover'), 10);
  await game.tap(s, 'back_gameover');
}

// Like finishRun, but aims until the points pass `best` (or `seconds` go by): a loaded machine,
// whose aims come late, then plays on until it has the points a quick one gets sooner.
export async function finishPast(game, best, seconds) {
  await game.startAiming();
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await game.state();
    if (s.screen !== 'game' || s.game_state.points > best || Date.now() > end) break;
    await game.page.waitForTimeout(100);
  }
  await game.stopAiming();
  return game.playToGameOver();
}
