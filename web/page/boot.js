// The page's half of Zintra's browser build, bundled into zintra.js ahead of the module. It
// loads the assets the game names, paints what the game draws on a 2D canvas, plays its sounds
// through WebAudio, keeps its files in localStorage, queues input for the module and runs the
// frame loop from requestAnimationFrame. This file starts it all; each part has its own file.

import {Announcer} from './announcer.js';
import {Sounds} from './audio.js';
import {Board} from './board.js';
import {BoardClient} from './board_client.js';
import {BoardView} from './board_view.js';
import {game, locateFiles, moduleReady, offerPage} from './bridge.js';
import {openAddress, Problem, RatingPrompt, share, ShareCard} from './dialogs.js';
import {Focus} from './focus.js';
import {FrameLoop} from './frame_loop.js';
import {listen, Surface} from './input.js';
import {AssetLoader, AssetPack, fetchText, spriteDensity} from './loading.js';
import {keepForOffline} from './offline.js';
import {Painter} from './painter.js';
import {RunKeeper} from './run_keeper.js';
import {storage} from './storage.js';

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

function start() {
  // The build's hashed file names, written into the page by the build step.
  const build = window.zintraBuild || {};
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

  const loop = new FrameLoop((microseconds) => {
    // Past the loading screen every sprite and sound must be in: until then the game stands
    // still, as when paused, and its next frame counts from the end of the wait.
    if (!allIn && !game.loading(handle)) {
      loop.restartClock();
      return;
    }
    if (allIn) assets.keepSharp();
    surface.apply();
    try {
      const loading = game.loading(handle);
      game.frame(handle, microseconds, canvas.width, canvas.height);
      painter.finish();
      if (!loading) window.zintraMissingDraws += painter.missing;
      painter.missing = 0;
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
  const board = new Board({
    storage,
    keeper: new RunKeeper(storage),
    connect: (address) => new BoardClient(address),
    view: new BoardView(element('board'), () => focus.opener()),
    onPosted: (words) => announcer.say(words),
    recording: () => game.recording(handle),
    markRun: (runId) => game.markRun(handle, runId),
    onOpen: () => {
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

  window.zintraState = () => (handle !== 0 ? game.state(handle) : null);
  window.zintraFocus = () => (handle !== 0 ? game.focus(handle) : null);
  window.zintraRecording = () => (handle !== 0 ? game.recording(handle) : null);
  window.zintraFrames = () => loop.figures();

  const ready = moduleReady((what) => fail('The game stopped: ' + what)).then(() => {
    timings.module = performance.now();
  });
  const files = Promise.all(
      [fetchText(BUILD_FILES['manifest.txt']), fetchText(BUILD_FILES['deployment.ini'])]);

  Promise.all([ready, files])
      .then(([, [manifest, deployment]]) => {
        const opened = game.open(manifest, deployment);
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
