// The core's calls: every function of the WebAssembly module that the page uses, by its name
// and with its arguments' types, in one place. Each takes and gives plain data (numbers, texts,
// arrays, objects), so that no other module of the page touches the WebAssembly or its memory.
//
// The page's workbench lives in a Web Worker of its own (core_worker.js), so that a long run
// leaves the page free to draw its points, show its progress and take its Cancel. The page
// holds what the worker last showed of it (its view), answers its questions from that view at
// once, and hands every click, keystroke and lost focus to the worker, in order, as messages of
// plain data; the view comes back with the answer. An instance of the core of the page's own
// answers what needs no workbench: the layout, the figures' descriptions, the snapping of
// shapes and the picture's layout.
import createCgene from './cgene.js';
import { PIXELS_PER_TWIP } from './twips.js';

// A shape of the drawing is six numbers: kind, x1, y1, x2, y2, text index.
export const SHAPE_SIZE = 6;
export const SHAPE_LINE = 0;
export const SHAPE_CIRCLE = 1;

export function coreApi(core) {
  const text = (pointer) => core.UTF8ToString(pointer);
  return {
    layout: () => JSON.parse(text(core._cgene_layout())),
    selectFigure: (code) => core._cgene_select_figure(code),
    repeatSimulation: () => core._cgene_repeat_simulation(),
    typeValue: (row, value) =>
      core.ccall('cgene_type_value', null, ['number', 'string'], [row, value]),
    leaveValueBox: (row) => core._cgene_leave_value_box(row),
    typeLimits: (row, min, max) =>
      core.ccall('cgene_type_limits', null, ['number', 'string', 'string'], [row, min, max]),
    typeOutputFileName: (name) =>
      core.ccall('cgene_type_output_file_name', null, ['string'], [name]),
    back: () => core._cgene_back(),
    forward: () => core._cgene_forward(),
    pageTwoShown: () => core._cgene_page_two_shown() !== 0,
    focusChain: () => JSON.parse(text(core._cgene_focus_chain())),
    pageTips: () => JSON.parse(text(core._cgene_page_tips())),
    rowTips: () => JSON.parse(text(core._cgene_row_tips())),
    figureDescription: (code) => text(core._cgene_figure_description(code)),
    fixSeed: (seed) => core._cgene_fix_seed(seed),
    stateJson: () => text(core._cgene_state()),
    takeMessages: () => JSON.parse(text(core._cgene_take_messages())),
    plotGeneration: () => core._cgene_plot_generation(),
    plotShapeCount: () => core._cgene_plot_shape_count(),
    plotShapes: () => {
      const count = core._cgene_plot_shape_count();
      const pointer = core._cgene_plot_shapes();
      return new Float32Array(core.HEAPF32.buffer, pointer, count * SHAPE_SIZE).slice();
    },
    // The drawing snapped to the pixels of the window as the window paints it: six numbers a
    // shape, as plotShapes has them but in pixels.
    plotPixels: () => {
      const count = core._cgene_plot_shape_count();
      const pointer = core._cgene_plot_pixels(PIXELS_PER_TWIP);
      return new Float32Array(core.HEAPF32.buffer, pointer, count * SHAPE_SIZE).slice();
    },
    // Any shapes in twips, laid out as plotShapes has them, snapped as plotPixels snaps them.
    shapePixels: (shapes) => {
      const buffer = core._cgene_shape_buffer(shapes.length / SHAPE_SIZE);
      core.HEAPF32.set(shapes, buffer / 4); // after the call, which may grow the memory
      const pointer = core._cgene_shape_buffer_pixels(PIXELS_PER_TWIP);
      return new Float32Array(core.HEAPF32.buffer, pointer, shapes.length).slice();
    },
    // The shapes drawn from the `first` on, snapped as plotPixels snaps them.
    plotPixelsFrom: (first) => {
      const count = Math.max(core._cgene_plot_shape_count() - first, 0);
      const pointer = core._cgene_plot_pixels_from(first, PIXELS_PER_TWIP);
      return new Float32Array(core.HEAPF32.buffer, pointer, count * SHAPE_SIZE).slice();
    },
    plotText: (index) => text(core._cgene_plot_text(index)),
    dataFileName: () => text(core._cgene_data_file_name()),
    dataFile: () => {
      const pointer = core._cgene_data_file();
      return core.HEAPU8.slice(pointer, pointer + core._cgene_data_file_size());
    },
    lastRunFigure: () => core._cgene_last_run_figure(),
    // The picture's layout from the places of its parts: {size, title, plot, plotAt}.
    pictureLayout: (places) => JSON.parse(text(
      core.ccall('cgene_picture_layout', 'number', ['string'], [JSON.stringify(places)]))),
    // The PNG's bytes with the run record that the core writes into every picture.
    pngWithRecord: (png) => {
      core.HEAPU8.set(png, core._cgene_picture_buffer(png.length));
      const pointer = core._cgene_picture_with_record();
      return core.HEAPU8.slice(pointer, pointer + core._cgene_picture_size());
    },
    // The tidy table of the sweep shown, or else of the runs, as bytes, and its file's name.
    tidyCsv: () => {
      const pointer = core._cgene_tidy_csv();
      return core.HEAPU8.slice(pointer, pointer + core._cgene_tidy_csv_size());
    },
    tidyCsvName: () => text(core._cgene_tidy_csv_name()),
    // The sweep dialog for the figure shown: {title, texts: {row, from, to, count, spacing, even,
    // logarithmic, note, run, cancel}, rows: [{row, name, from, to, count, logarithmic}]}.
    sweepDialog: () => JSON.parse(text(core._cgene_sweep_dialog())),
    // The words of "Sweep view...": {title, family, summary, statistic, level, show, cancel,
    // choices: [the statistics' words], levelled: [the choices that take a level]}.
    sweepViewTexts: () => JSON.parse(text(core._cgene_sweep_view_texts())),
    // The summary of the sweep shown by the statistic chosen (from 0) and the level typed,
    // laid out for the plot area: {refused} or {picture: {cells, lines, texts, legend,
    // barColours}}, in twips.
    sweepSummary: (choice, level) => JSON.parse(text(core.ccall('cgene_sweep_summary', 'number',
      ['number', 'string'], [choice, level]))),
    // The sweep of the dialog's fields for a pool of workers: {refused} when it cannot run,
    // else {plan, runs, seed, maxPoints, header}; nothing runs.
    sweepPlan: (row, from, to, count, logarithmic, replicates, firstSeed) =>
      JSON.parse(text(core.ccall('cgene_sweep_plan', 'number',
        ['number', 'string', 'string', 'string', 'number', 'string', 'string'],
        [row, from, to, count, logarithmic ? 1 : 0, replicates, firstSeed]))),
    // The core's schedule of a sweep's runs for a pool of workers: begin it, ask the next
    // {run, mostPoints} (null while the runs handed out must end first), tell how each ended,
    // and ask where the sweep stands: {done, refused (a sentence, or null)}.
    scheduleBegin: (runs, maxPoints) => core._cgene_schedule_begin(runs, maxPoints),
    scheduleNext: () => JSON.parse(text(core._cgene_schedule_next())),
    scheduleEnded: (run, finished, points) =>
      core._cgene_schedule_ended(run, finished ? 1 : 0, points),
    scheduleState: () => JSON.parse(text(core._cgene_schedule_state())),
    // Run k of the plan on this core, for a pool: {finished, points, usedValues, messages,
    // tookSeed, labels (its axis labels), rows (of its tidy table), shapes (in twips), texts}.
    poolRun: (plan, k, seed, maxPoints) => {
      const ran = JSON.parse(text(core.ccall('cgene_pool_run', 'number',
        ['string', 'number', 'number', 'number'], [JSON.stringify(plan), k, seed, maxPoints])));
      const count = core._cgene_pool_run_shape_count();
      const pointer = core._cgene_pool_run_shapes();
      ran.shapes = new Float32Array(core.HEAPF32.buffer, pointer, count * SHAPE_SIZE).slice();
      ran.texts = JSON.parse(text(core._cgene_pool_run_texts()));
      return ran;
    },
    // Shows the runs a pool ran, in the order of the plan: {plan, seed, cancelled, table,
    // runs: [poolRun's answers]}; {messages} that the runs showed.
    showGatheredSweep: ({ runs, ...sweep }) => {
      const gathered = new TextEncoder().encode(JSON.stringify({ ...sweep,
        runs: runs.map(({ finished, usedValues, messages, tookSeed, labels, runLength, bandPoints }) =>
          ({ finished, usedValues, messages, tookSeed, labels, runLength, bandPoints })) }));
      const buffer = core._cgene_text_buffer(gathered.length);
      core.HEAPU8.set(gathered, buffer); // after the call, which may grow the memory
      core._cgene_gathered_sweep();
      runs.forEach(({ shapes, texts }, k) => {
        const room = core._cgene_shape_buffer(shapes.length / SHAPE_SIZE);
        core.HEAPF32.set(shapes, room / 4);
        core.ccall('cgene_gathered_run', null, ['number', 'string'], [k, JSON.stringify(texts)]);
      });
      return JSON.parse(text(core._cgene_show_gathered_sweep()));
    },
    // The number of the sweep shown, 0 when the plot shows the last run.
    sweepShown: () => core._cgene_sweep_shown(),
    // {colours: [one for every run], opacity (of the runs, 0 to 255), bands: [{colour, pixels}
    // of each group of replicates' mean and band], legend: {title, lines: [{colour, text}],
    // colourBar}}.
    sweepDrawing: () => JSON.parse(text(core._cgene_sweep_drawing(PIXELS_PER_TWIP))),
    // A run's drawing snapped to the pixels of the window, as plotPixels has the last run's.
    sweepRunPixels: (run) => {
      const count = core._cgene_sweep_run_shape_count(run);
      const pointer = core._cgene_sweep_run_pixels(run, PIXELS_PER_TWIP);
      return new Float32Array(core.HEAPF32.buffer, pointer, count * SHAPE_SIZE).slice();
    },
    sweepRunText: (run, index) => text(core._cgene_sweep_run_text(run, index)),
    // The top-left corner, in twips, of a legend of that size in twips over the sweep shown.
    sweepLegendAt: (width, height) =>
      JSON.parse(text(core._cgene_sweep_legend_at(width, height))),
    // The plot's menu as the state offers it: [{text, keys, afterSeparator, offered}].
    plotMenu: () => JSON.parse(text(core._cgene_plot_menu())),
    keepRun: () => core._cgene_keep_run(),
    forgetKeptRun: () => core._cgene_forget_kept_run(),
    // The number of the kept run beneath the plot, 0 while none lies beneath it.
    keptShown: () => core._cgene_kept_shown(),
    // {title, lines: [{colour, text}], colourBar}, as a sweep's legend has them; null for none.
    keptLegend: () => JSON.parse(text(core._cgene_kept_legend())),
    keptPixels: () => {
      const count = core._cgene_kept_shape_count();
      const pointer = core._cgene_kept_pixels(PIXELS_PER_TWIP);
      return new Float32Array(core.HEAPF32.buffer, pointer, count * SHAPE_SIZE).slice();
    },
    keptText: (index) => text(core._cgene_kept_text(index)),
    // The top-left corner, in twips, of a legend of that size in twips over the kept run.
    keptLegendAt: (width, height) =>
      JSON.parse(text(core._cgene_kept_legend_at(width, height))),
    // The last run's data-file lines as bytes, made again in memory, or {refused: why}.
    copyData: () => {
      const answer = JSON.parse(text(core._cgene_copy_data()));
      if (answer.refused !== undefined) return answer;
      const pointer = core._cgene_copied_data();
      return core.HEAPU8.slice(pointer, pointer + answer.size);
    },
    // The SVG text's bytes with the run record that the core writes into every picture.
    svgWithRecord: (svg) => {
      const bytes = new TextEncoder().encode(svg);
      core.HEAPU8.set(bytes, core._cgene_text_buffer(bytes.length));
      const pointer = core._cgene_svg_with_record();
      return core.HEAPU8.slice(pointer, pointer + core._cgene_picture_size());
    },
  };
}

