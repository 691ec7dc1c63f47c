// Where the game takes its input: the canvas fills the page's portrait game area, and
// presses, releases and keys are queued for the module as they come.

const PRESS = 0;
const RELEASE = 1;

// The canvas fills the page's portrait game area; its backing store is that area in device
// pixels, which is the display the game is told.
export class Surface {
  constructor(canvas) {
    this.canvas = canvas;
    this.width = 1;
    this.height = 1;
    this.measure();
    this.watch();
  }

  measure() {
    const rect = this.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    this.width = Math.max(1, Math.round(rect.width * ratio));
    this.height = Math.max(1, Math.round(rect.height * ratio));
  }

  watch() {
    const measure = () => this.measure();
    window.addEventListener('resize', measure);
    window.addEventListener('orientationchange', measure);
    if (typeof ResizeObserver !== 'function') return;
    // Where the browser reports exact device pixels, they settle how a fractional size rounds.
    // Under an emulated pixel ratio Chromium reports CSS pixels there, so they are taken only
    // when they agree with the ratio.
    const observer = new ResizeObserver((entries) => {
      this.measure();
      const box = entries[0].devicePixelContentBoxSize;
      if (!box || !box[0]) return;
      const width = box[0].inlineSize;
      const height = box[0].blockSize;
      if (Math.abs(width - this.width) <= 1 && Math.abs(height - this.height) <= 1) {
        this.width = Math.max(1, width);
        this.height = Math.max(1, height);
      }
    });
    try {
      observer.observe(this.canvas, {box: 'device-pixel-content-box'});
    } catch (unsupported) {
      observer.observe(this.canvas);
    }
  }

  // Before each frame: a resize clears the canvas, so it is done only when the size changed.
  apply() {
    if (this.canvas.width !== this.width) this.canvas.width = this.width;
    if (this.canvas.height !== this.height) this.canvas.height = this.height;
  }

  // A pointer event's position in device pixels.
  pointer(event) {
    const rect = this.canvas.getBoundingClientRect();
    const sx = rect.width > 0 ? this.canvas.width / rect.width : 1;
    const sy = rect.height > 0 ? this.canvas.height / rect.height : 1;
    return [(event.clientX - rect.left) * sx, (event.clientY - rect.top) * sy];
  }
}

// Only the primary button of a mouse, a touch or a pen presses; a right or middle click is
// nobody's tap.
const primary = (event) => event.button === 0 || event.button === -1;

// Sends the stage's presses and releases to queue(kind, x, y) in the surface's device pixels;
// keys go to the focus (focus.js). With ?recording in the page's address the R key saves the
// launch's recording. While the rating prompt is up its keys are its own. The first gesture
// lets the sounds play; a hidden page suspends them and restarts the frame clock when it shows
// again.
export function listen({stage, surface, queue, focus, sounds, loop, rating, saveRecording}) {
  // Pointer events give one press per touch, never a touch and a mouse event as well. The
  // backdrop takes presses too: outside the game's area they hit no button, but still count
  // as a press anywhere.
  stage.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    if (!primary(event)) return;
    focus.pointerUsed();
    // The release then comes here even off the area's edge.
    try {
      stage.setPointerCapture(event.pointerId);
    } catch (gone) {
      // the pointer has already gone
    }
    const [x, y] = surface.pointer(event);
    queue(PRESS, x, y);
  });
  stage.addEventListener('pointerup', (event) => {
    event.preventDefault();
    if (!primary(event)) return;
    const [x, y] = surface.pointer(event);
    queue(RELEASE, x, y);
  });
  stage.addEventListener('touchmove', (event) => event.preventDefault(), {passive: false});
  stage.addEventListener('contextmenu', (event) => event.preventDefault());
  const recordingKey = new URLSearchParams(window.location.search).has('recording');
  window.addEventListener('keydown', (event) => {
    if (recordingKey && event.code === 'KeyR' && !event.repeat && !event.ctrlKey &&
        !event.metaKey) {
      saveRecording();
      return;
    }
    if (rating.visible() || event.ctrlKey || event.metaKey || event.altKey) return;
    if (focus.key(event)) event.preventDefault();
  });
  for (const gesture of ['touchend', 'click', 'keydown', 'pointerup']) {
    window.addEventListener(gesture, () => sounds.unlock(), {capture: true, passive: true});
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      sounds.suspend();
    } else {
      loop.restartClock();
      sounds.resume();
    }
  });
}
