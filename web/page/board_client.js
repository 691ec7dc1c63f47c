// The board server's HTTP interface, version 1, as the page uses it. Every call resolves to
// {status, body, retryAfter} once the server has answered, whatever the status (retryAfter: the
// seconds of a Retry-After, else 0), and rejects only when no answer came (no network, the
// server down, a refused cross-origin answer).

// A request that hangs is given up, so the page can keep the run and try again later.
const TIMEOUT_MILLISECONDS = 15000;

export class BoardClient {
  constructor(address) { this.base = address.replace(/\/+$/, '') + '/v1'; }

  request(method, path, {token = null, body = undefined, binary = false} = {}) {
    const headers = {};
    if (token) headers.Authorization = 'Bearer ' + token;
    if (body !== undefined) {
      headers['Content-Type'] = binary ? 'application/octet-stream' : 'application/json';
    }
    const controller = typeof AbortController === 'function' ? new AbortController() : null;
    const timer = controller && setTimeout(() => controller.abort(), TIMEOUT_MILLISECONDS);
    return fetch(this.base + path, {
             method,
             headers,
             body: body === undefined || binary ? body : JSON.stringify(body),
             mode: 'cors',
             credentials: 'omit',
             cache: 'no-store',
             signal: controller ? controller.signal : undefined,
           })
        .then((answer) => answer.text().then((text) => {
          let parsed = null;
          try {
            parsed = text ? JSON.parse(text) : null;
          } catch (notJson) {
            parsed = null;
          }
          const retryAfter = Number(answer.headers.get('Retry-After')) || 0;
          return {status: answer.status, body: parsed, retryAfter};
        }))
        .finally(() => timer && clearTimeout(timer));
  }

  // The proof of work a new player pays; the board may ask none (404).
  challenge() { return this.request('GET', '/players/challenge'); }
  createPlayer(work) {
    return this.request('POST', '/players', work ? {body: work} : {});
  }
  me(token) { return this.request('GET', '/players/me', {token}); }
  newName(token) { return this.request('POST', '/players/me/name', {token}); }
  forget(token) { return this.request('DELETE', '/players/me', {token}); }
  startRun(token) { return this.request('POST', '/runs', {token}); }
  finishRun(token, runId, sha256, points) {
    return this.request(
        'POST', '/runs/' + encodeURIComponent(runId) + '/finish', {token, body: {sha256, points}});
  }
  // The upload names its run, so the server can refuse another's or a spent one unplayed.
  // A report while the run plays (state: playing, hidden, shown): its answer's mark goes into
  // the recording.
  reportRun(token, runId, state) {
    return this.request(
        'POST', '/runs/' + encodeURIComponent(runId) + '/progress', {token, body: {state}});
  }
  submit(token, bytes, runId) {
    const named = runId ? '?run_id=' + encodeURIComponent(runId) : '';
    return this.request('POST', '/submissions' + named, {token, body: bytes, binary: true});
  }
  // A kept run's recording as bytes; rejects with the status (0: no answer) when there is none.
  recording(runId) {
    return fetch(this.base + '/runs/' + encodeURIComponent(runId) + '/recording', {
             mode: 'cors',
             credentials: 'omit',
           })
        .catch(() => Promise.reject(0))
        .then((answer) => answer.ok ? answer.arrayBuffer().then((b) => new Uint8Array(b)) :
                                      Promise.reject(answer.status));
  }
  board(scope, limit, token) {
    return this.request('GET', '/boards/' + scope + '?limit=' + limit, {token});
  }

  // Never waits and never delays a frame: the browser sends it when it can, even as the page
  // closes. A plain-text body keeps it a simple cross-origin request.
  event(name) {
    const url = this.base + '/events';
    const body = JSON.stringify({event: name});
    try {
      if (typeof navigator.sendBeacon === 'function' && navigator.sendBeacon(url, body)) return;
      fetch(url, {method: 'POST', body, mode: 'no-cors', keepalive: true}).catch(() => {});
    } catch (refused) {
      // the browser would not send it: the event is lost, as analytics may be
    }
  }
}
