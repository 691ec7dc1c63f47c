// The leaderboard over the game: Today, This week and All time; the top twenty and the
// player's own place among its neighbours; the player's generated name with a button for a new
// one; what became of the latest best. When there is no board to show it says why, offline or
// the board away, with a way to try again. It closes with its button, Escape or the browser's
// back gesture. It is a modal dialog with a tab and a tab panel for each scope, as the WAI-ARIA
// patterns have them.

import {markSelected, ModalFocus, rovingTabs} from './dialogs.js';
import {fateWords} from './run_fates.js';

const TOP = 20;
const SCOPES = [
  {scope: 'day', label: 'Today', none: 'No score today yet.'},
  {scope: 'week', label: 'This week', none: 'No score this week yet.'},
  {scope: 'all', label: 'All time', none: 'No score yet.'},
];
const UNREACHABLE = {
  offline: 'You\'re offline. The leaderboard shows once you\'re back online.',
  down: 'Can\'t reach the leaderboard right now.',
};

function make(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

// Words a screen reader hears in a row, between what the row shows.
function spoken(text) {
  return make('span', 'spoken', text);
}

export class BoardView {
  // fallback() gives what takes the focus back on closing when what had it is gone.
  constructor(root, fallback) {
    this.root = root;
    this.modal = new ModalFocus(root, fallback);
    this.board = null;
    this.scope = 'day';
    this.asked = 0;  // the number of the latest load, so a late answer is dropped
    this.pushed = false;
    this.onWatch = null;  // (entry): a row's run is to be watched
    this.watched = null;  // the row whose run is being watched, to come back to
    this.build();
    root.addEventListener('pointerdown', (event) => event.stopPropagation());
    window.addEventListener('keydown', (event) => {
      if (!this.visible()) return;
      if (event.key === 'Escape') this.close();
      this.modal.trap(event);
      this.tabKey(event);
      // Keys meant for the game stay out of it while the board is up.
      event.stopImmediatePropagation();
    }, {capture: true});
    window.addEventListener('popstate', () => {
      if (!this.visible()) return;
      this.pushed = false;
      this.hide();
    });
  }

  build() {
    const panel = make('div', 'panel');
    panel.setAttribute('role', 'dialog');
    panel.setAttribute('aria-modal', 'true');
    panel.setAttribute('aria-labelledby', 'board-title');
    const head = make('div', 'head');
    const title = make('h2', null, 'Leaderboard');
    title.id = 'board-title';
    this.closeButton = make('button', 'close', '\u00d7');
    this.closeButton.type = 'button';
    this.closeButton.setAttribute('aria-label', 'Close');
    this.closeButton.addEventListener('click', () => this.close());
    head.append(title, this.closeButton);

    const tabs = make('div', 'tabs');
    tabs.setAttribute('role', 'tablist');
    tabs.setAttribute('aria-label', 'Scores');
    this.sheets = [];
    this.tabs = SCOPES.map(({scope, label}) => {
      const tab = make('button', 'tab', label);
      tab.type = 'button';
      tab.id = 'board-tab-' + scope;
      tab.setAttribute('role', 'tab');
      tab.setAttribute('aria-controls', 'board-panel-' + scope);
      tab.dataset.scope = scope;
      tab.addEventListener('click', () => this.load(scope));
      tabs.append(tab);
      const sheet = make('div', 'sheet');
      sheet.id = 'board-panel-' + scope;
      sheet.setAttribute('role', 'tabpanel');
      sheet.setAttribute('aria-labelledby', tab.id);
      sheet.tabIndex = 0;
      sheet.hidden = true;
      this.sheets.push(sheet);
      return tab;
    });
    this.tabKey = rovingTabs(this.tabs, (index) => this.load(SCOPES[index].scope));

    const me = make('div', 'me');
    const who = make('div', 'who');
    who.append(make('span', 'label', 'You are'));
    this.name = make('strong', 'name', '\u2026');
    who.append(this.name);
    this.renameButton = make('button', 'rename', 'New name');
    this.renameButton.type = 'button';
    this.renameButton.addEventListener('click', () => this.rename());
    me.append(who, this.renameButton);
    this.summary = make('div', 'summary');
    this.fate = make('div', 'fate');
    this.fate.hidden = true;

    this.body = make('div', 'body');
    this.spinner = make('div', 'spinner');
    this.spinner.setAttribute('role', 'status');
    this.spinner.setAttribute('aria-label', 'Loading');
    this.message = make('p', 'message');
    this.retryButton = make('button', 'retry', 'Try again');
    this.retryButton.type = 'button';
    this.retryButton.hidden = true;
    this.retryButton.addEventListener('click', () => this.tryAgain());
    this.rows = make('ol', 'rows');
    this.rows.setAttribute('aria-label', 'Rank, name and score');
    this.body.append(this.spinner, this.message, this.retryButton, this.rows);

    this.forgetButton = make('button', 'forget', 'Delete my scores');
    this.forgetButton.type = 'button';
    this.forgetButton.addEventListener('click', () => this.askToForget());
    this.confirm = make('div', 'confirm');
    this.confirm.setAttribute('role', 'group');
    this.confirm.setAttribute('aria-labelledby', 'board-confirm');
    const question = make('p', null, 'Delete your name and every score and run of yours from the leaderboard? This can\u2019t be undone.');
    question.id = 'board-confirm';
    this.confirmYes = make('button', 'yes', 'Delete');
    this.confirmYes.type = 'button';
    this.confirmYes.addEventListener('click', () => this.forget());
    this.confirmNo = make('button', 'no', 'Keep');
    this.confirmNo.type = 'button';
    this.confirmNo.addEventListener('click', () => this.keepScores());
    this.confirm.append(question, this.confirmYes, this.confirmNo);
    this.confirm.hidden = true;
    this.forgotten = make('p', 'forgotten');
    this.forgotten.setAttribute('role', 'status');
    const foot = make('div', 'foot');
    foot.append(this.forgetButton, this.confirm, this.forgotten);

    panel.append(head, tabs, me, this.fate, ...this.sheets, foot);
    this.root.append(panel);
  }

  connect(board) { this.board = board; }

  showName(name) { this.name.textContent = name; }

  // The latest best's fate, with its points: the board's best and the game's differ only with
  // this said.
  showFate(fate) {
    const words = fateWords(fate);
    this.fate.hidden = words === '';
    this.fate.textContent = words === '' ? '' : 'Your ' + fate.points + ': ' + words;
    this.fate.classList.toggle('posted', fate !== null && fate.state === 'posted');
  }

  // The board could not be reached (signing in, or loading): said at once when it is up.
  unreachable(reach) {
    if (this.visible() && !this.loaded) this.failed(reach);
  }

  // Signed in after all: a board that was waiting for it loads.
  reachable() {
    if (this.visible() && !this.loaded) this.load(this.scope);
  }

  tryAgain() {
    this.retryButton.hidden = true;
    this.message.hidden = true;
    this.spinner.hidden = false;
    this.board.retryNow().then((ok) => {
      if (ok) this.load(this.scope);
      else this.failed(this.board.reach);
    });
  }

  failed(reach) {
    this.spinner.hidden = true;
    this.say(UNREACHABLE[reach] || UNREACHABLE.down);
    this.retryButton.hidden = false;
  }

  visible() { return !this.root.hidden; }

  open() {
    if (this.visible()) return;
    this.root.hidden = false;
    // The page's shape around the board (the turn hint keeps a band of its own beside it).
    document.body.classList.add('board-open');
    // The back gesture closes the board rather than leaving the game.
    try {
      history.pushState({zintraBoard: true}, '');
      this.pushed = true;
    } catch (refused) {
      this.pushed = false;
    }
    this.forgetButton.disabled = !this.board.signedIn();
    this.load(this.scope);
    this.modal.open(this.closeButton);
  }

  close() {
    if (!this.visible()) return;
    if (this.pushed) {
      this.pushed = false;
      history.back();  // its popstate finds the board already hidden
    }
    this.hide();
  }

  hide() {
    if (this.root.hidden) return;
    this.root.hidden = true;
    document.body.classList.remove('board-open');
    this.modal.close();
  }

  // Out of sight while a run is watched, and back as it was, the row's button in focus.
  suspend() { this.root.hidden = true; }

  resume() {
    this.root.hidden = false;
    if (this.watched && this.watched.isConnected) {
      this.watched.focus({preventScroll: false});
    } else {
      this.closeButton.focus({preventScroll: true});
    }
  }

  // An accepted run changes the board: the next look loads it afresh.
  stale() {
    if (this.visible()) this.load(this.scope);
  }

  load(scope) {
    this.scope = scope;
    const index = SCOPES.findIndex((s) => s.scope === scope);
    for (const tab of this.tabs)
      tab.classList.toggle('on', tab.dataset.scope === scope);
    markSelected(this.tabs, index);
    // One summary and list, shown in the selected scope's panel.
    this.sheets.forEach((sheet, i) => {
      sheet.hidden = i !== index;
    });
    this.sheets[index].append(this.summary, this.body);
    const asked = ++this.asked;
    this.rows.replaceChildren();
    this.summary.textContent = '';
    this.message.hidden = true;
    this.retryButton.hidden = true;
    this.spinner.hidden = false;
    this.loaded = false;
    // Still signing in: the answer to that loads the board or says why not.
    if (!this.board.signedIn() && this.board.signing) return;
    this.board.fetchBoard(scope, TOP)
        .then((answer) => {
          if (asked !== this.asked) return;
          this.loaded = true;
          this.fill(scope, answer);
        })
        .catch((reach) => {
          if (asked === this.asked) this.failed(reach);
        });
  }

  say(text) {
    this.message.textContent = text;
    this.message.hidden = false;
  }

  fill(scope, answer) {
    this.spinner.hidden = true;
    const mine = this.board.player ? this.board.player.id : null;
    const top = Array.isArray(answer.top) ? answer.top : [];
    const me = answer.me || null;
    const {none} = SCOPES.find((s) => s.scope === scope);
    this.summary.textContent = me ? 'Your best ' + me.score + ' \u00b7 rank ' + me.rank : none;
    if (top.length === 0) {
      this.say('Nobody is on this board yet. Play a run!');
      return;
    }
    const shown = new Set();
    for (const entry of top) {
      this.rows.append(this.row(entry, mine, false));
      shown.add(entry.id);
    }
    // The player's own place, with the players just above and below, when the top leaves it out.
    const around = me && Array.isArray(me.around) ? me.around : [];
    if (around.some((entry) => !shown.has(entry.id))) {
      const gap = make('li', 'gap', '\u22ef');
      gap.setAttribute('aria-hidden', 'true');
      this.rows.append(gap);
      for (const entry of around) {
        if (!shown.has(entry.id)) this.rows.append(this.row(entry, mine, true));
      }
    }
  }

  row(entry, mine, near) {
    const item = make('li', 'row');
    if (entry.id === mine) {
      item.classList.add('mine');
      item.setAttribute('aria-current', 'true');
      item.append(spoken('You: '));
    } else if (near) {
      item.classList.add('near');
    }
    item.append(
        spoken('Rank '), make('span', 'rank', String(entry.rank)), spoken(', '),
        make('span', 'who', entry.name), spoken(', score '),
        make('span', 'score', String(entry.score)));
    if (entry.watchable && entry.run_id && this.onWatch) {
      const watch = make('button', 'watch', 'Watch');
      watch.type = 'button';
      watch.setAttribute('aria-label', 'Watch ' + entry.name + '\u2019s run of ' + entry.score);
      watch.addEventListener('click', () => {
        this.watched = watch;
        this.onWatch(entry);
      });
      item.append(watch);
    }
    return item;
  }

  askToForget() {
    this.forgetButton.hidden = true;
    this.confirm.hidden = false;
    this.confirmNo.focus({preventScroll: true});
  }

  keepScores() {
    this.confirm.hidden = true;
    this.forgetButton.hidden = false;
    this.forgetButton.focus({preventScroll: true});
  }

  forget() {
    this.confirmYes.disabled = true;
    this.board.forget()
        .then(() => {
          this.keepScores();
          this.forgetButton.disabled = true;
          this.showName('\u2014');
          this.forgotten.textContent = 'Your name and scores are deleted.';
          this.load(this.scope);
        })
        .catch(() => {
          this.keepScores();
          this.say(OFFLINE);
        })
        .finally(() => {
          this.confirmYes.disabled = false;
        });
  }

  rename() {
    this.renameButton.disabled = true;
    this.board.rename()
        .then(() => this.load(this.scope))
        .catch(() => this.failed(this.board.reach === 'offline' ? 'offline' : 'down'))
        .finally(() => {
          this.renameButton.disabled = false;
        });
  }
}
