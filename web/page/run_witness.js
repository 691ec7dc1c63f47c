// While a run plays the server hears of it every few seconds, and as the page hides and shows
// again. Each answer carries a mark, signed by the server with the time it answered, that goes
// into the recording: the server then times the run by its own clock, pauses included.

// Well inside the stretch at a run's end that the server need not have seen (10 s).
const PROGRESS_MILLISECONDS = 4000;

export class RunWitness {
  // report(runId, state) sends a report and resolves to {status, body}; markRun(mark) writes a
  // mark into the recording.
  constructor({report, markRun}) {
    this.report = report;
    this.markRun = markRun;
    this.runId = null;
    this.timer = null;
    document.addEventListener('visibilitychange', () => {
      if (this.runId !== null) this.send(document.hidden ? 'hidden' : 'shown');
    });
  }

  begin(runId) {
    this.end();
    this.runId = runId;
    this.timer = setInterval(() => {
      if (!document.hidden) this.send('playing');
    }, PROGRESS_MILLISECONDS);
  }

  end() {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    this.runId = null;
  }

  send(state) {
    const runId = this.runId;
    this.report(runId, state)
        .then(({status, body}) => {
          // An answer after the run's end would name it inside the next run: it is dropped.
          if (status !== 200 || !body || typeof body.mark !== 'string' || this.runId !== runId) {
            return;
          }
          this.markRun(body.mark);
        })
        .catch(() => {});
  }
}
