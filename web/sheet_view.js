// The window's own controls on the page, built from the core's layout table at their places in
// twips: "End", the title, the sheet's rows on its two pages, the output file's box and the
// "Download" link beside it, the plot area, the axis labels, the figure buttons, "<", ">" and
// "Repeat simulation". Every click, keystroke and lost focus goes to the core; show() shows the
// core's state in them.
import { make, setBoxText } from './elements.js';
import { px } from './twips.js';

export class SheetView {
  // `handlers`: act(action) hands an action to the core and shows the core's state once it has
  // answered, run(press) presses a button that runs the figure, endProgram() is "End".
  constructor(api, layout, client, handlers) {
    this.api = api;
    this.layout = layout;
    this.client = client;
    this.handlers = handlers;
    this.rows = [];
    this.labels = [];
    this.build();
  }

  // The controls, "End" first, which has the focus at start; Tab follows the window's focus
  // chain (keyboard.js), not the order in which they are made.
  build() {
    const l = this.layout;
    const ids = l.ids;
    const client = this.client;
    client.style.width = px(l.client[0]);
    client.style.height = px(l.client[1]);

    this.end = this.button(ids.end, l.endProgram, () => this.handlers.endProgram());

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
    this.outputFileName.setAttribute('aria-label', 'Output file name');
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

    for (const figure of l.figures) {
      const button = this.button(`${ids.figureButton}${figure.code}`, figure.rect,
        () => this.handlers.run(() => this.api.selectFigure(figure.code)), figure.caption);
      // A screen reader says the figure's whole title, which the caption only abbreviates.
      button.setAttribute('aria-label', figure.heading);
    }
    this.back = this.button(ids.back, l.back, () => this.api.back());
    this.forward = this.button(ids.forward, l.forward, () => this.api.forward());
    this.button(ids.execute, l.execute, () => this.handlers.run(() => this.api.repeatSimulation()));

    // A click on a label, the plot or the window's face takes no focus, as in the window: the
    // box being edited keeps it and is not left.
    client.addEventListener('mousedown', (event) => {
      if (!event.target.closest('input, button, a')) event.preventDefault();
    });
  }

  // A button with its caption and name from the layout's texts, or a figure's caption.
  button(id, rect, action, caption = this.layout.texts[id].caption) {
    const button = make('button', '', rect, this.client);
    button.type = 'button';
    button.id = id;
    button.textContent = caption;
    const name = this.layout.texts[id]?.name;
    if (name !== undefined && name !== caption) button.setAttribute('aria-label', name);
    button.addEventListener('click', () => this.handlers.act(action));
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
      this.handlers.act(() => this.api.leaveValueBox(row));
    });
    value.addEventListener('blur', () => {
      // Moving to another window or tab does not leave the box: it keeps the focus there.
      if (document.activeElement === value) return;
      this.handlers.act(() => this.api.leaveValueBox(row));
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

  // The core's state: the title, the sheet with each row's tip, the labels, the page of the
  // sheet shown, the tips of "<" and ">", and the output file's box.
  show(state) {
    this.titleLabel.textContent = state.title;
    // Each used row's name and value box tell its meaning and the limits its boxes hold now.
    const rowTips = this.api.rowTips();
    state.rows.forEach((row, i) => {
      const shown = this.rows[i];
      shown.name.textContent = row.name;
      shown.name.title = rowTips[i];
      shown.value.title = rowTips[i];
      const names = rowBoxNames(row.name, i + 1);
      shown.value.setAttribute('aria-label', names.value);
      shown.min.setAttribute('aria-label', names.min);
      shown.max.setAttribute('aria-label', names.max);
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
    const tips = this.api.pageTips();
    this.back.title = tips.back;
    this.forward.title = tips.forward;
    setBoxText(this.outputFileName, state.output_file);
  }
}

// The names a screen reader gives a row's boxes, as the window names them: the row's name, or
// its number where the figure leaves the row empty, and the limits' boxes after it.
function rowBoxNames(name, row) {
  const title = name === '' ? `Row ${row}` : name;
  return { value: title, min: `Minimum of ${title}`, max: `Maximum of ${title}` };
}
