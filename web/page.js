// The window as a page: the controls built from the core's layout table, every click,
// keystroke and lost focus handed to the core, and the core's state shown after each of them.
'use strict';

const TWIPS_PER_PIXEL = 15; // 1440 twips to the inch, 96 CSS pixels to the inch
// A CSS pixel is a pixel of the window at its 96 to the inch.
const PIXELS_PER_TWIP = 1 / TWIPS_PER_PIXEL;
const SHAPE_SIZE = 6; // kind, x1, y1, x2, y2, text index
const SHAPE_LINE = 0;
const SHAPE_CIRCLE = 1;
// A saved picture has four times the pixels of the page at its normal size: sharp on paper.
const PRINT_SCALE = 4;
// The window's captions, which the plot's texts and legends are set in.
const CAPTION_FONT = '8pt Arial, "Liberation Sans", sans-serif';

// The core's functions, through the module that emscripten's glue makes.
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
    // The rows the sweep dialog offers: [{row, name, min, max}].
    sweepRows: () => JSON.parse(text(core._cgene_sweep_rows())),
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

const px = (twips) => `${twips / TWIPS_PER_PIXEL}px`;

function place(element, [left, top, width, height]) {
  element.style.left = px(left);
  element.style.top = px(top);
  element.style.width = px(width);
  element.style.height = px(height);
  return element;
}

function make(tag, className, rect, parent) {
  const element = document.createElement(tag);
  if (className) element.className = className;
  if (rect) place(element, rect);
  parent.appendChild(element);
  return element;
}

// The box's last path component names the download: "C:\OutputFile.txt" gives
// "OutputFile.txt".
function downloadName(path) {
  const last = path.split(/[\\/]/).pop();
  return last === '' ? 'OutputFile.txt' : last;
}

// Where an element stands within the window's client area, in CSS pixels.
function rectIn(client, element) {
  const c = client.getBoundingClientRect();
  const r = element.getBoundingClientRect();
  return { left: r.left - c.left, top: r.top - c.top, width: r.width, height: r.height };
}

// The shade that the browser gives the upper and left edges of an inset border.
function darker(colour) {
  const [r, g, b] = colour.match(/\d+/g).map(Number);
  const v = Math.max(r, g, b) / 255;
  const f = v === 0 ? 0 : Math.max(0, (v - 1 / 3) / v);
  return `rgb(${Math.round(r * f)}, ${Math.round(g * f)}, ${Math.round(b * f)})`;
}

// Paints a label or a frame as the page shows it, in the context's CSS pixels with `at` its
// place: the background, the borders, and each character of its text where the browser laid it
// out, so that wrapped titles and one-character-a-line captions come out as on the screen.
function paintElement(context, element, at) {
  const style = getComputedStyle(element);
  const box = element.getBoundingClientRect();
  context.save();
  context.beginPath();
  context.rect(at.x, at.y, box.width, box.height);
  context.clip();
  context.fillStyle = style.backgroundColor;
  context.fillRect(at.x, at.y, box.width, box.height);
  const edges = [
    ['Top', (w) => [0, 0, box.width, w]], ['Left', (w) => [0, 0, w, box.height]],
    ['Bottom', (w) => [0, box.height - w, box.width, w]],
    ['Right', (w) => [box.width - w, 0, w, box.height]],
  ];
  for (const [side, rect] of edges) {
    const width = parseFloat(style[`border${side}Width`]);
    if (!(width > 0) || style[`border${side}Style`] === 'none') continue;
    const colour = style[`border${side}Color`];
    const inset = style[`border${side}Style`] === 'inset' && (side === 'Top' || side === 'Left');
    context.fillStyle = inset ? darker(colour) : colour;
    const [x, y, w, h] = rect(width);
    context.fillRect(at.x + x, at.y + y, w, h);
  }

  const text = element.firstChild;
  if (text?.nodeType === Node.TEXT_NODE && text.data !== '') {
    context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    context.fillStyle = style.color;
    context.textBaseline = 'alphabetic';
    const ascent = context.measureText(text.data).fontBoundingBoxAscent;
    const range = document.createRange();
    for (let i = 0; i < text.data.length;) {
      const length = text.data.codePointAt(i) > 0xFFFF ? 2 : 1;
      range.setStart(text, i);
      range.setEnd(text, i + length);
      const glyph = range.getBoundingClientRect();
      // A collapsed blank or a line break has no box of its own.
      if (glyph.width > 0 && text.data[i] !== '\n') {
        context.fillText(text.data.slice(i, i + length), at.x + glyph.left - box.left,
          at.y + glyph.top - box.top + ascent);
      }
      i += length;
    }
  }
  context.restore();
}

