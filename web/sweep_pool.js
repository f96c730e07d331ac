// A sweep's runs on as many Web Workers as the browser has processors, each with its own
// instance of the core: each run goes to the next free worker, and the runs come back in the
// order of the plan, so that the sweep's table and drawing never depend on how many workers
// ran it. As the core's own sweep does, the first and the last run go first and foretell the
// points of the whole sweep, which is refused in the core's words when they pass its bound.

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
  rows: '', shapes: new Float32Array(0), texts: [] };

export class SweepPool {
  // `size` workers at most, made when first needed; `refusal(reason, points, runs, max)` is the
  // core's sentence for a sweep past its bound.
  constructor(size, refusal) {
    this.size = Math.max(1, size);
    this.refusal = refusal;
    this.idle = [];
    this.cancelled = false;
  }

  cancel() {
    this.cancelled = true;
    for (const worker of this.busy ?? []) worker.end();
  }

  // Runs `runs` (run numbers of the plan) on the free workers, each with `maxPoints`, and puts
  // each answer at its run's place in `ran`; onDone() after each.
  async runAll(planned, runs, maxPoints, ran, onDone) {
    const waiting = [...runs];
    const work = async () => {
      while (waiting.length > 0 && !this.cancelled) {
        const k = waiting.shift();
        const worker = this.idle.pop() ?? new PoolWorker();
        this.busy.add(worker);
        try {
          ran[k] = await worker.run(planned.plan, k, planned.seed, maxPoints);
          this.idle.push(worker);
          onDone();
        } catch {
          return; // cancelled: the worker has gone
        } finally {
          this.busy.delete(worker);
        }
      }
    };
    await Promise.all(Array.from({ length: Math.min(this.size, runs.length) }, work));
  }

  // The sweep that the core planned ({plan, runs, seed, maxPoints, header}): {refused} when its
  // points pass the bound, else {runs: [one for each run of the plan], cancelled, table}.
  // onProgress(done) tells the runs done so far.
  async sweep(planned, onProgress) {
    this.cancelled = false;
    this.busy = new Set();
    const count = planned.runs;
    const max = planned.maxPoints;
    const ran = Array(count).fill(UNFINISHED);
    let done = 0;
    const told = () => onProgress(++done);
    const ends = count > 1 ? [0, count - 1] : [0];
    await this.runAll(planned, ends, Math.floor(max / ends.length), ran, told);
    const finishedEnds = ends.map((k) => ran[k]).filter((run) => run.finished);
    const most = Math.max(0, ...finishedEnds.map((run) => run.points));
    if (!this.cancelled) {
      const cut = ends.map((k) => ran[k]).filter((run) => !run.finished);
      if (cut.length > 0) {
        return { refused: this.refusal(1, Math.max(most, ...cut.map((run) => run.points)), count,
          max) };
      }
      const foretold = this.refusal(0, most, count, max);
      if (foretold !== '') return { refused: foretold };
    }
    const between = Array.from({ length: Math.max(count - 2, 0) }, (_, i) => i + 1);
    await this.runAll(planned, between, max, ran, told);
    const held = ran.reduce((sum, run) => sum + run.points, 0);
    const cutShort = between.some((k) => ran[k] !== UNFINISHED && !ran[k].finished);
    if (!this.cancelled && (held > max || cutShort)) {
      return { refused: this.refusal(2, most, count, max) };
    }
    const runs = ran.map((run) => (run.finished ? run : UNFINISHED));
    return { runs, cancelled: runs.some((run) => !run.finished),
      table: planned.header + runs.map((run) => run.rows).join('') };
  }
}