// The calls that run a figure: they report their progress and may be cancelled.
export const RUNNING_CALLS = new Set(['selectFigure', 'repeatSimulation']);

// The texts that a drawing's shapes print, by their index.
export function textsOf(pixels, textOf) {
  const texts = {};
  for (let i = 0; i < pixels.length; i += SHAPE_SIZE) {
    if (pixels[i] !== SHAPE_LINE && pixels[i] !== SHAPE_CIRCLE) {
      texts[pixels[i + 5]] = textOf(pixels[i + 5]);
    }
  }
  return texts;
}

// The page's side of the worker: what the worker last showed of the workbench, kept up to date
// from its answers and from the reports of a run going on.
class WorkerCore {
  constructor(worker, onProgress) {
    this.worker = worker;
    this.onProgress = onProgress;
    this.asked = 0;
    this.answers = new Map();
    this.last = Promise.resolve();
    this.view = null;
    this.plot = { pixels: new Float32Array(0), texts: {} };
    this.sweep = null;
    this.kept = null;
    this.dataFile = new Uint8Array(0);
    this.messages = [];
    this.legendAt = new Map();
    this.keptLegendAt = new Map();
    worker.addEventListener('message', ({ data }) => this.answer(data));
  }

  // Hands a call to the worker; resolves to its result once the worker has answered and its
  // view is the page's.
  call(name, ...args) {
    const id = ++this.asked;
    const answered = new Promise((resolve) => this.answers.set(id, resolve));
    this.worker.postMessage({ id, call: name, args });
    this.last = answered;
    return answered;
  }

