// The page and the module as each sees the other. The module reaches the page only through
// Module.page (its side is backends/web/page_bridge.cpp); the page reaches the module only
// through `game` below (backends/web/web_main.cpp), and the link step exports those functions.

// The module finds the build's files under the hashed names the build gave them.
export function locateFiles(files) {
  Module.locateFile = (path, prefix) => files[path] || prefix + path;
}

// Resolves once the module has compiled and started; onAbort(what) if it stops.
export function moduleReady(onAbort) {
  Module.onAbort = onAbort;
  return new Promise((resolve) => {
    Module.onRuntimeInitialized = resolve;
  });
}

// Everything of the page the module calls.
export function offerPage(
    {assets, painter, sounds, storage, rating, openAddress, share, fail, board, buttons}) {
  Module.page = {
    assets,
    buttons,
    board,
    painter,
    sounds,
    storage,
    rating,
    openAddress,
    share,
    fail,
    // The store a rating opens is the device's own: Google Play on Android, the App Store
    // everywhere else.
    android: /\bAndroid\b/.test(navigator.userAgent) ||
        (navigator.userAgentData !== undefined && navigator.userAgentData.platform === 'Android'),
  };
}

// Everything of the module the page calls; a game is the handle open returns.
export const game = {
  // 0 when the module refused the files (it has said why).
  open: (manifest, deployment) =>
      Module.ccall('zintra_open', 'number', ['string', 'string'], [manifest, deployment]),
  start: (handle) => Module._zintra_start(handle),
  input: (handle, kind, x, y) => Module._zintra_input(handle, kind, x, y),
  frame: (handle, microseconds, width, height) =>
      Module._zintra_frame(handle, microseconds, width, height),
  state: (handle) => UTF8ToString(Module._zintra_state(handle)),
  // What the page last heard of the screen and its buttons; changes nothing.
  focus: (handle) => JSON.parse(UTF8ToString(Module._zintra_focus(handle))),
  // While the loading screen shows, the one that needs no sprite or sound.
  loading: (handle) => Module._zintra_loading(handle) !== 0,
  // The launch so far as a recording's bytes, for zintra-headless --replay.
  recording: (handle) => {
    const at = Module._zintra_recording(handle);
    return HEAPU8.slice(at, at + Module._zintra_recording_size(handle));
  },
  // Marks for the board server, kept with the next frame recorded.
  markRun: (handle, runId) =>
      Module.ccall('zintra_mark_run', null, ['number', 'string'], [handle, runId]),
  markPause: (handle, microseconds) => Module._zintra_mark_pause(handle, microseconds),
  // A board run played on the canvas instead of the game: '' when it plays, else why not.
  watch: (handle, bytes, runId) => {
    const at = Module._malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, at);
    const problem = UTF8ToString(Module.ccall(
        'zintra_watch', 'number', ['number', 'number', 'number', 'string'],
        [handle, at, bytes.length, runId]));
    Module._free(at);
    return problem;
  },
  // True when a new frame of the watched run is to be shown.
  watchFrame: (handle, microseconds, width, height) =>
      Module._zintra_watch_frame(handle, microseconds, width, height) !== 0,
  watchSeek: (handle, frame) => Module._zintra_watch_seek(handle, frame),
  watchSpeed: (handle, speed) => Module._zintra_watch_speed(handle, speed),
  watchPause: (handle, paused) => Module._zintra_watch_pause(handle, paused ? 1 : 0),
  watchState: (handle) => JSON.parse(UTF8ToString(Module._zintra_watch_state(handle))),
  watchStop: (handle) => Module._zintra_watch_stop(handle),
};