// A sweep's legend, as the window sets it: in the captions' font, each entry broken at spaces
// into lines of at most half the plot area's width, a swatch of its run's colour before its
// first line, on the plot's colour in a thin frame; past its lines a colour bar runs from the
// first run's colour to the last one's.
const LEGEND_PADDING = 3;
// The bar of a long sweep spans its two ends' lines and these between them.
const LEGEND_BAR_GAP = 2;

// The words of a text broken at spaces into lines of at most `width` pixels; a word wider
// than that stands on a line of its own.
function wrappedWords(context, text, width) {
  const lines = [];
  let line = '';
  for (const word of text.split(' ')) {
    const longer = line === '' ? word : `${line} ${word}`;
    if (line !== '' && context.measureText(longer).width > width) {
      lines.push(line);
      line = word;
    } else {
      line = longer;
    }
  }
  lines.push(line);
  return lines;
}

// Where the legend's parts stand, in pixels of the window from the legend's top-left corner:
// {width, height, line, ascent, texts: [{text, x, y}], swatches: [{colour, y}], bar}.
function legendLayout(context, { title, lines, colourBar }, plotWidth) {
  context.textBaseline = 'alphabetic'; // the font's ascent is measured from the baseline set
  const metrics = context.measureText('Hg');
  const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
  const line = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
  const swatch = line;
  const widest = Math.max(plotWidth / 2 - swatch - 2 * LEGEND_PADDING, line);
  const texts = [];
  const swatches = [];
  let y = LEGEND_PADDING;
  let width = 0;
  // The title over the swatches and the words alike.
  for (const text of wrappedWords(context, title, widest + swatch)) {
    texts.push({ text, x: LEGEND_PADDING, y });
    width = Math.max(width, context.measureText(text).width);
    y += line;
  }
  const wordsX = LEGEND_PADDING + swatch;
  lines.forEach((entry, i) => {
    if (colourBar && i > 0) y += LEGEND_BAR_GAP * line;
    swatches.push({ colour: entry.colour, y });
    for (const text of wrappedWords(context, entry.text, widest)) {
      texts.push({ text, x: wordsX, y });
      width = Math.max(width, swatch + context.measureText(text).width);
      y += line;
    }
  });
  const first = swatches[0];
  const last = swatches.at(-1);
  const bar = colourBar && first && { top: first.y + line / 2, bottom: last.y + line / 2 };
  // A pixel to spare, as the window has, for words set a little wider in a picture.
  return { width: Math.ceil(width) + 1 + 2 * LEGEND_PADDING, height: y + LEGEND_PADDING, line,
    ascent, texts, swatches: colourBar ? [] : swatches, bar };
}

class Page {
  constructor(api, client) {
    this.api = api;
    this.layout = api.layout();
    this.client = client;
    this.rows = [];
    this.labels = [];
    this.drawn = { generation: -1, count: -1 };
    this.messages = [];
    this.downloadUrl = null;
    this.savedUrl = null;
    this.build();
  }