  // Resolves once the worker has answered every call handed to it so far.
  async settled() {
    for (let last = null; last !== this.last;) {
      last = this.last;
      await last;
    }
  }

  cancel() {
    this.worker.postMessage({ call: 'cancel' });
  }

  answer(data) {
    if (data.view) this.takeView(data.view);
    if (data.progress) {
      this.onProgress(data.progress);
      return;
    }
    const resolve = this.answers.get(data.id);
    this.answers.delete(data.id);
    resolve?.(data.result);
  }

  // A view holds the drawing and the data file only where they changed, and the drawing
  // of a run going on only from the shapes the page has.
  takeView({ pixels, morePixels, texts, sweep, kept, dataFile, messages, ...shown }) {
    this.view = { ...this.view, ...shown };
    if (pixels) this.plot = { pixels, texts };
    if (morePixels) {
      const all = new Float32Array(this.plot.pixels.length + morePixels.length);
      all.set(this.plot.pixels);
      all.set(morePixels, this.plot.pixels.length);
      this.plot = { pixels: all, texts: { ...this.plot.texts, ...texts } };
    }
    if (sweep !== undefined) {
      this.sweep = sweep;
      this.legendAt.clear();
    }
    if (kept !== undefined) this.kept = kept;
    if (dataFile) this.dataFile = dataFile;
    this.messages.push(...messages);
  }
}

