// The window as a page: the controls built from the core's layout table, every click,
// keystroke and lost focus handed to the core, and the core's state shown after each of them.
import { AboutFigure } from './about_figure.js';
import { copyPng, copyText, pictureCopyRefusal, textCopyRefusal } from './clipboard.js';
import { openCore } from './core_calls.js';
import { Downloads } from './downloads.js';
import { Keyboard } from './keyboard.js';
import { MessageBox } from './message_box.js';
import { keepForOffline } from './offline.js';
import { plotPicture, plotSvg } from './picture.js';
import { PictureDialog } from './picture_dialog.js';
import { Plot } from './plot.js';
import { PlotMenu } from './plot_menu.js';
import { RunProgress } from './run_progress.js';
import { SheetView } from './sheet_view.js';
import { SweepDialog } from './sweep_dialog.js';
import { SweepPool } from './sweep_pool.js';
import { SweepViewDialog } from './sweep_view.js';

// The page's parts, each of one job, and the refresh that shows the core's state in all of
// them. Besides refresh(), the tests and the benchmark reach settled(), offerDataFile(),
// plotPicture(), the plot (its paintShapes and its summary), the sweep dialog and the sweep
// view's dialog (their `finished`).
class Page {
  constructor(api, client) {
    this.api = api;
    this.acting = new Set();
    const layout = api.layout();
    this.layout = layout;
    this.sheet = new SheetView(api, layout, client, {
      act: (action) => this.act(action),
      run: (press) => this.run(press),
      endProgram: () => this.endProgram(),
    });
    this.plot = new Plot(api, layout, this.sheet.canvas);
    this.messageBox = new MessageBox();
    this.progress = new RunProgress(
      (code) => layout.figures.find((f) => f.code === code).caption, () => api.cancelRun());
    this.downloads = new Downloads(api, layout, this.sheet.download, () => this.plotPicture(),
      () => plotSvg(api, layout, this.sheet, this.plot));
    this.pictureDialog = new PictureDialog(this.downloads);
    this.sweepPool = new SweepPool(navigator.hardwareConcurrency || 1, api);
    this.sweep = new SweepDialog(api, this.messageBox, this.sweepPool, async () => {
      await this.plot.prepareLegend();
      this.refresh();
    });
    this.sweepView = new SweepViewDialog(api, this.plot, () => this.refresh());
    this.about = new AboutFigure(api, layout);
    this.keyboard = new Keyboard(api, layout, {
      client,
      sheet: this.sheet,
      ownControls: () => [this.sheet.download, this.downloads.savePicture,
        this.downloads.downloadCsv, this.sweep.button, this.sweepView.button, this.about.button],
      act: (action) => this.act(action),
    });
    this.plotMenu = new PlotMenu(api, this.sheet.plotArea, [
      () => this.pictureDialog.open(),
      () => this.told(copyPng(this.downloads.pictureBytes())),
      () => this.downloads.saveTable(),
      () => this.copyData(),
      () => this.act(() => api.keepRun()),
      () => this.act(() => api.forgetKeptRun()),
      () => this.sweep.open(),
      () => this.sweepView.open(),
      () => this.about.open(),
    ], (place) => [null, pictureCopyRefusal(), null, textCopyRefusal()][place] ?? null);
    this.plot.followPixelRatio();
    this.refresh();
    this.sheet.end.focus();
  }

  // An action handed to the core, then the core's state shown once the core has answered it
  // and every call made meanwhile.
  act(action) {
    return this.following(async () => {
      await action();
      await this.api.settled();
      await this.plot.prepareLegend();
      this.refresh();
    });
  }

  // Keeps count of the actions not yet shown, for settled().
  async following(shown) {
    const promise = shown();
    this.acting.add(promise);
    try {
      await promise;
    } finally {
      this.acting.delete(promise);
    }
  }

  // A button that runs the figure: its progress shows while it goes on; the drawing is shown
  // whole at its end.
  run(press) {
    return this.following(async () => {
      this.progress.start();
      try {
        await press();
        await this.api.settled();
      } finally {
        this.progress.finish();
      }
      this.offerDataFile();
      await this.plot.prepareLegend();
      this.plot.draw(true);
      this.refresh();
    });
  }

  // A report of the run going on: its start shows the cleared plot and the new labels, each
  // later one the points drawn since and how far it has come.
  runReported({ started, done }) {
    if (started !== undefined) {
      this.progress.started(started);
      this.refresh();
    } else {
      this.progress.advanced(done);
      this.plot.draw(false);
    }
  }

  // Resolves once every click, keystroke and lost focus so far has been answered and shown.
  async settled() {
    await this.api.settled();
    while (this.acting.size > 0) await Promise.all([...this.acting]);
  }

  offerDataFile() {
    this.downloads.offerDataFile();
  }

  // "Copy data": the last run's data-file lines, made again in memory by the core, also when
  // the output box is empty; a line says why where they are not copied.
  copyData() {
    return this.told(this.api.copyData().then((lines) =>
      (lines instanceof Uint8Array ? copyText(lines) : lines.refused)));
  }

  // Shows in a message box what went wrong with an action of the menu, once it has ended.
  told(ended) {
    return this.following(async () => {
      const why = await ended;
      if (why) this.messageBox.show([why]);
    });
  }

  plotPicture() {
    return plotPicture(this.api, this.layout, this.sheet, this.plot);
  }

  // Shows the core's state: title, sheet, labels, page, output file, plot, the page's own
  // buttons, then its messages.
  refresh() {
    const state = JSON.parse(this.api.stateJson());
    this.sheet.show(state);
    this.keyboard.followFocusChain();
    this.plot.draw(false);
    this.downloads.show();
    const figure = state.figure === '' ? -1 : Number(state.figure);
    this.sweep.show(figure);
    this.sweepView.show(this.api.sweepShown());
    this.about.show(figure);
    this.plotMenu.show();
    // A run's messages wait for its end, when its progress has gone.
    if (!this.progress.running) this.messageBox.show(this.api.takeMessages());
  }

  // "End": the program ends; a page cannot close itself, so it says so instead.
  endProgram() {
    document.getElementById('window').hidden = true;
    document.getElementById('ended').hidden = false;
    window.close();
  }
}

// The page is ready when the core is: window.cgene.ready resolves to the page. A "seed"
// in the address fixes the seed of the random figure, as cgene-batch --seed does.
let reportTo = () => {};
window.cgene = {
  ready: openCore((progress) => reportTo(progress)).then(async (api) => {
    const seed = new URLSearchParams(window.location.search).get('seed');
    if (seed !== null && /^\d+$/.test(seed)) await api.fixSeed(Number(seed));
    const page = new Page(api, document.getElementById('Form1'));
    reportTo = (progress) => page.runReported(progress);
    window.cgene.api = api;
    window.cgene.page = page;
    window.cgene.readyAt = performance.now();
    return page;
  }),
};
// Kept for use offline once it has loaded, so that keeping its files does not slow its first load.
window.cgene.ready.then(() => keepForOffline());