  // The controls, "End" first, which has the focus at start; Tab follows the window's focus
  // chain (focusChain), not the order in which they are made.
  build() {
    const l = this.layout;
    const ids = l.ids;
    const client = this.client;
    client.style.width = px(l.client[0]);
    client.style.height = px(l.client[1]);

    this.end = this.button(ids.end, l.endProgram, () => this.endProgram());

    this.titleLabel = make('div', 'label bordered middle', l.figTitle, client);
    this.titleLabel.id = ids.titleLabel;
    this.titleLabel.style.background = l.colours.title;
    l.headings.forEach((heading, i) => {
      const label = make('div', 'label', heading.rect, client);
      label.id = `${ids.heading}${i}`;
      label.textContent = heading.text;
    });
    // The rows of page 1 on the window itself, those of page 2 within the page-two frame, which
    // covers page 1 while it is shown.
    const rowsOf = (pageTwo) => l.rows.flatMap((place, i) => (place.pageTwo === pageTwo ? [i + 1]
      : []));
    for (const row of rowsOf(false)) this.addRow(row, client);
    this.pageTwoFrame = make('div', 'frame1 hidden', l.frame1, client);
    this.pageTwoFrame.id = ids.pageTwoFrame;
    for (const row of rowsOf(true)) this.addRow(row, this.pageTwoFrame);

    const outputFileCaption = make('div', 'label', l.label2, client);
    outputFileCaption.id = ids.outputFileCaption;
    outputFileCaption.textContent = l.texts[ids.outputFileCaption].caption;
    this.outputFileName = make('input', '', l.outputFileName, client);
    this.outputFileName.id = ids.outputFileName;
    this.outputFileName.spellcheck = false;
    this.outputFileName.style.background = l.colours.outputFile;
    this.outputFileName.addEventListener('input', () =>
      this.api.typeOutputFileName(this.outputFileName.value));
    // "Download" stands between the output-file box and the plot, 60 twips from each.
    const [boxLeft, boxTop, boxWidth, boxHeight] = l.outputFileName;
    const downloadLeft = boxLeft + boxWidth + 60;
    this.download = make('a', 'download hidden',
      [downloadLeft, boxTop, l.pictBox[0] - downloadLeft - 60, boxHeight], client);
    this.download.id = 'Download';
    this.download.textContent = 'Download';

    this.plotArea = make('div', 'pict-box', l.pictBox, client);
    this.plotArea.id = ids.plotArea;
    this.plotArea.style.background = l.colours.plot;
    this.canvas = make('canvas', '', null, this.plotArea);
    this.canvas.style.width = px(l.plotSize[0]);
    this.canvas.style.height = px(l.plotSize[1]);

    l.axisLabels.forEach((label, i) => {
      const classes = ['label', 'axis-label'];
      if (!label.monospace) classes.push('proportional');
      if (!label.centred) classes.push('left');
      const element = make('div', classes.join(' '), label.rect, client);
      element.id = `${ids.axisLabel}${i + 1}`;
      element.style.background = l.colours.axisLabel;
      this.labels.push(element);
    });

    this.figureButtons = l.figures.map((figure) => this.button(
      `${ids.figureButton}${figure.code}`, figure.rect,
      () => this.run(() => this.api.selectFigure(figure.code)), figure.caption));
    this.back = this.button(ids.back, l.back, () => this.api.back());
    this.forward = this.button(ids.forward, l.forward, () => this.api.forward());
    this.execute = this.button(ids.execute, l.execute,
      () => this.run(() => this.api.repeatSimulation()));

    // A click on a label, the plot or the window's face takes no focus, as in the window: the
    // box being edited keeps it and is not left.
    client.addEventListener('mousedown', (event) => {
      if (!event.target.closest('input, button, a')) event.preventDefault();
    });
    client.addEventListener('keydown', (event) => this.followKey(event));
    // The page's own buttons in the caption bar follow the same chain with Tab.
    document.getElementById('caption').addEventListener('keydown', (event) => {
      if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      this.moveFocus(event.shiftKey ? -1 : 1);
    });
    this.buildSavePicture();
    this.buildDownloadCsv();
    this.buildSweep();
    this.buildAboutFigure();
    this.followPixelRatio();
    this.refresh();
    this.end.focus();
  }

  // The window's focus chain, as the core lays it down for the state shown, then the page's
  // own controls, which the window has not: "Download" while it offers a data file, "Save
  // picture" and "Download CSV" once there is a run to save, "Sweep a row..." and "About this
  // figure" once a figure is chosen.
  focusChain() {
    const own = [];
    if (this.download.hasAttribute('href')) own.push(this.download);
    for (const button of [this.savePicture, this.downloadCsv, this.sweepButton, this.aboutFigure]) {
      if (!button.disabled) own.push(button);
    }
    return [...this.api.focusChain().tab.map((id) => document.getElementById(id)), ...own];
  }

  // The browser's own Tab, from outside the window's controls, reaches only those of the
  // chain: a read-only limit is focused by a click alone, and the boxes of the page not shown
  // not at all.
  followFocusChain() {
    const chain = this.api.focusChain();
    if (JSON.stringify(chain) === this.followedChain) return;
    this.followedChain = JSON.stringify(chain);
    for (const id of chain.tab) document.getElementById(id).tabIndex = 0;
    for (const id of [...chain.click, ...chain.none]) document.getElementById(id).tabIndex = -1;
  }

