// The page's half of Zintra's browser build, bundled into zintra.js ahead of the module. It
// loads the assets the game names, paints what the game draws on a 2D canvas, plays its sounds
// through WebAudio, keeps its files in localStorage, queues input for the module and runs the
// frame loop from requestAnimationFrame. This file starts it all; each part has its own file.

import {Announcer} from './announcer.js';
import {Sounds} from './audio.js';
import {Board} from './board.js';
import {BoardClient} from './board_client.js';
import {BoardView} from './board_view.js';
import {FateLine} from './fate_line.js';
import {game, locateFiles, moduleReady, offerPage} from './bridge.js';
import {openAddress, Problem, RatingPrompt, share, ShareCard} from './dialogs.js';
import {Focus} from './focus.js';
import {FrameLoop} from './frame_loop.js';
import {listen, Surface} from './input.js';
import {AssetLoader, AssetPack, fetchText, spriteDensity} from './loading.js';
import {keepForOffline} from './offline.js';
import {Painter} from './painter.js';
import {RunFates} from './run_fates.js';
import {RunKeeper} from './run_keeper.js';
import {RunWitness} from './run_witness.js';
import {storage} from './storage.js';
import {WatchView} from './watch_view.js';

const element = (id) => document.getElementById(id);

// A frame's time as the board server accepts it: from a 500 Hz display to a quarter second.
const MIN_FRAME_MICROSECONDS = 2000;
const MAX_FRAME_MICROSECONDS = 250000;

// A hidden page stops the game's clock; the time it stayed hidden is marked as a pause.
function watchPauses(markPause) {
  let hiddenAt = null;
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      hiddenAt = performance.now();
    } else if (hiddenAt !== null) {
      markPause(Math.round((performance.now() - hiddenAt) * 1000));
      hiddenAt = null;
    }
  });
}

