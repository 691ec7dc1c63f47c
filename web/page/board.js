// The board server for the game: what the module's game services call (signedIn, signIn,
// runStarted, runFinished, submit, show, event). Nothing here is waited on by the game. A server
// that cannot be reached only means the player plays on signed out, or with runs kept for a
// later launch, and every best it was offered is told: posted, waiting, or why it cannot count.

import {fateWords} from './run_fates.js';
import {solveWork} from './sign_in_work.js';

const TOKEN_KEY = 'zintra-board/token';
const PLAYER_KEY = 'zintra-board/player';
// Kept runs are tried again this long after a try that found no server.
const RETRY_MILLISECONDS = 30000;
// Sign-in tries again after a failure, each wait twice the last, up to the longest.
const SIGN_IN_FIRST_WAIT_MILLISECONDS = 2000;
const SIGN_IN_LONGEST_WAIT_MILLISECONDS = 300000;
// A run whose start the board did not answer (an outage, or a sign-in still under way) asks
// again this often, as long as a late id can still time it: the board's timing allows 2 s of
// network over a whole run, so an id that came later than this would count as a speed-up.
const LATE_START_RETRY_MILLISECONDS = 500;
const LATE_START_MILLISECONDS = 1500;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

function sha256(bytes) {
  if (!window.crypto || !crypto.subtle) return Promise.reject(new Error('no SHA-256 here'));
  return crypto.subtle.digest('SHA-256', bytes).then(hex);
}

// Resolves once the frame that called has finished, so a recording then holds that frame.
const afterThisFrame = () => new Promise((resolve) => setTimeout(resolve, 0));

// Answers the server gives a submission that will never change: the run is not offered again.
const settled = (status) => status === 200 || status === 413 || status === 422;

// The best score the game had stored when a run began: what the run must beat to be a best.
function storedBest(storage) {
  const text = storage.read('zintra/saves.ini') || '';
  const found = /^\s*best_score\s*=\s*(-?\d+(\.\d+)?)\s*$/m.exec(text);
  return found ? Number(found[1]) : 0;
}

// Why a request found no board: the browser knows it is offline, or the board did not answer.
const unreachable = () => (navigator.onLine === false ? 'offline' : 'down');

// An accepted run's ranks, as a screen reader hears them; nothing when the answer has none.
function postedWords(body) {
  const scopes = body && body.scopes;
  if (!scopes) return '';
  const parts = [['day', 'today'], ['week', 'this week'], ['all', 'of all time']]
                    .filter(([scope]) => scopes[scope] && Number.isFinite(scopes[scope].rank))
                    .map(([scope, words]) => `${scopes[scope].rank} ${words}`);
  return parts.length > 0 ? 'Leaderboard rank ' + parts.join(', ') : '';
}

export class Board {
  // keeper holds the runs still to send; fates what became of each best; connect(address)
  // gives the server's client; recording() the launch's recording so far; markRun(id) writes
  // a run mark into it; witness(report) gives what reports a run's progress; line the line
  // under the game-over score; onOpen() runs once the deployment's board is known;
  // onPosted(words) tells a screen reader where an accepted run put the player.
  constructor(
      {storage, keeper, fates, connect, recording, markRun, witness, view, line, onOpen, onPosted}) {
    this.storage = storage;
    this.onPosted = onPosted || (() => {});
    this.keeper = keeper;
    this.fates = fates;
    this.connect = connect;
    this.onOpen = onOpen;
    this.recording = recording;
    this.markRun = markRun;
    this.view = view;
    this.line = line;
    this.client = null;
    this.token = storage.read(TOKEN_KEY) || null;
    this.player = this.readPlayer();
    this.signing = null;
    this.signIns = 0;
    this.signInWait = 0;
    this.signInTimer = null;
    this.reach = 'ok';  // 'ok', 'offline' or 'down': how the last request to the board went
    this.sending = false;
    this.retry = null;
    this.latest = null;    // the run begun last
    this.finished = null;  // the run that ended last
    this.lineKey = null;   // the run whose fate the game-over line tells
    this.witness = witness((runId, state) => this.client.reportRun(this.token, runId, state));
    fates.onChange((fate) => this.told(fate));
    window.addEventListener('online', () => this.retryNow());
  }

  readPlayer() {
    try {
      return JSON.parse(this.storage.read(PLAYER_KEY) || 'null');
    } catch (damaged) {
      return null;
    }
  }

  remember(player) {
    this.player = {id: player.id, name: player.name};
    this.storage.write(PLAYER_KEY, JSON.stringify(this.player));
    this.view.showName(this.player.name);
  }

  // The deployment's board, from the module once it has checked the address.
  open(address) {
    this.client = this.connect(address);
    this.view.connect(this);
    this.onOpen();
    if (this.player) this.view.showName(this.player.name);
    this.view.showFate(this.fates.latest());
  }

  // A player whose token the page keeps is signed in from the start of the launch.
  signedIn() { return this.client !== null && this.token !== null; }

