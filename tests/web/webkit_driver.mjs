// Drives Debian's WebKitGTK (WebKitWebDriver and its MiniBrowser) over the W3C WebDriver
// protocol, under a private Xvfb, for the browser test in more than one engine. Every request
// beyond 127.0.0.1 goes to the guard's port.
import {execFileSync, spawn} from 'node:child_process';
import {request} from 'node:http';

import {closedPort} from './loopback_guard.mjs';

const DRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function pause(ms) { return new Promise((done) => setTimeout(done, ms)); }

// One command: JSON in, the answer's value out; a WebDriver error or no answer within the time
// becomes an exception.
function command(port, method, path, body, seconds = 30) {
  const payload = body === undefined ? '' : JSON.stringify(body);
  return new Promise((done, fail) => {
    const call = request(
        {
          host: '127.0.0.1',
          port,
          method,
          path,
          headers:
              {'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(payload)},
        },
        (response) => {
          let text = '';
          response.setEncoding('utf8');
          response.on('data', (chunk) => text += chunk);
          response.on('end', () => {
            let answer;
            try {
              answer = JSON.parse(text);
            } catch (notJson) {
              fail(new Error(`WebDriver ${method} ${path}: HTTP ${response.statusCode} ${text}`));
              return;
            }
            const value = answer.value;
            if (response.statusCode !== 200 || (value && value.error)) {
              fail(new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`));
            } else {
              done(value);
            }
          });
        });
    call.setTimeout(seconds * 1000, () => {
      call.destroy(new Error(`WebDriver ${method} ${path}: no answer within ${seconds} s`));
    });
    call.on('error', fail);
    call.end(payload);
  });
}

// A display of our own; resolves once the server is ready to take clients.
function startXvfb() {
  return new Promise((done, fail) => {
    const server = spawn(
        'Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
        {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
    let number = '';
    let log = '';
    server.stderr.on('data', (chunk) => log += chunk);
    server.stdio[3].on('data', (chunk) => {
      number += chunk;
      if (number.endsWith('\n')) done({server, display: ':' + number.trim()});
    });
    server.once('error', fail);
    server.once('exit', (code) => fail(new Error(`Xvfb stopped (${code}): ${log}`)));
  });
}

function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    child.once('exit', () => done());
    child.kill();
  });
}

// The driver answers /status once it listens.
async function waitForDriver(port, driver) {
  for (let tries = 0; tries < 100; ++tries) {
    if (driver.exitCode !== null) throw new Error('WebKitWebDriver stopped at start');
    try {
      return await command(port, 'GET', '/status');
    } catch (notYet) {
      await pause(100);
    }
  }
  throw new Error('WebKitWebDriver did not answer within 10 s');
}

// A function with its argument as the body of a WebDriver script; a promise it returns is
// awaited by the driver.
function scriptOf(fn) { return `return (${fn}).apply(null, arguments);`; }

function capabilities(guard) {
  const proxy = `${guard.host}:${guard.port}`;
  return {
    alwaysMatch: {
      browserName: 'MiniBrowser',
      proxy: {proxyType: 'manual', httpProxy: proxy, sslProxy: proxy, noProxy: ['127.0.0.1']},
      'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']},
    },
  };
}

export function webkitVersion() {
  return 'WebKitGTK ' + execFileSync('dpkg-query', ['-W', '-f=${Version}', 'libwebkit2gtk-4.1-0'], {
                          encoding: 'utf8'
                        }).trim();
}

// A page as the test's Game helper drives it.
function pageOf(port, session) {
  const at = (path) => `/session/${session}${path}`;
  let pointers = 0;
  return {
    evaluate: (fn, arg) => command(
        port, 'POST', at('/execute/sync'),
        {script: scriptOf(fn), args: arg === undefined ? [] : [arg]}),
    waitForTimeout: pause,
    touchscreen: {
      tap: (x, y) => command(port, 'POST', at('/actions'), {
        actions: [{
          type: 'pointer',
          id: 'finger' + ++pointers,
          parameters: {pointerType: 'touch'},
          actions: [
            {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
            {type: 'pointerDown', button: 0},
            {type: 'pointerUp', button: 0},
          ],
        }],
      }),
    },
    goto: (address) => command(port, 'POST', at('/url'), {url: address}),
    reload: () => command(port, 'POST', at('/refresh'), {}),
    // The browser's windows and tabs, to see a share open a new one.
    windows: () => command(port, 'GET', at('/window/handles')),
  };
}

// One driver and its browser on a display of its own.
async function startWebKit(guard, viewport) {
  const xvfb = await startXvfb();
  const port = await closedPort();
  let log = '';
  // No accessibility bus to wait for: there is no session bus here.
  const env = {...process.env, DISPLAY: xvfb.display, NO_AT_BRIDGE: '1', GTK_A11Y: 'none'};
  const driver = spawn(DRIVER, ['--port=' + port], {stdio: ['ignore', 'pipe', 'pipe'], env});
  driver.stdout.on('data', (chunk) => log += chunk);
  driver.stderr.on('data', (chunk) => log += chunk);
  let session = null;
  const close = async () => {
    if (session !== null) await command(port, 'DELETE', `/session/${session}`).catch(() => {});
    await stop(driver);
    await stop(xvfb.server);
  };
  try {
    await waitForDriver(port, driver);
    const created =
        await command(port, 'POST', '/session', {capabilities: capabilities(guard)}, 30);
    session = created.sessionId;
    await command(port, 'POST', `/session/${session}/window/rect`, viewport);
    return {
      page: pageOf(port, session),
      version: `${created.capabilities.browserName} ${created.capabilities.browserVersion}`,
      log: () => log,
      close,
    };
  } catch (error) {
    await close();
    throw new Error(`${error.message}\n${log}`);
  }
}

// MiniBrowser in a window of about the given size (GTK keeps a minimum width). WebDriver has no
// console log, so the test's probe in the page collects errors (see engines.mjs). A browser
// that once did not come up in time gets a second start.
export async function openWebKit({guard, viewport}) {
  try {
    return await startWebKit(guard, viewport);
  } catch (first) {
    console.error(`WebKit did not start, starting it again: ${first.message}`);
    return startWebKit(guard, viewport);
  }
}
