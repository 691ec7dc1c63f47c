// The board server for the game: what the module's game services call (signedIn, signIn,
// runStarted, runFinished, submit, show, event). Nothing here is waited on by the game, and a
// server that cannot be reached only means the player plays on signed out, or with runs kept
// for a later launch.

const TOKEN_KEY = 'zintra-board/token';
const PLAYER_KEY = 'zintra-board/player';
// Kept runs are tried again this long after a try that found no server.
const RETRY_MILLISECONDS = 30000;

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
  // keeper holds the runs still to send; connect(address) gives the server's client;
  // recording() the launch's recording so far; markRun(id) writes a run mark into it;
  // onOpen() runs once the deployment's board is known; onPosted(words) tells a screen reader
  // where an accepted run put the player.
  constructor({storage, keeper, connect, recording, markRun, view, onOpen, onPosted}) {
    this.storage = storage;
    this.onPosted = onPosted || (() => {});
    this.keeper = keeper;
    this.connect = connect;
    this.onOpen = onOpen;
    this.recording = recording;
    this.markRun = markRun;
    this.view = view;
    this.client = null;
    this.token = storage.read(TOKEN_KEY) || null;
    this.player = this.readPlayer();
    this.signing = null;
    this.sending = false;
    this.retry = null;
    this.latest = null;    // the run begun last
    this.finished = null;  // the run that ended last
    window.addEventListener('online', () => this.sendKept());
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
  }

  // A player whose token the page keeps is signed in from the start of the launch.
  signedIn() { return this.client !== null && this.token !== null; }

  // The first launch creates an anonymous player; later ones check the kept one. A token the
  // server no longer knows gives way to a new player.
  signIn() {
    if (!this.client || this.signing) return;
    const create = () => this.client.createPlayer().then(({status, body}) => {
      if (status !== 201 || !body || !body.token) return;
      this.token = body.token;
      this.storage.write(TOKEN_KEY, body.token);
      this.remember(body);
    });
    const check = this.token ? this.client.me(this.token).then(({status, body}) => {
      if (status === 200 && body) {
        this.remember(body);
      } else if (status === 401) {
        this.token = null;
        return create();
      }
    }) :
                               create();
    this.signing = check.catch(() => {}).then(() => {
      this.signing = null;
      this.sendKept();
    });
  }

  // Sent in the frame the run begins; its id goes into the recording when the answer comes,
  // unless a later run has begun by then.
  runStarted() {
    const run = {runId: null, points: 0, offered: false, ready: null};
    this.latest = run;
    run.started = !this.signedIn() ? Promise.resolve() :
                                     this.client.startRun(this.token)
                                         .then(({status, body}) => {
                                           if (status !== 201 || !body || !body.run_id) return;
                                           if (this.latest !== run) return;
                                           run.runId = body.run_id;
                                           this.markRun(body.run_id);
                                         })
                                         .catch(() => {});
  }

  // At game over: the recording is taken once the frame is done (and the run's id is in it),
  // and its hash goes to the server as the run's finish notice.
  runFinished(points) {
    const run = this.latest;
    if (!run) return;
    run.points = points;
    this.finished = run;
    run.ready = Promise.all([run.started, afterThisFrame()])
                    .then(() => {
                      run.bytes = this.recording();
                      return sha256(run.bytes);
                    })
                    .then((hash) => {
                      run.sha256 = hash;
                      if (run.runId === null) return;
                      this.client.finishRun(this.token, run.runId, hash, points).catch(() => {});
                    });
    run.ready.catch(() => {});
  }

  // The game posts a new best: when the run that just ended made it, it is kept, then sent.
  submit(best) {
    const run = this.finished;
    if (!run || run.offered || run.points !== best || !run.ready) return;
    run.offered = true;
    run.ready
        .then(() => {
          this.keeper.keep(
              {sha256: run.sha256, runId: run.runId, points: run.points, bytes: run.bytes});
          run.bytes = null;
          this.sendKept();
        })
        .catch(() => {});
  }

  // One at a time, oldest first. An answer that will not change drops the run; no answer
  // (offline, busy, too many requests) leaves the rest for later.
  sendKept() {
    if (this.sending || !this.signedIn() || this.signing) return;
    const runs = this.keeper.list();
    if (runs.length === 0) return;
    this.sending = true;
    const next = (i) => {
      if (i >= runs.length) return Promise.resolve(true);
      return this.client.submit(this.token, this.keeper.bytesOf(runs[i])).then(({status, body}) => {
        if (!settled(status)) return false;
        this.keeper.drop(runs[i].sha256);
        this.lastVerdict = body;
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

  show() {
    if (this.client) this.view.open();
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

  // For the view: one scope's board with the player's own place.
  fetchBoard(scope, limit) {
    return this.client.board(scope, limit, this.token).then(({status, body}) => {
      if (status !== 200 || !body) throw new Error('the board answered ' + status);
      return body;
    });
  }
}