  // The splash asks once a launch; the leaderboard button asks again while signed out, and then
  // the board opens to say why it cannot show yet, with a way to try again.
  signIn() {
    if (!this.client) return;
    if (++this.signIns > 1) this.view.open();
    this.trySignIn();
  }

  // The first launch creates an anonymous player (paying the board's small proof of work);
  // later ones check the kept one. A token the server no longer knows gives way to a new
  // player. A failure is tried again, later each time.
  trySignIn() {
    if (!this.client) return Promise.resolve(false);
    if (this.signing) return this.signing;
    clearTimeout(this.signInTimer);
    this.signInTimer = null;
    const attempt = this.token ? this.checkPlayer() : this.createPlayer();
    this.signing = attempt.catch(() => ({ok: false, reach: unreachable()})).then((outcome) => {
      this.signing = null;
      if (outcome.ok) {
        this.reach = 'ok';
        this.signInWait = 0;
        this.view.reachable();
        this.nameLate(this.latest);
        this.sendKept();
      } else {
        this.reach = outcome.reach || 'down';
        this.view.unreachable(this.reach);
        this.signInLater(outcome.retryAfter || 0);
      }
      return outcome.ok;
    });
    return this.signing;
  }

  signInLater(retryAfterSeconds) {
    this.signInWait = Math.min(
        SIGN_IN_LONGEST_WAIT_MILLISECONDS,
        Math.max(SIGN_IN_FIRST_WAIT_MILLISECONDS, this.signInWait * 2, retryAfterSeconds * 1000));
    // A little spread, so players behind one address do not all come back at once.
    const wait = this.signInWait * (0.8 + 0.4 * Math.random());
    this.signInTimer = setTimeout(() => this.trySignIn(), wait);
  }

  checkPlayer() {
    return this.client.me(this.token).then(({status, body}) => {
      if (status === 200 && body) {
        this.remember(body);
        return {ok: true};
      }
      if (status === 401) {
        this.token = null;
        return this.createPlayer();
      }
      return {ok: false, reach: 'down'};
    });
  }

  createPlayer() {
    return this.client.challenge()
        .then(({status, body}) => (status === 200 && body ? solveWork(body) : null))
        .then((work) => this.client.createPlayer(work))
        .then(({status, body, retryAfter}) => {
          if (status !== 201 || !body || !body.token) return {ok: false, reach: 'down', retryAfter};
          this.token = body.token;
          this.storage.write(TOKEN_KEY, body.token);
          this.remember(body);
          return {ok: true};
        });
  }

  // The view's "Try again", and the network coming back: at once, whatever the wait.
  retryNow() {
    this.signInWait = 0;
    const signedIn = this.signedIn() ? Promise.resolve(true) : this.trySignIn();
    return signedIn.then((ok) => {
      if (ok) this.sendKept();
      return ok;
    });
  }

  // Sent in the frame the run begins; its id goes into the recording when the answer comes,
  // unless a later run has begun by then. With no answer (the board briefly away, or the
  // player not yet signed in) it is asked again while a late id can still time the run.
  runStarted() {
    const run = {
      runId: null,
      points: 0,
      offered: false,
      ready: null,
      best: storedBest(this.storage),
      begun: performance.now(),
      over: false,
    };
    this.latest = run;
    this.line.say('');
    run.started = this.nameLate(run);
    // Signed out, the run's start is worth a try at once: signed in soon enough, it is timed.
    if (this.client && !this.signedIn()) this.trySignIn();
  }

  // Resolves once the run has its id, or can no longer get one.
  nameLate(run) {
    if (!run || run.over || run.runId !== null) return Promise.resolve();
    if (run.naming) return run.naming;
    const young = () => performance.now() - run.begun < LATE_START_MILLISECONDS;
    const ask = () => {
      if (!this.signedIn() || run.over || !young()) return Promise.resolve();
      return this.client.startRun(this.token)
          .then(({status, body}) => (status === 201 && body && body.run_id ? body.run_id : null),
                () => null)
          .then((runId) => {
            if (runId !== null && this.latest === run && run.runId === null && young()) {
              run.runId = runId;
              this.markRun(runId);
              this.witness.begin(runId);
              return null;
            }
            if (runId !== null || !young() || run.over) return null;
            return new Promise((resolve) => setTimeout(resolve, LATE_START_RETRY_MILLISECONDS))
                .then(ask);
          });
    };
    run.naming = ask().then(() => {
      run.naming = null;
    });
    return run.naming;
  }

  // At game over: the recording is taken once the frame is done (and the run's id is in it),
  // and its hash goes to the server as the run's finish notice. A run that beat the stored
  // best is kept for the board whether or not the player is signed in.
  runFinished(points) {
    this.witness.end();
    const run = this.latest;
    if (!run) return;
    run.points = points;
    run.over = true;
    this.finished = run;
    const best = points > run.best;
    this.lineKey = null;
    if (best) this.line.say(fateWords({state: 'waiting'}));
    run.ready = Promise.all([run.started, afterThisFrame()])
                    .then(() => {
                      run.bytes = this.recording();
                      return sha256(run.bytes);
                    })
                    .then((hash) => {
                      run.sha256 = hash;
                      if (this.finished === run && best) this.lineKey = hash;
                      if (run.runId === null || !this.signedIn()) return;
                      this.client.finishRun(this.token, run.runId, hash, points).catch(() => {});
                    });
    run.ready.catch(() => {});
    if (best) this.offer(run);
  }

