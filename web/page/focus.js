// The game's buttons for the keyboard and for screen readers. The module tells the page, after
// a frame in which anything changed, the screen in words and the buttons a press would reach
// (backends/web/page_mirror.h); the page keeps a real, transparent <button> over each drawn
// one, with its name and state, so a screen reader and touch exploration find it where it is
// drawn. Tab and the arrow keys move the focus over them, Enter or Space presses the focused
// one and Escape goes back; a press, from a key or from a screen reader, is a pointer's press
// and release at the button's centre, so the game and its recording see only a tap. The play
// field is one button whose press is a press anywhere: it launches the spark. The drawn ring
// follows the focus once a key or a screen reader has moved it, never for pointer players.

import {pointsWords} from './announcer.js';

const PRESS = 0;
const RELEASE = 1;
const PRESS_ANYWHERE = 2;
// CSS pixels between a button and its ring.
const RING_GAP = 6;
// A click this soon after a pointer's press is that press's own.
const SAME_PRESS_MS = 800;
// Longer than the settings panel's slide stays past its place.
const PANEL_SETTLES_MS = 250;

const px = (v) => Math.round(v) + 'px';

// What a mirrored button shows a screen reader: when this changes the button is updated.
const stateOf =
    (b) => [b.name, b.disabled, b.pressed, b.description].map((v) => String(v)).join('\u0001');

export class Focus {
  // queue(kind, x, y) sends input; mirror holds the buttons; announcer is the live region.
  constructor({ring, announcer, canvas, mirror, queue}) {
    this.ring = ring;
    this.announcer = announcer;
    this.canvas = canvas;
    this.mirror = mirror;
    this.queue = queue;
    this.now = {screen: '', words: '', points: 0, buttons: []};
    this.elements = new Map();  // key -> {button, about, state, place}
    this.kind = '';
    this.shown = false;       // the ring is up: a key or a screen reader has moved the focus
    this.inMirror = false;    // the focus was last on a mirrored button
    this.onFallback = false;  // on the screen's first button while the player's is away
    this.placing = false;
    this.pointerAt = -Infinity;
    this.closing = null;
    // From a key's press until just after its release: a click the browser makes of the key is
    // that press's own.
    this.keyed = false;
    window.addEventListener('keyup', () => {
      setTimeout(() => {
        this.keyed = false;
      }, 0);
    });
  }

  // From the module, after a frame in which the screen or its buttons changed.
  buttons(now) {
    const was = this.now;
    this.now = now;
    if (now.words !== was.words) {
      clearTimeout(this.closing);
      this.closing = null;
      if (was.words === 'Settings, open' && now.words === 'Start menu') {
        // The panel's slide back passes its place before it settles there: said once it stays.
        this.closing = setTimeout(() => {
          this.closing = null;
          this.announcer.say('Settings, closed');
        }, PANEL_SETTLES_MS);
      } else {
        this.announcer.say(now.words);
      }
    } else if (now.screen === 'game' && now.points > was.points) {
      this.announcer.points(pointsWords(now.points));
    }
    this.patch(now.buttons);
    this.keepFocus();
    this.placeRing();
  }

  // The buttons in the module's order; only what changed is touched.
  patch(buttons) {
    const keys = new Set(buttons.map((b) => b.key));
    for (const key of Array.from(this.elements.keys())) {
      if (keys.has(key)) continue;
      const held = this.elements.get(key);
      held.button.remove();
      if (held.about) held.about.remove();
      this.elements.delete(key);
    }
    const scale = this.scale();
    let before = this.mirror.firstChild;
    for (const b of buttons) {
      let held = this.elements.get(b.key);
      if (!held) {
        held = this.make(b);
        this.elements.set(b.key, held);
      }
      if (held.button !== before) this.mirror.insertBefore(held.button, before);
      before = held.button.nextSibling;
      const state = stateOf(b);
      if (state !== held.state) {
        held.state = state;
        this.describe(held, b);
      }
      const place = [
        b.left * scale, b.top * scale, (b.right - b.left) * scale, (b.bottom - b.top) * scale
      ].map(px).join(' ');
      if (place !== held.place) {
        held.place = place;
        const [left, top, width, height] = place.split(' ');
        Object.assign(held.button.style, {left, top, width, height});
      }
    }
  }

