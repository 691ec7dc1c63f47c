// The proxy every engine of the browser test is pointed at: a loopback port that takes each
// connection, notes the request line it opens with and closes it. Nothing gets past it, and the
// test can tell what an engine tried to reach beyond 127.0.0.1.
import {createServer} from 'node:net';

// The address the test's own probe asks for; it never resolves, and only the guard sees it.
export const PROBE_ADDRESS = 'http://zintra.invalid/probe';

// A loopback port nothing listens on (it was free a moment ago).
export function closedPort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => done(port));
    });
  });
}

export async function openGuard() {
  const requests = [];
  const server = createServer((socket) => {
    socket.on('error', () => {});
    socket.setTimeout(2000, () => socket.destroy());
    socket.once('data', (bytes) => {
      requests.push(bytes.toString('latin1').split('\r\n', 1)[0]);
      socket.destroy();
    });
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(0, '127.0.0.1', done);
  });
  return {
    host: '127.0.0.1',
    port: server.address().port,
    // The request lines seen so far, e.g. "CONNECT host:443 HTTP/1.1".
    requests,
    close: () => new Promise((done) => server.close(done)),
  };
}
