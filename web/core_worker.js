// The page's workbench in a Web Worker: every call the page hands over, one after another, each
// answered with the view of the workbench that the page shows. A run reports how far it has
// come now and then, with the points drawn since its last report, and waits there for the
// page's messages, so that a Cancel reaches it; other calls wait for the run's end.
import createCgene from './cgene.js';
import { coreApi, RUNNING_CALLS, textsOf } from './core_calls.js';

// A run reports at most this often, as the window's bar and plot move.
const REPORT_MS = 100;

let api = null;
let cancelled = false;
let lastReport = 0;
// What the page has of the drawing and the sweep shown, so that a view hands over only what
// is new.
const sent = { generation: -1, count: 0, sweep: -1, kept: 0 };
const waiting = [];
let working = false;

// The drawing since the page's last view: all of it after a clear, else the shapes added.
function drawingView(view) {
  const generation = api.plotGeneration();
  const count = api.plotShapeCount();
  if (generation !== sent.generation || count < sent.count) {
    view.pixels = api.plotPixels();
    view.texts = textsOf(view.pixels, api.plotText);
  } else if (count > sent.count) {
    view.morePixels = api.plotPixelsFrom(sent.count);
    view.texts = textsOf(view.morePixels, api.plotText);
  }
  Object.assign(sent, { generation, count });
  view.generation = generation;
  view.count = count;
}

function sweepView(view) {
  const shown = api.sweepShown();
  view.sweepShown = shown;
  if (shown === sent.sweep) return;
  sent.sweep = shown;
  if (shown === 0) {
    view.sweep = null;
    return;
  }
  const drawing = api.sweepDrawing();
  view.sweep = {
    drawing,
    runs: drawing.colours.map((colour, run) => {
      const pixels = api.sweepRunPixels(run);
      return { pixels, texts: textsOf(pixels, (index) => api.sweepRunText(run, index)) };
    }),
  };
}

// The kept run beneath the plot, handed over again only when another lies beneath it.
function keptView(view) {
  const shown = api.keptShown();
  view.keptShown = shown;
  if (shown === sent.kept) return;
  sent.kept = shown;
  if (shown === 0) {
    view.kept = null;
    return;
  }
  const pixels = api.keptPixels();
  view.kept = { pixels, texts: textsOf(pixels, api.keptText) };
}

// What the page shows of the workbench; the data file with it after a run.
function viewOf({ dataFile = false } = {}) {
  const view = {
    state: api.stateJson(),
    rowTips: api.rowTips(),
    pageTips: api.pageTips(),
    focusChain: api.focusChain(),
    pageTwoShown: api.pageTwoShown(),
    lastRunFigure: api.lastRunFigure(),
    dataFileName: api.dataFileName(),
    tidyCsvName: api.tidyCsvName(),
    sweepDialog: api.sweepDialog(),
    plotMenu: api.plotMenu(),
    keptLegend: api.keptLegend(),
    messages: api.takeMessages(),
  };
  drawingView(view);
  sweepView(view);
  keptView(view);
  if (dataFile) view.dataFile = api.dataFile();
  return view;
}

// The run's report: how far it has come and what it drew since the last; then the page's
// messages are let in before the run goes on, or stops when one of them was Cancel.
async function runGoesOn(done) {
  const now = performance.now();
  if (now - lastReport < REPORT_MS) return cancelled ? 0 : 1;
  lastReport = now;
  const view = { messages: [] };
  drawingView(view);
  postMessage({ view, progress: { done } });
  await new Promise((resolve) => setTimeout(resolve, 0));
  return cancelled ? 0 : 1;
}

// The run has cleared its plot and set its labels: the page shows them at once.
function runStarted() {
  lastReport = performance.now();
  postMessage({ view: viewOf(), progress: { started: api.lastRunFigure() } });
}

async function handle({ id, call, args }) {
  if (call === 'view') {
    postMessage({ id, view: viewOf() });
    return;
  }
  // A run of a sweep for the page's pool: this workbench is none of the page's.
  if (call === 'poolRun') {
    const ran = api.poolRun(...args);
    postMessage({ id, result: ran }, [ran.shapes.buffer]);
    return;
  }
  const running = RUNNING_CALLS.has(call);
  if (running) cancelled = false; // the last run's Cancel is not this run's
  const result = running ? await api.run(call, ...args) : api[call](...args);
  const asked = result instanceof Uint8Array || result instanceof Float32Array;
  const view = viewOf({ dataFile: running });
  postMessage({ id, view, result: asked ? result.slice() : result });
}

async function work() {
  working = true;
  while (waiting.length > 0) await handle(waiting.shift());
  working = false;
}

const ready = createCgene({ runGoesOn, runStarted }).then((core) => {
  api = coreApi(core);
  core._cgene_report_progress();
  // The calls that run go through the suspending form of the call, so that a report may wait.
  api.run = (call, ...args) => core.ccall(call === 'selectFigure' ? 'cgene_select_figure'
    : 'cgene_repeat_simulation', null, args.map(() => 'number'), args, { async: true });
});

onmessage = async ({ data }) => {
  // Cancel goes straight to the run going on, past the calls that wait for its end.
  if (data.call === 'cancel') {
    cancelled = true;
    return;
  }
  waiting.push(data);
  await ready;
  if (!working) work();
};