  // The game posts a new best: when the run that just ended made it, it is kept, then sent.
  submit(best) {
    const run = this.finished;
    if (!run || run.points !== best) return;
    this.offer(run);
  }

  offer(run) {
    if (run.offered || !run.ready) return;
    run.offered = true;
    run.ready
        .then(() => {
          const before = this.keeper.list();
          const kept = this.keeper.keep(
              {sha256: run.sha256, runId: run.runId, points: run.points, bytes: run.bytes});
          run.bytes = null;
          const now = new Set(this.keeper.list().map((k) => k.sha256));
          for (const gone of before.filter((k) => !now.has(k.sha256)))
            this.fates.tell(gone.sha256, gone.points, 'dropped');
          this.fates.tell(run.sha256, run.points, kept ? 'waiting' : 'dropped');
          this.sendKept();
        })
        .catch(() => {});
  }

  // A fate told: on the game-over line when it is that run's, and in the board view.
  told(fate) {
    if (fate.key === this.lineKey) this.line.say(fateWords(fate));
    this.view.showFate(fate);
  }

  // One at a time, oldest first. An answer that will not change drops the run and tells its
  // fate; no answer (offline, busy, too many requests) leaves the rest for later.
  sendKept() {
    if (this.sending || !this.signedIn() || this.signing) return;
    const runs = this.keeper.list();
    if (runs.length === 0) return;
    this.sending = true;
    const next = (i) => {
      if (i >= runs.length) return Promise.resolve(true);
      const bytes = this.keeper.bytesOf(runs[i]);
      return this.client.submit(this.token, bytes, runs[i].runId).then(({status, body}) => {
        if (!settled(status)) return false;
        this.keeper.drop(runs[i].sha256);
        this.lastVerdict = body;
        this.tellVerdict(runs[i], status, body);
        if (status === 200) {
          this.view.stale();
          this.onPosted(postedWords(body));
        }
        return next(i + 1);
      });
    };
    next(0).catch(() => false).then((done) => {
      this.sending = false;
      if (!done && this.retry === null) {
        this.retry = setTimeout(() => {
          this.retry = null;
          this.sendKept();
        }, RETRY_MILLISECONDS);
      }
    });
  }

  tellVerdict(run, status, body) {
    const verdict = body || {};
    if (status === 200) {
      const day = verdict.scopes && verdict.scopes.day;
      this.fates.tell(run.sha256, run.points, 'posted', {rank: day ? day.rank : null});
    } else {
      this.fates.tell(
          run.sha256, run.points, 'refused', {reason: verdict.reason || (status === 413 ? 'too_large' : null)});
    }
  }

  show() {
    if (!this.client) return;
    this.view.open();
  }

  event(name) {
    if (this.client) this.client.event(name);
  }

  // For the view: a new generated name.
  rename() {
    if (!this.signedIn()) return Promise.reject(new Error('signed out'));
    return this.client.newName(this.token).then(({status, body}) => {
      if (status !== 200 || !body) throw new Error('no new name');
      this.remember(body);
      return body.name;
    });
  }

  // For the view: the player and everything of theirs removed from the board. The page forgets
  // them too, with the runs it kept to send; the next launch signs a new player in.
  forget() {
    if (!this.signedIn()) return Promise.reject(new Error('signed out'));
    return this.client.forget(this.token).then(({status}) => {
      // Unknown already is as good as deleted.
      if (status !== 204 && status !== 401) throw new Error('the board answered ' + status);
      for (const run of this.keeper.list()) this.keeper.drop(run.sha256);
      this.token = null;
      this.player = null;
      this.storage.remove(TOKEN_KEY);
      this.storage.remove(PLAYER_KEY);
    });
  }

  // For the watch view: a kept run's recording, from anyone's browser (no token needed).
  recordingOf(runId) {
    if (!this.client) return Promise.reject(0);
    return this.client.recording(runId);
  }

  // For the view: one scope's board with the player's own place. Rejects with the reach
  // ('offline' or 'down') when there is no board to show.
  fetchBoard(scope, limit) {
    if (!this.signedIn()) return Promise.reject(this.reach === 'ok' ? unreachable() : this.reach);
    return this.client.board(scope, limit, this.token)
        .then(
            ({status, body}) => {
              if (status !== 200 || !body) throw 'down';
              this.reach = 'ok';
              return body;
            },
            () => {
              throw unreachable();
            })
        .catch((reach) => {
          this.reach = reach === 'offline' ? 'offline' : 'down';
          throw this.reach;
        });
  }
}