// The page's calls: the questions answered at once from the worker's view or by the page's own
// instance of the core, the actions handed to the worker (each resolves once the worker has
// answered it and the view is its answer's), and a run's progress and Cancel.
function pageApi(own, core) {
  const act = (name) => (...args) => core.call(name, ...args);
  return {
    layout: own.layout,
    figureDescription: own.figureDescription,
    pictureLayout: own.pictureLayout,
    shapePixels: own.shapePixels,
    selectFigure: act('selectFigure'),
    repeatSimulation: act('repeatSimulation'),
    typeValue: act('typeValue'),
    leaveValueBox: act('leaveValueBox'),
    typeLimits: act('typeLimits'),
    typeOutputFileName: act('typeOutputFileName'),
    back: act('back'),
    forward: act('forward'),
    fixSeed: act('fixSeed'),
    sweepPlan: act('sweepPlan'),
    sweepViewTexts: own.sweepViewTexts,
    sweepSummary: act('sweepSummary'),
    showGatheredSweep: act('showGatheredSweep'),
    scheduleBegin: own.scheduleBegin,
    scheduleNext: own.scheduleNext,
    scheduleEnded: own.scheduleEnded,
    scheduleState: own.scheduleState,
    tidyCsv: act('tidyCsv'),
    pngWithRecord: act('pngWithRecord'),
    svgWithRecord: act('svgWithRecord'),
    keepRun: act('keepRun'),
    forgetKeptRun: act('forgetKeptRun'),
    copyData: act('copyData'),
    plotMenu: () => core.view.plotMenu,
    keptShown: () => core.view.keptShown,
    keptLegend: () => core.view.keptLegend,
    keptPixels: () => core.kept.pixels,
    keptText: (index) => core.kept.texts[index],
    // Where the kept run's legend of that size stands over the drawing shown: asked of the
    // worker once for each drawing (fetchKeptLegendAt), then answered at once.
    keptLegendAt: (width, height) =>
      core.keptLegendAt.get(`${core.view.generation} ${core.view.count} ${width} ${height}`),
    fetchKeptLegendAt: async (width, height) => {
      const key = `${core.view.generation} ${core.view.count} ${width} ${height}`;
      if (!core.keptLegendAt.has(key)) {
        core.keptLegendAt.clear();
        core.keptLegendAt.set(key, await core.call('keptLegendAt', width, height));
      }
    },
    plotShapes: act('plotShapes'),
    settled: () => core.settled(),
    cancelRun: () => core.cancel(),
    pageTwoShown: () => core.view.pageTwoShown,
    focusChain: () => core.view.focusChain,
    pageTips: () => core.view.pageTips,
    rowTips: () => core.view.rowTips,
    stateJson: () => core.view.state,
    takeMessages: () => core.messages.splice(0),
    plotGeneration: () => core.view.generation,
    plotShapeCount: () => core.view.count,
    plotPixels: () => core.plot.pixels,
    plotText: (index) => core.plot.texts[index],
    dataFileName: () => core.view.dataFileName,
    dataFile: () => core.dataFile,
    lastRunFigure: () => core.view.lastRunFigure,
    tidyCsvName: () => core.view.tidyCsvName,
    sweepDialog: () => core.view.sweepDialog,
    sweepShown: () => core.view.sweepShown,
    sweepDrawing: () => core.sweep?.drawing ?? null,
    sweepRunPixels: (run) => core.sweep.runs[run].pixels,
    sweepRunText: (run, index) => core.sweep.runs[run].texts[index],
    // Where the legend of that size stands: asked of the worker once for the sweep shown
    // (fetchSweepLegendAt), then answered at once.
    sweepLegendAt: (width, height) => core.legendAt.get(`${width} ${height}`),
    fetchSweepLegendAt: async (width, height) => {
      const key = `${width} ${height}`;
      if (!core.legendAt.has(key)) {
        core.legendAt.set(key, await core.call('sweepLegendAt', width, height));
      }
    },
  };
}

// The core's calls, once its WebAssembly has loaded in the page and in its worker: the worker
// reports a run's progress to onProgress ({started}, then {done} now and then).
export async function openCore(onProgress) {
  const worker = new Worker(new URL('./core_worker.js', import.meta.url), { type: 'module' });
  const core = new WorkerCore(worker, (progress) => onProgress(progress));
  const [own] = await Promise.all([createCgene().then(coreApi), core.call('view')]);
  return pageApi(own, core);
}
