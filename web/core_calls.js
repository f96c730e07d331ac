// The core's calls: every function of the WebAssembly module that the page uses, by its name
// and with its arguments' types, in one place. Each takes and gives plain data (numbers, texts,
// arrays, objects), so that no other module of the page touches the WebAssembly or its memory.
import { PIXELS_PER_TWIP } from './twips.js';

// A shape of the drawing is six numbers: kind, x1, y1, x2, y2, text index.
export const SHAPE_SIZE = 6;
export const SHAPE_LINE = 0;
export const SHAPE_CIRCLE = 1;

function coreApi(core) {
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
    // Runs the sweep of the dialog: {refused} when nothing ran, else {messages}.
    sweep: (row, from, to, count, logarithmic) => JSON.parse(text(core.ccall('cgene_sweep',
      'number', ['number', 'string', 'string', 'string', 'number'],
      [row, from, to, count, logarithmic ? 1 : 0]))),
    // The number of the sweep shown, 0 when the plot shows the last run.
    sweepShown: () => core._cgene_sweep_shown(),
    // {colours: [one for every run], legend: {title, lines: [{colour, text}], colourBar}}.
    sweepDrawing: () => JSON.parse(text(core._cgene_sweep_drawing())),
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
  };
}

// The core's calls, once its WebAssembly has loaded, through the factory that emscripten's glue
// (cgene.js) makes.
export async function openCore() {
  return coreApi(await createCgene());
}
