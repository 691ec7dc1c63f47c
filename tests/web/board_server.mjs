// A zintra-board for the browser tests: run on a loopback port with SQLite in a folder of the
// test's, stopped and started again at will, and the browser build laid out to name it.
//   ZINTRA_BOARD_SERVER  the zintra-board to run (default: build/dev/zintra-board)
import {execFileSync, spawn} from 'node:child_process';
import {mkdtempSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {closedPort} from './loopback_guard.mjs';

const ROOT = new URL('../..', import.meta.url).pathname;
const SERVER = process.env.ZINTRA_BOARD_SERVER || join(ROOT, 'build/dev/zintra-board');

// A loopback port for the board, free a moment ago.
export const freePort = closedPort;

// The browser build naming the board at `board`, laid out from the module web.sh built.
export function boardBuild(board) {
  const dist = mkdtempSync(join(tmpdir(), 'zintra-board-dist-'));
  execFileSync('/usr/bin/python3', [
    join(ROOT, 'tools/web_assets.py'), join(ROOT, 'assets'), join(ROOT, 'web'),
    join(ROOT, 'build/web/web-module'), dist, board, '--for-testing'
  ], {stdio: ['ignore', 'ignore', 'inherit']});
  return dist;
}

// zintra-board on a port, with its SQLite file in a folder that outlives its restarts.
export class BoardServer {
  constructor(port, folder) {
    this.port = port;
    this.store = 'sqlite:' + join(folder, 'board.sqlite');
    this.process = null;
    this.options = [];
  }

  // options: more of zintra-board's options (limits), kept for later starts.
  async start(origin, options) {
    this.origin = origin || this.origin;
    this.options = options || this.options;
    const child = spawn(
        SERVER,
        [
          '--store', this.store, '--host', '127.0.0.1', '--port', String(this.port), '--origin',
          this.origin, '--assets', join(ROOT, 'assets'), ...this.options
        ],
        {stdio: ['ignore', 'pipe', 'inherit']});
    this.process = child;
    await new Promise((resolve, reject) => {
      let out = '';
      child.stdout.on('data', (chunk) => {
        out += chunk;
        if (out.includes('"listening"')) resolve();
      });
      child.once('exit', (code) => reject(new Error('zintra-board exited with ' + code)));
    });
  }

  async stop() {
    const child = this.process;
    if (!child || child.exitCode !== null) return;
    this.process = null;
    const exited = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGTERM');
    await exited;
  }

  stats() {
    return JSON.parse(execFileSync(SERVER, ['stats', '--store', this.store], {encoding: 'utf8'}));
  }

  async json(path) {
    const answer = await fetch(`http://127.0.0.1:${this.port}${path}`);
    return answer.json();
  }
}