  // The window's keys: Tab and Shift+Tab follow its focus chain, round from the last control
  // to "End" and back; Enter on a button presses nothing (Space does), as in the window. In a
  // value box Page Down, Page Up and Ctrl+Tab turn the sheet's page.
  followKey(event) {
    if (this.followPageKey(event)) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === 'Tab') {
      event.preventDefault();
      this.moveFocus(event.shiftKey ? -1 : 1);
    } else if (event.key === 'Enter' && event.target instanceof HTMLButtonElement) {
      event.preventDefault();
    }
  }

  // Page Down asks for rows 16 to 30, Page Up for rows 1 to 15 and Ctrl+Tab (with Shift too)
  // for the page not shown, from a value box only. Returns whether the key was one of them.
  followPageKey(event) {
    if (!this.rows.some((row) => row.value === event.target)) return false;
    const shown = this.api.pageTwoShown();
    let pageTwo;
    if (event.key === 'Tab' && event.ctrlKey && !event.altKey && !event.metaKey) {
      pageTwo = !shown;
    } else if ((event.key === 'PageDown' || event.key === 'PageUp') && !event.ctrlKey &&
      !event.altKey && !event.metaKey) {
      pageTwo = event.key === 'PageDown';
    } else {
      return false;
    }
    event.preventDefault();
    this.turnPageFromBox(pageTwo);
    return true;
  }

  // The page asked for, with the focus in its first value box, its text selected as Tab
  // selects it; the box left is tidied as it loses the focus. On the page shown already
  // nothing changes.
  turnPageFromBox(pageTwo) {
    if (pageTwo === this.api.pageTwoShown()) return;
    if (pageTwo) this.api.forward(); else this.api.back();
    this.refresh();
    const first = this.rows[this.layout.firstRows[pageTwo ? 1 : 0] - 1].value;
    first.focus();
    first.select();
  }

  // A control reached by Tab has its whole text selected, so that typing replaces it. A control
  // out of the chain that a click focused (a read-only limit) stands, as in the window, between
  // "Repeat simulation" and "End".
  moveFocus(step) {
    const chain = this.focusChain();
    const at = chain.indexOf(document.activeElement);
    const next = at < 0 ? chain.at(step > 0 ? 0 : -1)
      : chain[(at + step + chain.length) % chain.length];
    next.focus();
    if (next instanceof HTMLInputElement) next.select();
  }

  // "Save picture" stands in the caption bar, over the plot, as a part of the page rather than
  // of the window. A click keeps the focus where it is, so that the box being edited is not
  // left: saving the picture of the last run changes nothing in the sheet.
  buildSavePicture() {
    this.savePicture = document.getElementById('SavePicture');
    this.savePicture.addEventListener('mousedown', (event) => event.preventDefault());
    this.savePicture.addEventListener('click', () => this.savePlotPicture());
  }

  // "Download CSV" beside "Save picture" saves the tidy table of what the plot shows: every point
  // of the last run, or of every run of the sweep shown, as cgene-batch --csv writes it. Like
  // "Save picture", a click keeps the focus where it is.
  buildDownloadCsv() {
    this.downloadCsv = document.getElementById('DownloadCsv');
    this.downloadCsv.addEventListener('mousedown', (event) => event.preventDefault());
    this.downloadCsv.addEventListener('click', () => {
      const name = this.api.tidyCsvName();
      if (name !== '') this.saveFile(new Blob([this.api.tidyCsv()], { type: 'text/csv' }), name);
    });
  }

  // "Sweep a row...": a dialog that asks for one of the figure's editable rows, by its name,
  // and the range of its values, then runs the figure once for each value and shows every run
  // over each other in the plot area. A click on the button leaves the box being edited, so
  // that the sweep types the sheet as it stands, tidied.
  buildSweep() {
    this.sweepButton = document.getElementById('SweepRow');
    this.sweepDialog = document.getElementById('sweep-dialog');
    this.sweepRow = document.getElementById('sweep-row');
    this.sweepFigure = null;
    this.sweepButton.addEventListener('click', () => this.openSweep());
    this.sweepRow.addEventListener('change', () => this.fillSweepRange());
    document.getElementById('sweep-cancel').addEventListener('click', () => {
      if (!this.sweepDialog.classList.contains('busy')) this.sweepDialog.close();
    });
    // A sweep that has begun runs to its end: Escape does not close the dialog over it.
    this.sweepDialog.addEventListener('cancel', (event) => {
      if (this.sweepDialog.classList.contains('busy')) event.preventDefault();
    });
    document.getElementById('sweep-form').addEventListener('submit', (event) => {
      event.preventDefault();
      if (!this.sweepDialog.classList.contains('busy')) this.sweepFinished = this.runSweep();
    });
    this.sweepFinished = Promise.resolve();
  }

  // The dialog keeps what was typed into it while its figure stays; for another figure it
  // offers the first row, over that row's limits.
  openSweep() {
    if (this.sweepButton.disabled) return;
    const rows = this.api.sweepRows();
    const chosen = this.sweepRow.value;
    this.sweepRow.replaceChildren(...rows.map(({ row, name }) => new Option(name, String(row))));
    if (this.sweepFigure === this.currentFigure && rows.some(({ row }) => String(row) === chosen)) {
      this.sweepRow.value = chosen;
    } else {
      this.fillSweepRange();
    }
    this.sweepFigure = this.currentFigure;
    this.sweepDialog.showModal();
  }

  // From and to the chosen row's limits as the sheet shows them.
  fillSweepRange() {
    const row = this.api.sweepRows().find((r) => String(r.row) === this.sweepRow.value);
    if (row === undefined) return;
    document.getElementById('sweep-from').value = row.min;
    document.getElementById('sweep-to').value = row.max;
  }

  // The page has one thread, which the sweep takes: the dialog first shows that it is working,
  // then the runs go one after another to their end. A range that cannot run is told as a
  // message box, with the dialog and its texts left as they were.
  async runSweep() {
    const dialog = this.sweepDialog;
    const busy = document.getElementById('sweep-busy');
    const controls = dialog.querySelectorAll('input, select, button');
    dialog.classList.add('busy');
    for (const control of controls) control.disabled = true;
    busy.textContent = 'Sweeping...';
    // Two frames: the busy dialog is painted before the sweep holds the thread.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const value = (id) => document.getElementById(id).value;
    const answer = this.api.sweep(Number(this.sweepRow.value), value('sweep-from'),
      value('sweep-to'), value('sweep-count'), document.getElementById('sweep-log').checked);
    for (const control of controls) control.disabled = false;
    busy.textContent = '';
    dialog.classList.remove('busy');
    if (answer.refused !== undefined) {
      this.showMessages([answer.refused]);
      return;
    }
    dialog.close();
    this.refresh();
    this.showMessages(answer.messages);
  }

  // "About this figure" stands beside "Save picture" and, as in the window, F1 opens it too: a
  // window of its own that describes the figure chosen and follows the figure buttons. Like
  // "Save picture", a click keeps the focus where it is.
  buildAboutFigure() {
    this.aboutFigure = document.getElementById('AboutFigure');
    this.aboutDialog = document.getElementById('about-figure');
    this.aboutShown = null;
    this.aboutFigure.addEventListener('mousedown', (event) => event.preventDefault());
    this.aboutFigure.addEventListener('click', () => this.openAbout());
    document.getElementById('about-close').addEventListener('click', () => this.aboutDialog.close());
    this.aboutDialog.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.aboutDialog.close();
    });
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'F1' || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      this.openAbout();
    });
  }

  openAbout() {
    if (this.aboutFigure.disabled) return;
    const beside = document.getElementById('window').getBoundingClientRect();
    this.aboutDialog.style.left = `${beside.right + window.scrollX + 16}px`;
    this.aboutDialog.style.top = `${beside.top + window.scrollY}px`;
    this.aboutDialog.style.height = `${beside.height}px`;
    // As another window would, the description leaves the focus where it was: a box being
    // edited is not left, and the typing goes on there. Setting "open" shows the dialog
    // without the focusing that show() does.
    this.aboutDialog.open = true;
    this.showAbout(this.currentFigure);
  }

  // The description of the figure chosen, written anew only when the figure changes.
  showAbout(figure) {
    if (!this.aboutDialog.open || figure === this.aboutShown) return;
    this.aboutShown = figure;
    const caption = this.layout.figures.find((f) => f.code === figure)?.caption;
    document.getElementById('about-caption').textContent = `About ${caption}`;
    const text = document.getElementById('about-text');
    text.innerHTML = this.api.figureDescription(figure); // the core's own text, escaped there
    text.scrollTop = 0;
  }

  // The figure's title over the plot area and its shown axis labels, laid out by the core as
  // the window's "Save picture..." lays them out, at PRINT_SCALE times the CSS pixels.
  plotPicture() {
    const client = this.client;
    // Places in whole CSS pixels, which a twip layout at 15 to a pixel gives.
    const placeOf = (element) => {
      const r = rectIn(client, element);
      return [r.left, r.top, r.width, r.height].map(Math.round);
    };
    const shownLabels = this.labels.filter((label) => !label.classList.contains('hidden'));
    const laid = this.api.pictureLayout({ title: placeOf(this.titleLabel),
      plotArea: placeOf(this.plotArea), labels: shownLabels.map(placeOf) });
    const [width, height] = laid.size;
    const titleAt = { x: laid.title[0], y: laid.title[1] };
    const [plotLeft, plotTop] = laid.plot;
    const plotAt = { x: laid.plotAt[0], y: laid.plotAt[1] };

    const canvas = document.createElement('canvas');
    canvas.width = Math.round(width * PRINT_SCALE);
    canvas.height = Math.round(height * PRINT_SCALE);
    const context = canvas.getContext('2d');
    context.scale(PRINT_SCALE, PRINT_SCALE);
    context.fillStyle = getComputedStyle(client).backgroundColor;
    context.fillRect(0, 0, width, height);
    paintElement(context, this.titleLabel, titleAt);
    const inPlot = (element) => {
      const r = rectIn(client, element);
      return { x: plotAt.x + r.left - plotLeft, y: plotAt.y + r.top - plotTop };
    };
    paintElement(context, this.plotArea, inPlot(this.plotArea));
    const drawing = inPlot(this.canvas);
    context.save();
    context.setTransform(1, 0, 0, 1, Math.round(drawing.x * PRINT_SCALE),
      Math.round(drawing.y * PRINT_SCALE));
    // Within the drawing's own area, as on the screen: a line on its edge spills over no frame.
    const [plotWidth, plotHeight] = this.layout.plotSize;
    context.beginPath();
    context.rect(0, 0, Math.round((plotWidth / TWIPS_PER_PIXEL) * PRINT_SCALE),
      Math.round((plotHeight / TWIPS_PER_PIXEL) * PRINT_SCALE));
    context.clip();
    this.paintPlot(context, PRINT_SCALE);
    context.restore();
    for (const label of shownLabels) paintElement(context, label, inPlot(label));
    return canvas;
  }

  // Saves the picture of the last run, named after its figure, with its run record, from
  // which cgene-batch --replay makes the same data file again. The PNG is made within the
  // click: the browser may put off an asynchronous encoding (toBlob) for seconds.
  savePlotPicture() {
    const figure = this.api.lastRunFigure();
    if (figure < 0) return;
    const { picture } = this.layout.figures.find((f) => f.code === figure);
    const encoded = atob(this.plotPicture().toDataURL('image/png').split(',')[1]);
    const png = Uint8Array.from(encoded, (c) => c.charCodeAt(0));
    this.saveFile(new Blob([this.api.pngWithRecord(png)], { type: 'image/png' }), picture);
  }

  // The browser saves the file under the name given, as a download of its own.
  saveFile(blob, name) {
    if (this.savedUrl) URL.revokeObjectURL(this.savedUrl);
    this.savedUrl = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = this.savedUrl;
    link.download = name;
    link.click();
  }

  // A zoom, or a move to a screen of another resolution, changes the pixels under a twip: the
  // plot is drawn again in the new pixels.
  followPixelRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      this.drawPlot(true);
      this.followPixelRatio();
    }, { once: true });
  }

  // A button with its caption and name from the layout's texts, or a figure's caption.
  button(id, rect, action, caption = this.layout.texts[id].caption) {
    const button = make('button', '', rect, this.client);
    button.type = 'button';
    button.id = id;
    button.textContent = caption;
    const name = this.layout.texts[id]?.name;
    if (name !== undefined && name !== caption) button.setAttribute('aria-label', name);
    button.addEventListener('click', () => {
      action();
      this.refresh();
    });
    return button;
  }

  addRow(row, parent) {
    const place = this.layout.rows[row - 1];
    const colours = this.layout.colours;
    const ids = this.layout.ids;
    const name = make('div', 'label bordered middle', place.name, parent);
    name.id = `${ids.nameLabel}${row}`;
    name.style.background = colours.name;

    const value = make('input', '', place.value, parent);
    value.id = `${ids.valueBox}${row}`;
    value.spellcheck = false;
    value.style.background = place.pageTwo ? colours.valuePageTwo : colours.valuePageOne;
    value.addEventListener('input', () => this.api.typeValue(row, value.value));
    // Enter tidies the box as leaving it does, and the typing goes on in the same box; an Enter
    // that ends a composed character is the input method's, not the box's.
    value.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing) return;
      this.api.leaveValueBox(row);
      this.refresh();
    });
    value.addEventListener('blur', () => {
      // Moving to another window or tab does not leave the box: it keeps the focus there.
      if (document.activeElement === value) return;
      this.api.leaveValueBox(row);
      this.refresh();
      // A box that is left shows the beginning of its text, as in the window, whatever typing
      // left in view: not every browser scrolls a left box back by itself.
      value.scrollLeft = 0;
    });

    const limit = (rect, id) => {
      const box = make('input', '', rect, parent);
      box.id = id;
      box.spellcheck = false;
      box.readOnly = !place.limitsEditable;
      box.style.background = colours.limit;
      box.addEventListener('input', () =>
        this.api.typeLimits(row, this.rows[row - 1].min.value, this.rows[row - 1].max.value));
      return box;
    };
    const min = limit(place.min, `${ids.minimumBox}${row}`);
    const max = limit(place.max, `${ids.maximumBox}${row}`);
    this.rows[row - 1] = { name, value, min, max };
  }

  run(press) {
    press();
    this.offerDataFile();
  }

  // Shows the core's state: title, sheet, labels, page, output file, plot, then its messages.
  refresh() {
    const state = JSON.parse(this.api.stateJson());
    this.titleLabel.textContent = state.title;
    // Each used row's name and value box tell its meaning and the limits its boxes hold now.
    const rowTips = this.api.rowTips();
    state.rows.forEach((row, i) => {
      const shown = this.rows[i];
      shown.name.textContent = row.name;
      shown.name.title = rowTips[i];
      shown.value.title = rowTips[i];
      setBoxText(shown.value, row.value);
      shown.value.readOnly = row.locked;
      setBoxText(shown.min, row.min);
      setBoxText(shown.max, row.max);
    });
    state.labels.forEach((label, i) => {
      // A vertical caption keeps a carriage return between its characters: one a line.
      this.labels[i].textContent = label.text.replaceAll('\r', '\n');
      this.labels[i].classList.toggle('hidden', !label.visible);
    });
    this.pageTwoFrame.classList.toggle('hidden', !this.api.pageTwoShown());
    this.followFocusChain();
    const tips = this.api.pageTips();
    this.back.title = tips.back;
    this.forward.title = tips.forward;
    setBoxText(this.outputFileName, state.output_file);
    this.drawPlot(false);
    const figure = this.api.lastRunFigure();
    this.savePicture.disabled = figure < 0;
    this.savePicture.title = figure < 0 ? 'A picture of the plot, once a figure has run'
      : 'The plot as a PNG picture, with the record of its run';
    this.downloadCsv.disabled = figure < 0;
    this.downloadCsv.title = figure < 0
      ? 'The points of the plot as a table, once a figure has run'
      : 'Every point of the plot as a CSV table: its run, curve, marker, x and y';
    this.currentFigure = state.figure === '' ? -1 : Number(state.figure);
    this.aboutFigure.disabled = this.currentFigure < 0;
    this.sweepButton.disabled = this.currentFigure < 0;
    this.sweepButton.title = this.currentFigure < 0
      ? 'Runs of a figure over a range of one row, once a figure is chosen'
      : 'The figure run for a range of values of one row, the runs drawn over each other';
    this.aboutFigure.title = this.currentFigure < 0 ? 'What a figure shows, once one is chosen'
      : 'What this figure asks, its model, its curves and rows, and things to try (F1)';
    this.showAbout(this.currentFigure);
    this.showMessages(this.api.takeMessages());
  }

  offerDataFile() {
    const name = this.api.dataFileName();
    if (this.downloadUrl) URL.revokeObjectURL(this.downloadUrl);
    this.downloadUrl = null;
    this.download.classList.toggle('hidden', name === '');
    if (name === '') {
      this.download.removeAttribute('href');
      return;
    }
    const bytes = this.api.dataFile();
    this.downloadUrl = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    this.download.href = this.downloadUrl;
    this.download.download = downloadName(name);
    this.download.title = `The data file of the last run, ${name}`;
  }

  // Message boxes one after another, each modal until its "OK".
  showMessages(texts) {
    this.messages.push(...texts);
    const dialog = document.getElementById('message-box');
    if (dialog.open || this.messages.length === 0) return;
    document.getElementById('message-text').textContent = this.messages.shift();
    dialog.showModal();
    document.getElementById('message-ok').focus();
  }

  // The drawing from the display list, in twips, onto a canvas of the screen's own pixels.
  drawPlot(resized) {
    const generation = this.api.plotGeneration();
    const count = this.api.plotShapeCount();
    const sweep = this.api.sweepShown();
    const drawn = this.drawn;
    if (!resized && generation === drawn.generation && count === drawn.count &&
      sweep === drawn.sweep) return;
    this.drawn = { generation, count, sweep };

    const ratio = window.devicePixelRatio || 1;
    const [width, height] = this.layout.plotSize;
    const canvas = this.canvas;
    canvas.width = Math.round((width / TWIPS_PER_PIXEL) * ratio);
    canvas.height = Math.round((height / TWIPS_PER_PIXEL) * ratio);
    const context = canvas.getContext('2d');
    context.fillStyle = this.layout.colours.plot;
    context.fillRect(0, 0, canvas.width, canvas.height);
    this.paintPlot(context, ratio);
  }

  // What the plot area shows, at `ratio` pixels of the context to a pixel of the window: the
  // last run's drawing in black, or the runs of the sweep shown over each other, each in its
  // colour from the core, the last on top, under the sweep's legend.
  paintPlot(context, ratio) {
    if (this.api.sweepShown() === 0) {
      this.paintShapes(context, ratio, this.api.plotPixels());
      return;
    }
    const sweep = this.api.sweepDrawing();
    sweep.colours.forEach((colour, run) => this.paintShapes(context, ratio,
      this.api.sweepRunPixels(run), colour, (index) => this.api.sweepRunText(run, index)));
    this.paintLegend(context, ratio, sweep);
  }

  // The sweep's legend in the corner of the plot area where it hides the fewest shapes of its
  // runs (the core counts them), in whole pixels of the window.
  paintLegend(context, ratio, { colours, legend }) {
    context.save();
    context.font = CAPTION_FONT;
    const plotWidth = this.layout.plotSize[0] / TWIPS_PER_PIXEL;
    const laid = legendLayout(context, legend, plotWidth);
    const [left, top] = this.api.sweepLegendAt(laid.width * TWIPS_PER_PIXEL,
      laid.height * TWIPS_PER_PIXEL).map((twips) => Math.round(twips / TWIPS_PER_PIXEL));
    context.scale(ratio, ratio);
    context.translate(left, top);
    context.fillStyle = this.layout.colours.plot;
    context.fillRect(0, 0, laid.width, laid.height);
    context.strokeStyle = '#000';
    context.lineWidth = 1;
    context.strokeRect(0.5, 0.5, laid.width - 1, laid.height - 1);
    const swatchLeft = 4;
    const swatchRight = LEGEND_PADDING + laid.line - 3;
    for (const { colour, y } of laid.swatches) {
      context.fillStyle = colour;
      context.fillRect(swatchLeft, y + Math.floor(laid.line / 2) - 1, swatchRight - swatchLeft, 2);
    }
    if (laid.bar) {
      // Every run's colour in its turn, from the first run's line down to the last one's, on
      // whole device pixels so that no seam shows between two colours.
      const edge = (k) => Math.round((laid.bar.top + (k / colours.length) *
        (laid.bar.bottom - laid.bar.top)) * ratio) / ratio;
      colours.forEach((colour, k) => {
        context.fillStyle = colour;
        context.fillRect(swatchLeft, edge(k), swatchRight - swatchLeft, edge(k + 1) - edge(k));
      });
    }
    context.fillStyle = '#000';
    for (const { text, x, y } of laid.texts) context.fillText(text, x, y + laid.ascent);
    context.restore();
  }

  // The display list's shapes, snapped by the core to the pixels of the window (plotPixels),
  // in `colour` (the last run's black), their texts from `textOf` (the last run's), at `ratio`
  // pixels of the context to a pixel of the window. A pixel of the window is marked
  // on the device pixels where the window's painter puts a line one pixel wide: `pen` of them
  // from the first whose middle lies beyond the pixel's whole coordinate less half a pixel, so
  // that at every whole ratio a line across or down covers the window's own device pixels, and
  // a circle stands about the middle of its pixel.
  paintShapes(context, ratio, pixels, colour = '#000',
    textOf = (index) => this.api.plotText(index)) {
    const pen = Math.max(1, Math.round(ratio));
    const first = (pixel) => Math.floor(ratio * (pixel - 0.5) + 0.5);
    const middle = (pixel) => first(pixel) + pen / 2;

    // Lines across and down as whole device pixels; slanting lines and circles stroked.
    const crisp = new Path2D();
    const stroked = new Path2D();
    for (let i = 0; i < pixels.length; i += SHAPE_SIZE) {
      const kind = pixels[i];
      if (kind === SHAPE_LINE) {
        const x1 = pixels[i + 1];
        const y1 = pixels[i + 2];
        const x2 = pixels[i + 3];
        const y2 = pixels[i + 4];
        if (x1 === x2 || y1 === y2) {
          const left = first(Math.min(x1, x2));
          const top = first(Math.min(y1, y2));
          crisp.rect(left, top, first(Math.max(x1, x2)) + pen - left,
            first(Math.max(y1, y2)) + pen - top);
        } else {
          stroked.moveTo(middle(x1), middle(y1));
          stroked.lineTo(middle(x2), middle(y2));
        }
      } else if (kind === SHAPE_CIRCLE) {
        const x = (pixels[i + 1] + 0.5) * ratio;
        const y = (pixels[i + 2] + 0.5) * ratio;
        const radius = pixels[i + 3] * ratio;
        stroked.moveTo(x + radius, y);
        stroked.arc(x, y, radius, 0, 2 * Math.PI);
      }
    }
    context.fillStyle = colour;
    context.fill(crisp);
    context.strokeStyle = colour;
    context.lineWidth = pen;
    context.stroke(stroked);

    context.font = `${8 * ratio}pt Arial, "Liberation Sans", sans-serif`;
    context.textBaseline = 'top';
    for (let i = 0; i < pixels.length; i += SHAPE_SIZE) {
      if (pixels[i] === SHAPE_LINE || pixels[i] === SHAPE_CIRCLE) continue;
      context.fillText(textOf(pixels[i + 5]), pixels[i + 1] * ratio, pixels[i + 2] * ratio);
    }
  }

  // "End": the program ends; a page cannot close itself, so it says so instead.
  endProgram() {
    document.getElementById('window').hidden = true;
    document.getElementById('ended').hidden = false;
    window.close();
  }
}

// Writes a box's text only when it differs, so that the cursor of a box being edited stays;
// a text too long for its box shows its beginning.
function setBoxText(box, text) {
  if (box.value === text) return;
  box.value = text;
  if (document.activeElement !== box) box.scrollLeft = 0;
}

document.getElementById('message-box').addEventListener('close', () => {
  if (window.cgene) window.cgene.page.showMessages([]);
});

// The page is ready when the core is: window.cgene.ready resolves to the page. A "seed"
// in the address fixes the seed of the random figure, as cgene-batch --seed does.
window.cgene = {
  ready: createCgene().then((core) => {
    const api = coreApi(core);
    const seed = new URLSearchParams(window.location.search).get('seed');
    if (seed !== null && /^\d+$/.test(seed)) api.fixSeed(Number(seed));
    const page = new Page(api, document.getElementById('Form1'));
    window.cgene.api = api;
    window.cgene.page = page;
    window.cgene.readyAt = performance.now();
    return page;
  }),
};
