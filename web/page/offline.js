// The service worker's registration, for offline starts.

// How often a launch asks for a newer build, and how long it waits between.
const UPDATE_TRIES = 4;
const UPDATE_RETRY_MILLISECONDS = 3000;

// Once the game runs from its files, the worker keeps a copy of the build for offline starts;
// its downloads then come from the browser's cache.
export function keepForOffline(build) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext || !build.wasm) return;
  // Each later launch asks for a newer build, which then shows from the launch after. A check
  // can fail while the browser is busy starting the game: it is tried again a little later.
  const workers = navigator.serviceWorker;
  const check = (tries) => {
    workers.getRegistration()
        .then((known) => workers.register('sw.js').then((fresh) => known && fresh.update()))
        .catch((error) => {
          if (tries > 1) {
            setTimeout(() => check(tries - 1), UPDATE_RETRY_MILLISECONDS);
            return;
          }
          // Only what is true: a copy kept by an earlier launch still starts the game offline.
          workers.getRegistration().then((known) => {
            const kept = known && known.active;
            console.warn(
                'zintra: ' + (kept ? 'could not look for a newer build: ' : 'no offline copy: ') +
                error);
          });
        });
  };
  check(UPDATE_TRIES);
}
