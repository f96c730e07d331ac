// The progress of a long run, as the window shows it: after half a second a small dialog,
// "Running Fig. II 3-4", with a bar of how far the run has come and Cancel, while the plot goes
// on drawing the points as they come. The window takes no clicks or keys meanwhile: a click or
// a key on it is answered by the dialog, shown at once with Cancel ready. What stands beside
// the window ("About this figure") goes on taking them, as the window's own About does.

// A run shorter than this shows no dialog.
const QUIET_START_MS = 500;
const STEPS = 1000;
const RUNNING_WORDS = 'Running the figure...';
// What a user does with the mouse or the keyboard; the dialog's own go through.
const USER_INPUT = ['pointerdown', 'mousedown', 'mouseup', 'click', 'dblclick', 'auxclick',
  'contextmenu', 'keydown', 'keypress', 'keyup', 'wheel'];

export class RunProgress {
  // `figureCaption(code)` names a figure; `cancel()` hands Cancel to the run.
  constructor(figureCaption, cancel) {
    this.figureCaption = figureCaption;
    this.window = document.getElementById('window');
    this.dialog = document.getElementById('run-progress');
    this.bar = document.getElementById('run-progress-bar');
    this.cancelButton = document.getElementById('run-progress-cancel');
    this.running = false;
    this.timer = null;
    this.bar.max = STEPS;
    document.getElementById('run-progress-words').textContent = RUNNING_WORDS;
    this.cancelButton.addEventListener('click', cancel);
    this.dialog.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') cancel();
    });
    for (const type of USER_INPUT) {
      document.addEventListener(type, (event) => this.holdBack(event), { capture: true });
    }
  }

  // Around every call that may run a figure: the dialog shows once the quiet start has passed.
  start() {
    this.running = true;
    this.bar.value = 0;
    this.title('Running the figure');
    this.timer = setTimeout(() => this.show(), QUIET_START_MS);
  }

  finish() {
    this.running = false;
    clearTimeout(this.timer);
    if (this.dialog.open) this.dialog.close();
  }

  // The run has begun: its figure names the dialog.
  started(figure) {
    if (figure >= 0) this.title(`Running ${this.figureCaption(figure)}`);
  }

  advanced(done) {
    this.bar.value = Math.round(Math.min(Math.max(done, 0), 1) * STEPS);
  }

  title(text) {
    document.getElementById('run-progress-caption').textContent = text;
  }

  show() {
    if (this.running && !this.dialog.open) this.dialog.show();
  }

  // While a run goes on, the input meant for the window goes nowhere; the dialog answers it.
  holdBack(event) {
    if (!this.running || !this.window.contains(event.target)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.type === 'pointerdown' || event.type === 'keydown') {
      this.show();
      this.cancelButton.focus();
    }
  }
}
