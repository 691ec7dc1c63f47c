// The page's one live region: what a screen reader is told without moving its focus. Screen
// changes are said at once; the points of a run at most once a second, the latest winning.

const POINTS_GAP_MS = 1000;

export class Announcer {
  constructor(region) {
    this.region = region;
    this.pointsAt = -Infinity;
    this.pending = null;
    this.last = '';
  }

  // Words already the last said are not said again (the page names the loading screen before
  // the game does).
  say(words) {
    if (!words || words === this.last) return;
    this.cancelPoints();
    this.put(words);
  }

  // The same words twice are said twice: the region is emptied first, then filled a moment
  // later, which screen readers hear as a change.
  put(words) {
    this.last = words;
    if (this.region.textContent !== words) {
      this.region.textContent = words;
      return;
    }
    this.region.textContent = '';
    setTimeout(() => {
      this.region.textContent = words;
    }, 50);
  }

  points(words) {
    const wait = this.pointsAt + POINTS_GAP_MS - performance.now();
    if (wait <= 0) {
      this.pointsAt = performance.now();
      this.put(words);
      return;
    }
    this.cancelPoints();
    this.pending = setTimeout(() => {
      this.pending = null;
      this.pointsAt = performance.now();
      this.put(words);
    }, wait);
  }

  cancelPoints() {
    if (this.pending === null) return;
    clearTimeout(this.pending);
    this.pending = null;
  }
}

export const pointsWords = (points) => `${points} ${points === 1 ? 'point' : 'points'}`;
