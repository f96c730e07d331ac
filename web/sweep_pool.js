// A sweep's runs on as many Web Workers as the browser has processors, each with its own
// instance of the core: each run goes to the next free worker, and the runs come back in the
// order of the plan, so that the sweep's table and drawing never depend on how many workers
// ran it. Which run goes next, with the most points it may keep, and whether the sweep is
// refused for its points, are the core's schedule's, as for every sweep of the core: the pool
// only hands the runs out and tells the schedule how each ended.

// One worker of the pool, asked one run at a time.
class PoolWorker {
  constructor() {
    this.worker = new Worker(new URL('./core_worker.js', import.meta.url), { type: 'module' });
    this.asked = 0;
  }

  run(plan, k, seed, maxPoints) {
    const id = ++this.asked;
    return new Promise((resolve, reject) => {
      this.stop = reject;
      const answered = ({ data }) => {
        if (data.id !== id) return;
        this.worker.removeEventListener('message', answered);
        resolve(data.result);
      };
      this.worker.addEventListener('message', answered);
      this.worker.postMessage({ id, call: 'poolRun', args: [plan, k, seed, maxPoints] });
    });
  }

  // A run cut short is none of the sweep's: the worker goes with it.
  end() {
    this.worker.terminate();
    this.stop?.(new Error('cancelled'));
  }
}

// A run not finished: cancelled before its end, or never begun.
const UNFINISHED = { finished: false, points: 0, usedValues: [], messages: [], tookSeed: false,
  labels: [], rows: '', shapes: new Float32Array(0), texts: [] };

export class SweepPool {
  // `size` workers at most, made when first needed; `schedule` the page's calls of the core's
  // schedule (scheduleBegin, scheduleNext, scheduleEnded, scheduleState).
  constructor(size, schedule) {
    this.size = Math.max(1, size);
    this.schedule = schedule;
    this.idle = [];
    this.cancelled = false;
  }

  cancel() {
    this.cancelled = true;
    this.endBusy();
  }

  endBusy() {
    for (const worker of this.busy ?? []) worker.end();
  }

  // Runs the task {run, mostPoints} on a free worker and tells the schedule how it ended; a
  // finished run takes its place in `ran`. A worker ended meanwhile tells nothing.
  async runTask(planned, task, ran, onDone) {
    const worker = this.idle.pop() ?? new PoolWorker();
    this.busy.add(worker);
    try {
      const result = await worker.run(planned.plan, task.run, planned.seed, task.mostPoints);
      this.idle.push(worker);
      this.schedule.scheduleEnded(task.run, result.finished, result.points);
      if (result.finished) {
        ran[task.run] = result;
        onDone();
      }
    } catch {
      // cancelled, or the sweep refused: the worker has gone
    } finally {
      this.busy.delete(worker);
    }
  }

  // The sweep that the core planned ({plan, runs, seed, maxPoints, header}): {refused} when its
  // points pass the bound, else {runs: [one for each run of the plan], cancelled, table}.
  // onProgress(done) tells the runs done so far.
  async sweep(planned, onProgress) {
    this.cancelled = false;
    this.busy = new Set();
    const ran = Array(planned.runs).fill(UNFINISHED);
    let done = 0;
    const told = () => onProgress(++done);
    this.schedule.scheduleBegin(planned.runs, planned.maxPoints);
    const running = new Set();
    let state = this.schedule.scheduleState();
    while (!this.cancelled && !state.done && state.refused === null) {
      for (let task; running.size < this.size && (task = this.schedule.scheduleNext()) !== null;) {
        const ending = this.runTask(planned, task, ran, told).finally(() => running.delete(ending));
        running.add(ending);
      }
      if (running.size === 0) break; // nothing handed out: the schedule is over
      await Promise.race(running);
      state = this.schedule.scheduleState();
    }
    if (state.refused !== null && !this.cancelled) {
      this.endBusy();
      await Promise.allSettled(running);
      return { refused: state.refused };
    }
    await Promise.allSettled(running);
    const runs = ran.map((run) => (run.finished ? run : UNFINISHED));
    return { runs, cancelled: runs.some((run) => !run.finished),
      table: planned.header + runs.map((run) => run.rows).join('') };
  }
}
