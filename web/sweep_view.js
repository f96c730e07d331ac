// "Sweep view...": shows the sweep in the plot area as its family, every run's curves, or as
// its summary, one point a run and series by the statistic chosen and, for a crossing, the
// level typed, in the core's words; a level that is no number is said in the dialog, which
// keeps what was typed.
export class SweepViewDialog {
  // `plot` paints the summary chosen; `shown()` shows the page after a choice.
  constructor(api, plot, shown) {
    this.api = api;
    this.plot = plot;
    this.shown = shown;
    this.button = document.getElementById('SweepView');
    this.dialog = document.getElementById('sweep-view-dialog');
    this.summary = document.getElementById('sweep-view-summary');
    this.statistic = document.getElementById('sweep-view-statistic');
    this.level = document.getElementById('sweep-view-level');
    this.refusal = document.getElementById('sweep-view-refusal');
    const texts = api.sweepViewTexts();
    for (const element of this.dialog.querySelectorAll('[data-text]')) {
      element.textContent = texts[element.dataset.text];
    }
    this.levelled = texts.levelled;
    this.statistic.replaceChildren(...texts.choices.map((words, k) => new Option(words, String(k))));
    for (const control of [this.summary, document.getElementById('sweep-view-family'),
      this.statistic]) {
      control.addEventListener('change', () => this.offerLevel());
    }
    this.button.addEventListener('click', () => this.open());
    document.getElementById('sweep-view-cancel').addEventListener('click',
      () => this.dialog.close());
    document.getElementById('sweep-view-form').addEventListener('submit', (event) => {
      event.preventDefault();
      this.finished = this.choose();
    });
    this.finished = Promise.resolve();
    this.offerLevel();
  }

  // Offered while a sweep is shown (`sweep`, its number, 0 for none).
  show(sweep) {
    this.button.disabled = sweep === 0;
    this.button.title = sweep === 0
      ? 'The runs of a sweep as their family or their summary, once a sweep is shown'
      : "The sweep as every run's curves, or as one number per run and series";
  }

  open() {
    if (this.button.disabled) return;
    this.refusal.textContent = '';
    this.dialog.showModal();
  }

  // The statistic is chosen for a summary only, and a level for a crossing only.
  offerLevel() {
    this.statistic.disabled = !this.summary.checked;
    this.level.disabled = !this.summary.checked || !this.levelled.includes(Number(this.statistic.value));
  }

  async choose() {
    const sweep = this.api.sweepShown();
    if (!this.summary.checked) {
      this.plot.showSummary(null);
    } else {
      const answer = await this.api.sweepSummary(Number(this.statistic.value), this.level.value);
      if (answer.refused !== undefined) {
        this.refusal.textContent = answer.refused;
        return;
      }
      this.plot.showSummary({ sweep, picture: answer.picture });
    }
    this.dialog.close();
    this.shown();
  }
}
