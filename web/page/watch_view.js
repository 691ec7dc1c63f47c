// Watching a run from the board: the game's own code plays the run's recording on the canvas,
// exactly as it was played, while the player's own game stands still. Pause and play, 1x, 2x
// and 4x, a scrubber, and the run's name, points and date; Escape or Close goes back to the
// board where it was. Keys: Space pauses, the arrows seek five seconds, 1, 2 and 4 set the speed.

const SPEEDS = [1, 2, 4];
const SEEK_FRAMES = 300;  // five seconds of frames
// While a run plays, the scrubber and the clock follow it four times a second, which reads as
// smooth: touching them every frame costs a style and layout pass a frame, more than a slow
// phone's frame can spare.
const FOLLOW_FRAMES = 15;
const FETCH_FAILED = 'This run can\u2019t be fetched right now. Try again in a moment.';
const GONE = 'This run is no longer kept: only runs in a top 100 can be watched.';

function make(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function button(className, text, label) {
  const node = make('button', className, text);
  node.type = 'button';
  if (label) node.setAttribute('aria-label', label);
  return node;
}

function clock(milliseconds) {
  const seconds = Math.floor(milliseconds / 1000);
  return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
}

function day(milliseconds) {
  if (!Number.isFinite(milliseconds)) return '';
  return new Date(milliseconds).toLocaleDateString(undefined, {
    day: 'numeric',
    month: 'short',
    year: 'numeric',
    timeZone: 'UTC',
  });
}

export class WatchView {
  // player: the module's watch functions (open, state, seek, speed, pause, stop); fetch(runId)
  // resolves to the recording's bytes, or rejects with the answer's status; onClose() runs as
  // the view goes, to bring the board back.
  constructor(root, {player, fetch, onClose}) {
    this.root = root;
    this.player = player;
    this.fetch = fetch;
    this.onClose = onClose;
    this.active = false;  // a run plays: the page's frame loop hands it the frames
    this.shown = '';      // the last state drawn into the controls
    this.asked = 0;
    this.pushed = false;
    this.build();
    root.addEventListener('pointerdown', (event) => event.stopPropagation());
    window.addEventListener('keydown', (event) => this.key(event), {capture: true});
    // The back gesture goes back to the board rather than leaving the game. The board comes
    // back only once the history has: its own listener would take the step for its closing.
    this.returning = false;
    window.addEventListener('popstate', () => {
      if (this.returning) {
        this.returning = false;
        this.onClose();
        return;
      }
      if (!this.visible()) return;
      this.pushed = false;
      this.close();
    });
  }

  build() {
    this.root.setAttribute('role', 'region');
    this.root.setAttribute('aria-label', 'Watching a run');
    this.title = make('p', 'title');
    this.message = make('p', 'message');
    this.message.setAttribute('role', 'alert');
    this.playButton = button('play', '\u275a\u275a', 'Pause');
    this.playButton.addEventListener('click', () => this.togglePause());
    this.speedButtons = SPEEDS.map((speed) => {
      const node = button('speed', speed + '\u00d7', speed + ' times speed');
      node.addEventListener('click', () => this.setSpeed(speed));
      return node;
    });
    this.scrubber = make('input', 'scrubber');
    this.scrubber.type = 'range';
    this.scrubber.min = '0';
    this.scrubber.step = '1';
    this.scrubber.setAttribute('aria-label', 'Position in the run');
    this.scrubber.addEventListener('input', () => {
      if (this.active) this.player.seek(Number(this.scrubber.value));
    });
    this.time = make('span', 'time');
    this.closeButton = button('close', 'Close', 'Back to the leaderboard');
    this.closeButton.addEventListener('click', () => this.close());
    const controls = make('div', 'controls');
    controls.append(this.playButton, ...this.speedButtons, this.scrubber, this.time);
    this.controls = controls;
    // Low on the screen, so the score at the top of the field stays in sight.
    const bar = make('div', 'bar');
    bar.append(this.title, controls);
    this.root.append(this.closeButton, this.message, bar);
  }

  visible() { return !this.root.hidden; }

  // entry: a board row ({run_id, name, score, played_ms}).
  open(entry) {
    const asked = ++this.asked;
    this.root.hidden = false;
    this.active = false;
    this.shown = '';
    try {
      history.pushState({zintraWatch: true}, '');
      this.pushed = true;
    } catch (refused) {
      this.pushed = false;
    }
    this.title.textContent = [entry.name, entry.score + ' points', day(entry.played_ms)]
                                 .filter(Boolean)
                                 .join(' \u00b7 ');
    this.say('Loading the run\u2026');
    this.controls.hidden = true;
    this.closeButton.focus({preventScroll: true});
    this.fetch(entry.run_id)
        .then((bytes) => {
          if (asked !== this.asked || !this.visible()) return;
          const problem = this.player.open(bytes, entry.run_id);
          if (problem) {
            this.say(problem);
            return;
          }
          this.say('');
          this.controls.hidden = false;
          this.active = true;
          this.playButton.focus({preventScroll: true});
          this.update();
        })
        .catch((status) => {
          if (asked === this.asked) this.say(status === 404 ? GONE : FETCH_FAILED);
        });
  }

  close() {
    if (!this.visible()) return;
    ++this.asked;
    if (this.active) this.player.stop();
    this.active = false;
    this.root.hidden = true;
    if (this.pushed) {
      this.pushed = false;
      this.returning = true;
      history.back();
      return;
    }
    this.onClose();
  }

  say(text) {
    this.message.textContent = text;
    this.message.hidden = text === '';
  }

  // At the end, play starts the run again.
  togglePause() {
    const state = this.player.state();
    if (!state) return;
    if (state.ended) {
      this.player.seek(state.first);
      this.player.pause(false);
    } else {
      this.player.pause(!state.paused);
    }
    this.update();
  }

  setSpeed(speed) {
    this.player.speed(speed);
    this.update();
  }

  seekBy(frames) {
    const state = this.player.state();
    if (state) this.player.seek(Math.max(state.first, state.frame + frames));
    this.update();
  }

  key(event) {
    if (!this.visible()) return;
    // Keys meant for the game stay out of it while a run is watched.
    event.stopImmediatePropagation();
    if (event.key === 'Escape') {
      event.preventDefault();
      this.close();
      return;
    }
    if (!this.active) return;
    const onControl = event.target instanceof HTMLButtonElement ||
        event.target instanceof HTMLInputElement;
    if (event.key === ' ' && !(event.target instanceof HTMLButtonElement)) {
      event.preventDefault();
      this.togglePause();
    } else if (event.key === 'ArrowLeft' && !onControl) {
      this.seekBy(-SEEK_FRAMES);
    } else if (event.key === 'ArrowRight' && !onControl) {
      this.seekBy(SEEK_FRAMES);
    } else if (SPEEDS.includes(Number(event.key))) {
      this.setSpeed(Number(event.key));
    }
  }

  // After each frame: the controls follow the run, touched only when something changed.
  update() {
    const state = this.player.state();
    if (!state) return;
    const key = [
      Math.floor(state.frame / FOLLOW_FRAMES), state.paused, state.speed, state.ended, state.problem
    ].join();
    if (key === this.shown) return;
    this.shown = key;
    if (state.problem) {
      this.active = false;
      this.controls.hidden = true;
      this.say(state.problem);
      return;
    }
    this.say(state.ended ? 'Game over \u00b7 ' + state.points + ' points' : '');
    const paused = state.paused || state.ended;
    this.playButton.textContent = paused ? '\u25b6' : '\u275a\u275a';
    this.playButton.setAttribute('aria-label', paused ? 'Play' : 'Pause');
    SPEEDS.forEach((speed, i) => {
      this.speedButtons[i].setAttribute('aria-pressed', speed === state.speed ? 'true' : 'false');
    });
    this.scrubber.min = String(state.first);
    this.scrubber.max = String(state.last);
    this.scrubber.value = String(state.frame);
    this.scrubber.setAttribute('aria-valuetext', clock(state.elapsed_ms) + ' of ' +
                                                     clock(state.length_ms));
    this.time.textContent = clock(state.elapsed_ms) + ' / ' + clock(state.length_ms);
    if (state.ended && !state.paused) this.player.pause(true);
  }
}
