// The runs waiting to go to the board, kept in the page's storage so that a lost network or a
// closed page loses none: the newest few, each once.

import {readList} from './storage.js';

const KEY = 'zintra-board/runs';
const KEPT_RUNS = 5;

function toBase64(bytes) {
  let text = '';
  const CHUNK = 0x8000;
  for (let i = 0; i < bytes.length; i += CHUNK) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + CHUNK));
  }
  return btoa(text);
}

function fromBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i)
    bytes[i] = raw.charCodeAt(i);
  return bytes;
}

// A kept run: {sha256, runId (null when it began with no answer), points, recording (base64)}.
// keep() takes the recording's bytes; bytesOf() gives them back.
export class RunKeeper {
  constructor(storage) { this.storage = storage; }

  list() { return readList(this.storage, KEY, (run) => typeof run.sha256 === 'string'); }

  // A run kept again (the same recording, or the same run id) stays one entry. Past the bound
  // the oldest go; when storage is full, the oldest go until the rest fit.
  keep({sha256, runId, points, bytes}) {
    const run = {sha256, runId, points, recording: toBase64(bytes)};
    const others = this.list().filter(
        (kept) => kept.sha256 !== run.sha256 && (run.runId === null || kept.runId !== run.runId));
    const runs = others.concat([run]).slice(-KEPT_RUNS);
    while (runs.length > 0 && !this.storage.write(KEY, JSON.stringify(runs)))
      runs.shift();
    return runs.length > 0;
  }

  bytesOf(run) { return fromBase64(run.recording); }

  drop(sha256) {
    const runs = this.list();
    const left = runs.filter((kept) => kept.sha256 !== sha256);
    if (left.length !== runs.length) this.storage.write(KEY, JSON.stringify(left));
  }
}
