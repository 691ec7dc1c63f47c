// A small static file server for the browser build, on the loopback address only. Text and
// the module go out compressed (brotli or gzip, as the browser accepts); every answer carries
// an ETag, so a revalidation costs a 304; files with a content hash in their name may be
// cached for good. Only regular files whose real path lies inside DIR are served: a link that
// leads out of it is as good as missing. Every answer carries the security headers the build
// wrote into DIR/headers.json (its Content-Security-Policy names the board when it has one), or
// the same without a board when the folder has none.
//   node web/serve.mjs [DIR] [PORT]    DIR defaults to web-dist, PORT to 8080 (0: any free port)
import {createHash} from 'node:crypto';
import {readFile, realpath, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.wav': 'audio/wav',
  '.mp3': 'audio/mpeg',
  '.ttf': 'font/ttf',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.ini': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
// PNG, WebP, MP3 and WOFF2 are compressed already.
const COMPRESSIBLE = new Set(
    ['.html', '.css', '.js', '.mjs', '.wasm', '.txt', '.ini', '.json', '.webmanifest', '.ttf', '.wav']);
// For a folder the build step did not lay out: what it writes for a build without a board.
const DEFAULT_HEADERS = {
  'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
      "object-src 'none'; base-uri 'none'; frame-ancestors 'none'",
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
};

// The build's own headers, when it wrote them; only header names and text values are taken.
async function securityHeaders(root) {
  const text = await readFile(join(root, 'headers.json'), 'utf8').catch(() => null);
  if (text === null) return DEFAULT_HEADERS;
  const written = JSON.parse(text);
  const headers = {};
  for (const [name, value] of Object.entries(written)) {
    if (/^[A-Za-z-]+$/.test(name) && typeof value === 'string' && !/[\r\n]/.test(value))
      headers[name] = value;
  }
  return headers;
}

// name.0123456789.ext, as the build step names every file but the page and its worker.
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

// The file a request names inside root, or null when it would leave it.
function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://host').pathname);
  } catch (malformed) {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// The file as it really is, links followed, when that is a regular file inside root (itself a
// real path); else null.
async function servable(root, file) {
  const real = await realpath(file).catch(() => null);
  if (!real || !real.startsWith(root + sep)) return null;
  const info = await stat(real).catch(() => null);
  return info && info.isFile() ? {file: real, info} : null;
}

function encodingFor(request, file) {
  if (!COMPRESSIBLE.has(extname(file))) return 'identity';
  const accepted = String(request.headers['accept-encoding'] || '');
  if (/\bbr\b/.test(accepted)) return 'br';
  if (/\bgzip\b/.test(accepted)) return 'gzip';
  return 'identity';
}

function compress(bytes, encoding) {
  if (encoding === 'br') {
    return brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: 11,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
  }
  if (encoding === 'gzip') return gzipSync(bytes, {level: 9});
  return bytes;
}

// The build's own compressed copy of a file (NAME.br, NAME.gz), when it is as new as the file.
async function compressedCopy(root, file, info, encoding) {
  const copy = await servable(root, file + (encoding === 'br' ? '.br' : '.gz'));
  return copy && copy.info.mtimeMs >= info.mtimeMs ? copy : null;
}

// Each file's bytes per encoding, made once per version of the file on disk, from the build's
// compressed copy where there is one: compressing while a browser waits holds every other
// answer up.
class Bodies {
  constructor(root) {
    this.root = root;
    this.entries = new Map();
  }

  async get(file, info, encoding) {
    const key = file + '\n' + encoding;
    const copy =
        encoding === 'identity' ? null : await compressedCopy(this.root, file, info, encoding);
    const version = [info, copy && copy.info].map((i) => i && i.mtimeMs + ':' + i.size).join();
    const known = this.entries.get(key);
    if (known && known.version === version) return known;
    const bytes = copy ? await readFile(copy.file) : compress(await readFile(file), encoding);
    const tag = createHash('sha256').update(bytes).digest('base64url').slice(0, 22);
    const entry = {
      version,
      bytes,
      etag: `"${tag}${encoding === 'identity' ? '' : '-' + encoding}"`
    };
    this.entries.set(key, entry);
    return entry;
  }
}

function matches(request, etag) {
  const asked = request.headers['if-none-match'];
  return asked !== undefined && asked.split(',').some((t) => t.trim().replace(/^W\//, '') === etag);
}

async function answer(root, bodies, security, request, response) {
  for (const [name, value] of Object.entries(security))
    response.setHeader(name, value);
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  const named = fileFor(root, request.url);
  const found = named ? await servable(root, named) : null;
  if (!found) {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    return;
  }
  // The name asked for says the type; the bytes come from where it really is.
  const {file, info} = found;
  const encoding = encodingFor(request, named);
  const body = await bodies.get(file, info, encoding);
  const headers = {
    'ETag': body.etag,
    'Last-Modified': new Date(info.mtimeMs).toUTCString(),
    'Vary': 'Accept-Encoding',
    // The page and the worker are looked at again on each visit; hashed files never change.
    'Cache-Control': HASHED.test(named) ? 'public, max-age=31536000, immutable' : 'no-cache',
  };
  if (matches(request, body.etag)) {
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Type'] = TYPES[extname(named)] || 'application/octet-stream';
  headers['Content-Length'] = body.bytes.length;
  if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body.bytes);
}

// What the server has sent: the requests, and the bytes on the wire (headers and bodies).
export class Traffic {
  constructor() {
    this.requests = [];
    this.open = new Set();
    this.closed = 0;
    this.base = 0;
  }

  watch(server) {
    server.on('request', (request) => this.requests.push(request.url));
    server.on('connection', (socket) => {
      this.open.add(socket);
      socket.on('close', () => {
        this.open.delete(socket);
        this.closed += socket.bytesWritten;
      });
    });
  }

  total() {
    let bytes = this.closed;
    for (const socket of this.open)
      bytes += socket.bytesWritten;
    return bytes;
  }

  // The bytes and requests since the last mark.
  mark() {
    const total = this.total();
    const since = {bytes: total - this.base, requests: this.requests};
    this.base = total;
    this.requests = [];
    return since;
  }
}

// Resolves with the server, its address and its traffic once it listens.
export async function serve(dir, port = 0) {
  // Links inside the folder are followed only as far as it: compared by real paths.
  const root = await realpath(resolve(dir)).catch(() => resolve(dir));
  const bodies = new Bodies(root);
  const traffic = new Traffic();
  const security = await securityHeaders(root);
  const server = createServer((request, response) => {
    answer(root, bodies, security, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  traffic.watch(server);
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      done({server, traffic, address: `http://127.0.0.1:${server.address().port}/`});
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const here = fileURLToPath(new URL('..', import.meta.url));
  const dir = process.argv[2] || join(here, 'web-dist');
  const port = Number(process.argv[3] || 8080);
  serve(dir, port).then(
      ({address}) => {
        console.log(`Zintra is served at ${address} (Ctrl+C stops)`);
      },
      (error) => {
        console.error(`web/serve.mjs: ${error.message}`);
        process.exit(1);
      });
}
