// The frame loop, run from requestAnimationFrame.

const FRAME_MICROSECONDS = 1e6 / 60;
const RECENT_FRAMES = 1024;

// Frame timing, and the figures the benchmark reads: each frame's time since the last one and
// the time the module took for it, in small rings.
export class FrameLoop {
  constructor(run) {
    this.run = run;
    this.last = null;
    this.stopped = false;
    this.count = 0;
    this.recent = new Float64Array(RECENT_FRAMES);
    this.work = new Float64Array(RECENT_FRAMES);
    this.tick = (now) => this.frame(now);
    this.bounds = null;
  }

  // With a board server, every frame's time lies within what it accepts from a real display:
  // a frame that comes too soon waits for a later one, and a stall while shown is handed over
  // as the longest frame, the rest of it told to onStall as a pause.
  bound(min, max, onStall) { this.bounds = {min, max, onStall}; }

  start() { requestAnimationFrame(this.tick); }

  stop() { this.stopped = true; }

  // After the page was hidden the next frame counts from the moment it came back.
  restartClock() { this.last = performance.now(); }

  frame(now) {
    if (this.stopped) return;
    requestAnimationFrame(this.tick);
    if (document.hidden) {
      this.last = null;
      return;
    }
    let elapsed = this.last === null ? FRAME_MICROSECONDS : Math.max(0, now - this.last) * 1000;
    if (this.bounds !== null) {
      if (elapsed < this.bounds.min) return;
      if (elapsed > this.bounds.max) {
        this.bounds.onStall(Math.round(elapsed - this.bounds.max));
        elapsed = this.bounds.max;
      }
    }
    this.last = now;
    const slot = this.count % RECENT_FRAMES;
    this.recent[slot] = elapsed / 1000;
    ++this.count;
    const started = performance.now();
    this.run(elapsed);
    this.work[slot] = performance.now() - started;
  }

  // The last frames' times and work in milliseconds, oldest first.
  figures() {
    const n = Math.min(this.count, RECENT_FRAMES);
    const deltas = [];
    const work = [];
    for (let i = this.count - n; i < this.count; ++i) {
      deltas.push(this.recent[i % RECENT_FRAMES]);
      work.push(this.work[i % RECENT_FRAMES]);
    }
    return {count: this.count, deltas, work};
  }
}