  make(b) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'mirrored';
    button.dataset.key = b.key;
    button.addEventListener('focus', () => this.focused(b.key, button));
    button.addEventListener('click', (event) => this.clicked(b.key, event));
    return {button, about: null, state: '', place: ''};
  }

  describe(held, b) {
    const {button} = held;
    if (button.textContent !== b.name) button.textContent = b.name;
    button.disabled = b.disabled;
    if (b.pressed === undefined) {
      button.removeAttribute('aria-pressed');
    } else {
      button.setAttribute('aria-pressed', b.pressed ? 'true' : 'false');
    }
    if (b.description) {
      if (!held.about) {
        held.about = document.createElement('span');
        held.about.id = 'mirror-about-' + b.key;
        held.about.hidden = true;
        this.mirror.parentNode.append(held.about);
        button.setAttribute('aria-describedby', held.about.id);
      }
      held.about.textContent = b.description;
    }
  }

  // Device pixels to the canvas's CSS pixels.
  scale() { return this.canvas.clientWidth / Math.max(1, this.canvas.width); }

  // A screen reader's focus, or the keys', moves the ring too.
  focused(key, button) {
    if (this.placing) return;
    this.onFallback = false;
    this.kind = key;
    this.inMirror = true;
    let visible = true;
    try {
      visible = button.matches(':focus-visible');
    } catch (old) {
      // every focus shows it
    }
    if (visible) this.shown = true;
    this.placeRing();
  }

  // A press by a screen reader, which clicks without a pointer or a key; a pointer's own tap
  // reached the game already (a pointer's click counts its presses in detail), and a key's
  // press was sent by key().
  clicked(key, event) {
    if (this.keyed || event.detail > 0) return;
    if (performance.now() - this.pointerAt < SAME_PRESS_MS) return;
    const target = this.now.buttons.find((b) => b.key === key);
    if (!target || target.disabled) return;
    this.kind = key;
    this.tap(target);
  }

  // The buttons a key can reach now.
  usable() { return this.now.buttons.filter((b) => !b.disabled); }

  // True when the key was the focus's: the page then keeps it from the browser.
  key(event) {
    // The focused element is the truth: a focus event may not have come (a window in the
    // background fires none).
    const active = document.activeElement;
    const moves = event.key !== 'Escape';
    if (moves && active && active.parentNode === this.mirror &&
        this.elements.has(active.dataset.key)) {
      this.kind = active.dataset.key;
      this.inMirror = true;
      this.onFallback = false;
    }
    const targets = this.usable();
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
    const at = this.focusedIndex(targets);
    this.keyed = true;
    if (at < 0) {
      this.queue(PRESS_ANYWHERE, 0, 0);
      return true;
    }
    const target = targets[at];
    if (!target.field) this.shown = true;
    this.kind = target.key;
    this.focusElement();
    this.tap(target);
    return true;
  }

  pointerUsed() {
    this.shown = false;
    this.pointerAt = performance.now();
    this.placeRing();
  }

  focusedIndex(targets) {
    if (targets.length === 0) return -1;
    const kept = targets.findIndex((t) => t.key === this.kind);
    if (kept >= 0) return kept;
    return Math.max(0, targets.findIndex((t) => t.first));
  }

  move(targets, step) {
    let at = this.focusedIndex(targets);
    if (at < 0) return;
    // The first key only shows where the focus is.
    if (this.shown) at = (at + step + targets.length) % targets.length;
    this.shown = true;
    this.kind = targets[at].key;
    this.focusElement();
    this.placeRing();
  }

  // The focus on the mirrored button of this.kind, when it can take it.
  focusElement() {
    const held = this.elements.get(this.kind);
    if (held && !held.button.disabled && document.activeElement !== held.button) {
      held.button.focus({preventScroll: true});
    }
  }

  tap(target) {
    if (target.field) {
      this.queue(PRESS_ANYWHERE, 0, 0);
      return;
    }
    const x = (target.left + target.right) / 2;
    const y = (target.top + target.bottom) / 2;
    this.queue(PRESS, x, y);
    this.queue(RELEASE, x, y);
  }

  // A focused button that waits, or went away, leaves the focus on the page's body: it comes
  // back to that button once it is ready; meanwhile it waits on the one where the screen starts
  // it, so a screen reader is never left outside the game (the settings panel's closing brings
  // it back to the settings button).
  keepFocus() {
    const active = document.activeElement;
    const lost = !active || active === document.body;
    if (!this.inMirror || !(lost || this.onFallback)) return;
    const wanted = this.elements.get(this.kind);
    if (wanted) {
      if (wanted.button.disabled) return;
      this.onFallback = false;
      this.focusWithout(wanted.button);
      return;
    }
    // Until it is back, the focus waits where the screen now starts it.
    const targets = this.usable();
    const at = this.focusedIndex(targets);
    if (at < 0) return;
    this.onFallback = true;
    this.focusWithout(this.elements.get(targets[at].key).button);
  }

  // The focus moved by the page, not the player: the ring's button stays the player's choice.
  focusWithout(button) {
    if (document.activeElement === button) return;
    this.placing = true;
    try {
      button.focus({preventScroll: true});
    } finally {
      this.placing = false;
    }
  }

  // The button a dialog hands the focus back to when the one that opened it is gone.
  opener() {
    const held = this.elements.get(this.kind);
    return held ? held.button : null;
  }

  // The ring over the focused button, a little clear of it; none over the play field.
  placeRing() {
    const list = this.now.buttons;
    const at = this.shown ? this.focusedIndex(list) : -1;
    const target = at >= 0 ? list[at] : undefined;
    if (!target || target.field) {
      if (!this.ring.hidden) this.ring.hidden = true;
      return;
    }
    const scale = this.scale();
    const place = [
      target.left * scale - RING_GAP, target.top * scale - RING_GAP,
      (target.right - target.left) * scale + 2 * RING_GAP,
      (target.bottom - target.top) * scale + 2 * RING_GAP
    ].map(px);
    const [left, top, width, height] = place;
    if (this.ring.style.left !== left || this.ring.style.top !== top ||
        this.ring.style.width !== width || this.ring.style.height !== height) {
      Object.assign(this.ring.style, {left, top, width, height});
    }
    if (this.ring.hidden) this.ring.hidden = false;
  }
}
