// "About this figure": a window of its own beside the main one that describes the figure
// chosen and follows the figure buttons. It stands beside "Save picture" in the caption bar
// and, as in the window, F1 opens it too; like "Save picture", a click keeps the focus where
// it is.
export class AboutFigure {
  constructor(api, layout) {
    this.api = api;
    this.layout = layout;
    this.button = document.getElementById('AboutFigure');
    this.dialog = document.getElementById('about-figure');
    this.figure = -1;
    this.shown = null;
    this.button.addEventListener('mousedown', (event) => event.preventDefault());
    this.button.addEventListener('click', () => this.open());
    document.getElementById('about-close').addEventListener('click', () => this.dialog.close());
    this.dialog.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.dialog.close();
    });
    window.addEventListener('resize', () => {
      if (this.dialog.open) this.place();
    });
  }

  // Follows the figure chosen, -1 for none. The button waits for a figure; F1 and the plot's
  // menu open the description before one too, which then says what it will show.
  show(figure) {
    this.figure = figure;
    this.button.disabled = figure < 0;
    this.button.title = figure < 0 ? 'What a figure shows, once one is chosen'
      : 'What this figure asks, its model, its curves and rows, and things to try (F1)';
    this.describe();
  }

  open() {
    this.place();
    // As another window would, the description leaves the focus where it was: a box being
    // edited is not left, and the typing goes on there. Setting "open" shows the dialog
    // without the focusing that show() does.
    this.dialog.open = true;
    this.describe();
  }

  // Beside the window, within the viewport; again whenever the viewport changes while open.
  place() {
    const place = placeBeside(document.getElementById('window').getBoundingClientRect(),
      document.documentElement.clientWidth, document.documentElement.clientHeight);
    this.dialog.style.left = `${place.left + window.scrollX}px`;
    this.dialog.style.top = `${place.top + window.scrollY}px`;
    this.dialog.style.width = `${place.width}px`;
    this.dialog.style.height = `${place.height}px`;
  }

  // The description of the figure chosen, written anew only when the figure changes.
  describe() {
    if (!this.dialog.open || this.figure === this.shown) return;
    this.shown = this.figure;
    const caption = this.layout.figures.find((f) => f.code === this.figure)?.caption;
    document.getElementById('about-caption').textContent =
      caption === undefined ? 'About this figure' : `About ${caption}`;
    const text = document.getElementById('about-text');
    text.innerHTML = this.api.figureDescription(this.figure); // the core's own text, escaped there
    text.scrollTop = 0;
  }
}

const kWidth = 560;
const kNarrowestWidth = 300;  // a column of some 45 characters, which still reads well
const kGap = 16;

// Where the description stands in a viewport of width x height beside the window's box, as
// the window's own does: at its right when its whole width fits with a margin, else at its
// left; else on the side with more room, narrowed to it and up to the viewport's edge, and
// where even the narrowest column does not fit there, at that edge, over the window as little
// as it can. Its top stays in view, and it is never taller than the window or than what the
// viewport shows below its top.
export function placeBeside(main, width, height) {
  const rightRoom = width - main.right - kGap;
  const leftRoom = main.left - kGap;
  const top = Math.max(main.top, kGap);
  const tall = Math.min(main.height, height - top - kGap);
  if (rightRoom - kGap >= kWidth) {
    return { left: main.right + kGap, top, width: kWidth, height: tall };
  }
  if (leftRoom - kGap >= kWidth) {
    return { left: main.left - kGap - kWidth, top, width: kWidth, height: tall };
  }
  const fitted = Math.max(Math.min(Math.max(rightRoom, leftRoom), kWidth), kNarrowestWidth);
  const left = rightRoom >= leftRoom ? Math.min(main.right + kGap, width - fitted)
    : Math.max(main.left - kGap - fitted, 0);
  return { left, top, width: fitted, height: tall };
}
