// web/serve.mjs serves the regular files inside its folder and nothing else: not a link that
// leads out of it, not a folder, not a path that climbs out; a link that stays inside is fine.
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {serve} from '../../web/serve.mjs';

test('only regular files whose real path is inside the folder are served', async () => {
  const top = mkdtempSync(join(tmpdir(), 'zintra-serve-'));
  const dist = join(top, 'web-dist');
  mkdirSync(join(dist, 'sub'), {recursive: true});
  writeFileSync(join(dist, 'index.html'), '<p>page</p>');
  writeFileSync(join(top, 'secret.txt'), 'outside');
  mkdirSync(join(top, 'elsewhere'));
  writeFileSync(join(top, 'elsewhere', 'a.txt'), 'outside too');
  symlinkSync(join(top, 'secret.txt'), join(dist, 'leak.txt'));
  symlinkSync(join(top, 'elsewhere'), join(dist, 'linked'));
  symlinkSync('/etc/passwd', join(dist, 'passwd.txt'));
  symlinkSync(join(dist, 'index.html'), join(dist, 'sub', 'again.html'));
  // A compressed copy that leads out must not stand in for the file either.
  symlinkSync(join(top, 'secret.txt'), join(dist, 'index.html.gz'));
  const {server, address} = await serve(dist, 0);
  try {
    const cases = [
      ['/', 200, '<p>page</p>'],
      ['/sub/again.html', 200, '<p>page</p>'],
      ['/leak.txt', 404],
      ['/linked/a.txt', 404],
      ['/passwd.txt', 404],
      ['/sub', 404],
      ['/%2e%2e/secret.txt', 404],
      ['/..%2fsecret.txt', 404],
    ];
    for (const [path, status, body] of cases) {
      const answer = await fetch(new URL(path, address), {headers: {'Accept-Encoding': 'gzip'}});
      assert.equal(answer.status, status, path);
      const text = await answer.text();
      if (body !== undefined) assert.equal(text, body, path);
      assert.ok(!text.includes('outside') && !text.includes('root:'), path);
    }
  } finally {
    server.close();
    rmSync(top, {recursive: true, force: true});
  }
});

// Every answer, a refusal too, carries the security headers: the build's own when it wrote
// them (its policy naming its board), else the same without a board; a header the file holds
// that could split the answer is not sent.
test('every answer carries the build\'s security headers, or the defaults', async () => {
  const top = mkdtempSync(join(tmpdir(), 'zintra-serve-'));
  const plain = join(top, 'plain');
  const built = join(top, 'built');
  for (const dir of [plain, built]) {
    mkdirSync(dir);
    writeFileSync(join(dir, 'index.html'), '<p>page</p>');
  }
  const policy = "default-src 'self'; connect-src 'self' https://board.zintra.test";
  writeFileSync(join(built, 'headers.json'), JSON.stringify({
    'Content-Security-Policy': policy,
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
    'X-Split': 'a\r\nSet-Cookie: b=c',
  }));
  const servers = [];
  try {
    for (const [dir, want] of [[plain, /^default-src 'self'; .*frame-ancestors 'none'$/],
                               [built, new RegExp('^' + policy + '$')]]) {
      const {server, address} = await serve(dir, 0);
      servers.push(server);
      for (const [path, status] of [['/', 200], ['/missing', 404]]) {
        const answer = await fetch(new URL(path, address));
        assert.equal(answer.status, status);
        assert.match(answer.headers.get('content-security-policy'), want, path);
        assert.equal(answer.headers.get('x-content-type-options'), 'nosniff');
        assert.equal(answer.headers.get('referrer-policy'), 'no-referrer');
        assert.equal(answer.headers.get('x-split'), null);
        assert.equal(answer.headers.get('set-cookie'), null);
      }
    }
  } finally {
    for (const server of servers)
      server.close();
    rmSync(top, {recursive: true, force: true});
  }
});
