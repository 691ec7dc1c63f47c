// What became of each best the page offered the board, in the player's words, kept in the
// page's storage so that a reload still says it: posted with its rank, waiting to be sent, or
// why it cannot count.

import {readList} from './storage.js';

const KEY = 'zintra-board/fates';
const KEPT_FATES = 8;

// A refusal's reason, as a player would put it. Every refused best stays the best on this
// device; the words say why the board cannot take it.
const STAYS = ': it stays your best here';
const REFUSALS = {
  untimed: 'Played offline' + STAYS + ', but the leaderboard can\'t check it',
  speed_up: 'The leaderboard couldn\'t time this run' + STAYS,
  slow_motion: 'The leaderboard couldn\'t time this run' + STAYS,
  unwitnessed: 'Out of touch with the leaderboard too long to time it' + STAYS,
  expired: 'Sent too late for the leaderboard' + STAYS,
  too_large: 'Too long a run for the leaderboard to check' + STAYS,
  already_submitted: 'Already sent from this device',
};
const UNCHECKED = 'The leaderboard couldn\'t check this run' + STAYS;
// Kept runs past what the page holds, or a run whose recording could not be kept.
const DROPPED = 'Too many runs waiting: this one can\'t be sent' + STAYS;
const WAITING = 'Waiting for the leaderboard\u2026';

function ordinal(n) {
  const tens = n % 100;
  if (tens >= 11 && tens <= 13) return n + 'th';
  return n + (['th', 'st', 'nd', 'rd'][n % 10] || 'th');
}

// The line for a fate: {state: 'waiting'|'posted'|'refused'|'dropped', reason, rank}.
export function fateWords(fate) {
  if (!fate) return '';
  if (fate.state === 'waiting') return WAITING;
  if (fate.state === 'posted') {
    return typeof fate.rank === 'number' ? 'Posted \u00b7 ' + ordinal(fate.rank) + ' today' :
                                           'Posted';
  }
  if (fate.state === 'dropped') return DROPPED;
  return REFUSALS[fate.reason] || UNCHECKED;
}

// The fates of the newest few bests, by the key of their run (its recording's hash, or a name
// of the launch's own while its recording is still being taken).
export class RunFates {
  constructor(storage) {
    this.storage = storage;
    this.listeners = [];
  }

  list() { return readList(this.storage, KEY, (fate) => typeof fate.key === 'string'); }

  of(key) { return this.list().find((fate) => fate.key === key) || null; }

  latest() {
    const fates = this.list();
    return fates.length > 0 ? fates[fates.length - 1] : null;
  }

  // Sets a run's fate, newest last; a run already known keeps its place.
  tell(key, points, state, {reason = null, rank = null, rekey = null} = {}) {
    const fates = this.list();
    const known = fates.find((fate) => fate.key === key);
    const fate = known || {key, points};
    Object.assign(fate, {points, state, reason, rank});
    if (rekey) fate.key = rekey;
    const kept = (known ? fates : fates.concat([fate])).slice(-KEPT_FATES);
    // Storage that refuses loses the words at the next reload; the listeners still show them.
    this.storage.write(KEY, JSON.stringify(kept));
    for (const listener of this.listeners)
      listener(fate);
    return fate;
  }

  onChange(listener) { this.listeners.push(listener); }
}