// The R key saves the recording as a file, for a bug report (with ?recording in the address).
function saveRecording() {
  const bytes = window.zintraRecording();
  if (!bytes) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = 'zintra-recording.zrec';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The build's table (its hashed file names and packs), which the build step wrote into the page
// as data: the page's policy allows no inline script.
function buildTable() {
  const block = element('zintra-build');
  try {
    return block ? JSON.parse(block.textContent) : {};
  } catch (damaged) {
    return {};
  }
}

// The shares name the web game's address: the deployment's, else this page's own, when it has
// a form the deployment would take (https, or http on this machine; nothing a tweet would
// decode).
function withPageAddress(deployment) {
  if (/^\s*web_game_address\s*=/m.test(deployment)) return deployment;
  const here = window.location;
  const loopback = /^(localhost|127(\.\d{1,3}){3}|\[::1\])$/.test(here.hostname);
  if (here.protocol !== 'https:' && !(here.protocol === 'http:' && loopback)) return deployment;
  const folder = here.pathname.replace(/[^/]*$/, '');
  const address = here.origin + (/^[\w\-./~]*$/.test(folder) ? folder : '/');
  return deployment.replace(/\s*$/, '\n') + 'web_game_address = ' + address + '\n';
}

// What the tests read and drive the game by; only in a build for testing.
function offerTestHooks(build, handle, loop, painter) {
  if (!build.testHooks) return;
  window.zintraState = () => (handle() !== 0 ? game.state(handle()) : null);
  window.zintraFocus = () => (handle() !== 0 ? game.focus(handle()) : null);
  window.zintraFrames = () => loop.figures();
  // Canvas frames painted and left as they stood.
  window.zintraPresents = () => painter.presents;
  window.zintraWatchState = () => (handle() !== 0 ? game.watchState(handle()) : null);
  window.zintraWatchSeek = (frame) => {
    if (handle() !== 0) game.watchSeek(handle(), frame);
  };
}

function start() {
  const build = buildTable();
  window.zintraBuild = build;
  const BUILD_FILES = {
    'zintra.wasm': build.wasm || 'zintra.wasm',
    'manifest.txt': build.manifest || 'manifest.txt',
    'deployment.ini': build.deployment || 'deployment.ini',
  };
  locateFiles(BUILD_FILES);

  const canvas = element('game');
  const stage = element('stage');
  const boot = element('boot');
  const progress = element('progress');
  const problem = new Problem(element('problem'));
  const surface = new Surface(canvas);
  const painter = new Painter(canvas, element('cover'));
  // The line under the game-over score goes where the game drew the score.
  const fateLine = new FateLine(element('fate'), canvas);
  const drawText = painter.text.bind(painter);
  painter.text = (id, text, x, y, size, ...rest) => {
    fateLine.noteText(x, y, size);
    drawText(id, text, x, y, size, ...rest);
  };
  const sounds = new Sounds();
  // The live region first: a screen reader hears that the game loads before it has a frame.
  const announcer = new Announcer(element('announce'));
  announcer.say('Loading');
  const shareCard = new ShareCard(element('share-card'));
  // Milliseconds from navigation to each step of the start, for the figures.
  const timings = {};
  window.zintraTimings = timings;
  // The packs' download fills most of the bar, the decoding of what they hold the rest.
  const packs = [build.firstPack, build.pack].filter(Boolean);
  const PACK_SHARE = packs.length > 0 ? 0.9 : 0;
  const showProgress = (fraction) => {
    progress.style.width = (4 + 96 * fraction) + '%';
  };
  const pack = new AssetPack(packs, (fraction) => {
    showProgress(PACK_SHARE * fraction);
    if (fraction === 1) timings.pack = performance.now();
  });
  const assets = new AssetLoader(
      pack, painter, sounds, build, () => spriteDensity(surface.width, surface.height));
  painter.onSoft = (id, shown) => assets.sharpen(id, shown);
  let handle = 0;                 // the module's game, once it runs
  let allIn = false;              // every asset decoded
  window.zintraMissingDraws = 0;  // sprites drawn before they were in, past the loading screen

  const queue = (kind, x, y) => {
    if (handle !== 0) game.input(handle, kind, x, y);
  };
  const focus = new Focus({
    ring: element('focus-ring'),
    announcer,
    canvas,
    mirror: element('mirror'),
    queue,
  });
  const rating = new RatingPrompt(element('rating'), () => focus.opener());

  const boardView = new BoardView(element('board'), () => focus.opener());
  const watchView = new WatchView(element('watch'), {
    player: {
      open: (bytes, runId) => game.watch(handle, bytes, runId),
      state: () => game.watchState(handle),
      seek: (frame) => game.watchSeek(handle, frame),
      speed: (speed) => game.watchSpeed(handle, speed),
      pause: (paused) => game.watchPause(handle, paused),
      stop: () => game.watchStop(handle),
    },
    fetch: (runId) => board.recordingOf(runId),
    onClose: () => {
      stage.inert = false;
      boardView.resume();
    },
  });
  // While a run is watched, the player's own game and its buttons are out of reach.
  boardView.onWatch = (entry) => {
    boardView.suspend();
    stage.inert = true;
    watchView.open(entry);
  };

  const loop = new FrameLoop((microseconds) => {
    // A watched run takes the canvas; the player's own game stands still meanwhile.
    if (watchView.active) {
      surface.apply();
      // The controls follow what the canvas shows: a paused or ended run is read no more, and
      // its presses update them themselves.
      if (game.watchFrame(handle, microseconds, canvas.width, canvas.height)) {
        painter.finish();
        watchView.update();
      }
      painter.missing = 0;
      return;
    }
    // Past the loading screen a frame that draws a sprite not yet in is held back: the game
    // stands still, as when paused, until its sprites are, and its next frame counts from the
    // end of the wait. Each screen so waits for its own art alone.
    if (painter.waiting()) {
      loop.restartClock();
      return;
    }
    if (allIn) assets.keepSharp();
    surface.apply();
    try {
      const loading = game.loading(handle);
      game.frame(handle, microseconds, canvas.width, canvas.height);
      painter.finish(!loading);
      if (!loading) window.zintraMissingDraws += painter.missing;
      painter.missing = 0;
      if (boardOpen) fateLine.frameDone(focus.now.screen);
    } catch (error) {
      loop.stop();
      problem.show('The game stopped: ' + error);
      return;
    }
    if (timings.firstFrame === undefined) {
      timings.firstFrame = performance.now();
      window.zintraFirstFrameMs = timings.firstFrame;
      boot.remove();
    }
  });

  function fail(text) {
    loop.stop();
    problem.show(text);
  }

  // The board server, when the deployment names one (the module opens it); frames and pauses
  // are then kept within what the server accepts.
  const markPause = (microseconds) => {
    if (handle !== 0 && microseconds > 0) game.markPause(handle, microseconds);
  };
  let boardOpen = false;
  const board = new Board({
    storage,
    keeper: new RunKeeper(storage),
    fates: new RunFates(storage),
    line: fateLine,
    connect: (address) => new BoardClient(address),
    view: boardView,
    onPosted: (words) => announcer.say(words),
    recording: () => game.recording(handle),
    markRun: (runId) => game.markRun(handle, runId),
    witness: (report) => new RunWitness({report, markRun: (mark) => game.markRun(handle, mark)}),
    onOpen: () => {
      boardOpen = true;
      loop.bound(MIN_FRAME_MICROSECONDS, MAX_FRAME_MICROSECONDS, markPause);
      watchPauses(markPause);
    },
  });

  offerPage({
    assets,
    painter,
    sounds,
    storage,
    rating,
    openAddress,
    share: (text, link, address) => share(shareCard, text, link, address),
    fail,
    board,
    buttons: (now) => focus.buttons(now),
  });

  offerTestHooks(build, () => handle, loop, painter);
  window.zintraRecording = () => (handle !== 0 ? game.recording(handle) : null);

  const ready = moduleReady((what) => fail('The game stopped: ' + what)).then(() => {
    timings.module = performance.now();
  });
  const files = Promise.all(
      [fetchText(BUILD_FILES['manifest.txt']), fetchText(BUILD_FILES['deployment.ini'])]);

  Promise.all([ready, files])
      .then(([, [manifest, deployment]]) => {
        const opened = game.open(manifest, withPageAddress(deployment));
        if (opened === 0) return;  // the module has said what is wrong
        const all = assets
                        .all((done, total) => {
                          showProgress(PACK_SHARE + (1 - PACK_SHARE) * done / total);
                        })
                        .then(() => {
                          timings.assets = performance.now();
                          allIn = true;
                          // Only now, so the offline copy does not fetch the pack beside ours.
                          keepForOffline(build);
                        });
        // The loading screen draws text alone: it starts once the fonts are in.
        const started = assets.fonts().then(() => {
          timings.fonts = performance.now();
          // The page's own texts (the board, the dialogs, the fate line) in the game's face.
          const face = painter.fonts[0];
          if (face) {
            document.documentElement.style.setProperty(
                '--game-font', face.family + ', system-ui, sans-serif');
          }
          pack.more();
          game.start(opened);
          handle = opened;
          listen({stage, surface, queue, focus, sounds, loop, rating, saveRecording});
          loop.start();
        });
        return Promise.all([all, started]);
      })
      .catch((error) => fail(error instanceof Error ? error.message : String(error)));
}

// The page's own check found the browser too old and has said so (index.html).
if (!window.zintraUnsupported) start();
