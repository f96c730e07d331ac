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
  }

  // Follows the figure chosen, -1 for none.
  show(figure) {
    this.figure = figure;
    this.button.disabled = figure < 0;
    this.button.title = figure < 0 ? 'What a figure shows, once one is chosen'
      : 'What this figure asks, its model, its curves and rows, and things to try (F1)';
    this.describe();
  }

  open() {
    if (this.button.disabled) return;
    const beside = document.getElementById('window').getBoundingClientRect();
    this.dialog.style.left = `${beside.right + window.scrollX + 16}px`;
    this.dialog.style.top = `${beside.top + window.scrollY}px`;
    this.dialog.style.height = `${beside.height}px`;
    // As another window would, the description leaves the focus where it was: a box being
    // edited is not left, and the typing goes on there. Setting "open" shows the dialog
    // without the focusing that show() does.
    this.dialog.open = true;
    this.describe();
  }

  // The description of the figure chosen, written anew only when the figure changes.
  describe() {
    if (!this.dialog.open || this.figure === this.shown) return;
    this.shown = this.figure;
    const caption = this.layout.figures.find((f) => f.code === this.figure)?.caption;
    document.getElementById('about-caption').textContent = `About ${caption}`;
    const text = document.getElementById('about-text');
    text.innerHTML = this.api.figureDescription(this.figure); // the core's own text, escaped there
    text.scrollTop = 0;
  }
}
