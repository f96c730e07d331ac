// The window as a page: the controls built from the core's layout table, every click,
// keystroke and lost focus handed to the core, and the core's state shown after each of them.
import { AboutFigure } from './about_figure.js';
import { openCore } from './core_calls.js';
import { Downloads } from './downloads.js';
import { Keyboard } from './keyboard.js';
import { MessageBox } from './message_box.js';
import { plotPicture } from './picture.js';
import { Plot } from './plot.js';
import { SheetView } from './sheet_view.js';
import { SweepDialog } from './sweep_dialog.js';

// The page's parts, each of one job, and the refresh that shows the core's state in all of
// them. Besides refresh(), the tests and the benchmark reach offerDataFile(), plotPicture(),
// the plot (its paintShapes) and the sweep dialog (its `finished`).
class Page {
  constructor(api, client) {
    this.api = api;
    const layout = api.layout();
    this.layout = layout;
    this.sheet = new SheetView(api, layout, client, {
      refresh: () => this.refresh(),
      run: (press) => this.run(press),
      endProgram: () => this.endProgram(),
    });
    this.plot = new Plot(api, layout, this.sheet.canvas);
    this.messageBox = new MessageBox();
    this.downloads = new Downloads(api, layout, this.sheet.download, () => this.plotPicture());
    this.sweep = new SweepDialog(api, this.messageBox, () => this.refresh());
    this.about = new AboutFigure(api, layout);
    this.keyboard = new Keyboard(api, layout, {
      client,
      sheet: this.sheet,
      ownControls: () => [this.sheet.download, this.downloads.savePicture,
        this.downloads.downloadCsv, this.sweep.button, this.about.button],
      refresh: () => this.refresh(),
      openAbout: () => this.about.open(),
    });
    this.plot.followPixelRatio();
    this.refresh();
    this.sheet.end.focus();
  }

  run(press) {
    press();
    this.offerDataFile();
  }

  offerDataFile() {
    this.downloads.offerDataFile();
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
    this.about.show(figure);
    this.messageBox.show(this.api.takeMessages());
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
window.cgene = {
  ready: openCore().then((api) => {
    const seed = new URLSearchParams(window.location.search).get('seed');
    if (seed !== null && /^\d+$/.test(seed)) api.fixSeed(Number(seed));
    const page = new Page(api, document.getElementById('Form1'));
    window.cgene.api = api;
    window.cgene.page = page;
    window.cgene.readyAt = performance.now();
    return page;
  }),
};
