// Keyboard play on the menus, and what a screen reader hears. Tab and the arrow keys move a
// focus ring over the buttons a pointer could press now (the module lists them between frames),
// Enter or Space presses the focused one and Escape goes back, each by a pointer's press and
// release at the button's centre, so the game and its recording see only a tap. Where there is
// no button (the play field), Enter and Space are a press anywhere: they launch the spark.
// The ring shows once a key has been used, never for pointer players.

const PRESS = 0;
const RELEASE = 1;
const PRESS_ANYWHERE = 2;
// CSS pixels between a button and its ring.
const RING_GAP = 6;

export function screenWords(screen, points) {
  if (screen === 'start_menu') return 'Start menu';
  if (screen === 'game') return 'Playing';
  if (screen === 'gameover') return `Game over, ${points} ${points === 1 ? 'point' : 'points'}`;
  return '';
}

export class Focus {
  // read() gives the module's {screen, points, targets} or null, each target with the name a
  // screen reader says for it (from the game's button rows); queue(kind, x, y) sends input.
  constructor({ring, announcer, canvas, read, queue}) {
    this.ring = ring;
    this.announcer = announcer;
    this.canvas = canvas;
    this.read = read;
    this.queue = queue;
    this.kind = '';
    this.shown = false;
    this.screen = '';
    this.placed = '';
  }

  // True when the key was the focus's: the page then keeps it from the browser.
  key(event) {
    const now = this.read();
    const targets = now ? now.targets : [];
    if (event.key === 'Tab' || event.key.startsWith('Arrow')) {
      const back = (event.key === 'Tab' && event.shiftKey) || event.key === 'ArrowLeft' ||
          event.key === 'ArrowUp';
      this.move(targets, back ? -1 : 1);
      return true;
    }
    if (event.key === 'Escape') {
      const back = targets.find((t) => t.back);
      if (back) this.tap(back);
      return back !== undefined;
    }
    if (event.code !== 'Space' && event.key !== 'Enter') return false;
    if (event.repeat) return true;
    const at = this.focused(targets);
    if (at < 0) {
      this.queue(PRESS_ANYWHERE, 0, 0);
      return true;
    }
    this.shown = true;
    this.kind = targets[at].kind;
    this.tap(targets[at]);
    return true;
  }

  pointerUsed() { this.shown = false; }

  focused(targets) {
    if (targets.length === 0) return -1;
    const kept = targets.findIndex((t) => t.kind === this.kind);
    if (kept >= 0) return kept;
    return Math.max(0, targets.findIndex((t) => t.first));
  }

  move(targets, step) {
    let at = this.focused(targets);
    if (at < 0) return;
    // The first key only shows where the focus is.
    if (this.shown) at = (at + step + targets.length) % targets.length;
    this.shown = true;
    this.kind = targets[at].kind;
    this.say(targets[at].name ? targets[at].name + ', button' : '');
  }

  tap(target) {
    const x = (target.left + target.right) / 2;
    const y = (target.top + target.bottom) / 2;
    this.queue(PRESS, x, y);
    this.queue(RELEASE, x, y);
  }

  say(words) {
    if (words && this.announcer.textContent !== words) this.announcer.textContent = words;
  }

  // After each frame: the ring follows its button, and a new screen is named.
  update() {
    const now = this.read();
    if (!now) return;
    if (now.screen !== this.screen) {
      this.screen = now.screen;
      this.say(screenWords(now.screen, now.points));
    }
    const at = this.shown ? this.focused(now.targets) : -1;
    if (at < 0) {
      if (!this.ring.hidden) this.ring.hidden = true;
      return;
    }
    // Display pixels to the canvas's CSS pixels, a little clear of the button.
    const scale = this.canvas.clientWidth / Math.max(1, this.canvas.width);
    const t = now.targets[at];
    const place =
        [
          t.left * scale - RING_GAP, t.top * scale - RING_GAP,
          (t.right - t.left) * scale + 2 * RING_GAP, (t.bottom - t.top) * scale + 2 * RING_GAP
        ].map((v) => Math.round(v) + 'px')
            .join(' ');
    if (place !== this.placed) {
      this.placed = place;
      const [left, top, width, height] = place.split(' ');
      Object.assign(this.ring.style, {left, top, width, height});
    }
    this.ring.hidden = false;
  }
}
