// "Sweep a row...": a dialog that asks for one of the figure's editable rows, by its name, and
// the range of its values, in the core's words and starting from the core's proposal for the
// row, then runs the figure once for each value, on a pool of workers, and shows every run over
// each other in the plot area. A click on the button leaves the box being edited, so that the
// sweep types the sheet as it stands, tidied.
export class SweepDialog {
  // `messages` tells what the sweep said; `pool` runs its runs; `swept()` shows the page after
  // a sweep.
  constructor(api, messages, pool, swept) {
    this.api = api;
    this.messages = messages;
    this.pool = pool;
    this.swept = swept;
    this.button = document.getElementById('SweepRow');
    this.dialog = document.getElementById('sweep-dialog');
    this.row = document.getElementById('sweep-row');
    this.figure = -1;
    this.offeredFigure = null;
    this.rows = [];
    this.finished = Promise.resolve();
    const { texts } = api.sweepDialog();
    for (const element of this.dialog.querySelectorAll('[data-text]')) {
      element.textContent = texts[element.dataset.text];
    }
    this.button.addEventListener('click', () => this.open());
    this.row.addEventListener('change', () => this.propose());
    // Cancel closes the dialog, or while the sweep goes on stops it, keeping the runs
    // finished by then.
    this.cancelButton = document.getElementById('sweep-cancel');
    this.cancelButton.addEventListener('click', () => {
      if (this.dialog.classList.contains('busy')) this.pool.cancel(); else this.dialog.close();
    });
    // Escape stops a sweep going on as Cancel does, and leaves the dialog open until its end.
    this.dialog.addEventListener('cancel', (event) => {
      if (!this.dialog.classList.contains('busy')) return;
      event.preventDefault();
      this.pool.cancel();
    });
    document.getElementById('sweep-form').addEventListener('submit', (event) => {
      event.preventDefault();
      if (!this.dialog.classList.contains('busy')) this.finished = this.run();
    });
  }

  // Follows the figure chosen, -1 for none.
  show(figure) {
    this.figure = figure;
    this.button.disabled = figure < 0;
    this.button.title = figure < 0
      ? 'Runs of a figure over a range of one row, once a figure is chosen'
      : 'The figure run for a range of values of one row, the runs drawn over each other';
  }

  // The dialog keeps what was typed into it while its figure stays and offers the row typed
  // for; for another figure it proposes the sweep of the first row.
  open() {
    if (this.button.disabled) return;
    const { title, rows } = this.api.sweepDialog();
    this.rows = rows;
    document.getElementById('sweep-caption').textContent = title;
    const chosen = this.row.value;
    this.row.replaceChildren(...rows.map(({ row, name }) => new Option(name, String(row))));
    if (this.offeredFigure === this.figure && rows.some(({ row }) => String(row) === chosen)) {
      this.row.value = chosen;
    } else {
      this.propose();
    }
    this.offeredFigure = this.figure;
    this.dialog.showModal();
  }

  // The core's proposal for the chosen row: its range, count and spacing.
  propose() {
    const proposed = this.rows.find((r) => String(r.row) === this.row.value);
    if (proposed === undefined) return;
    document.getElementById('sweep-from').value = proposed.from;
    document.getElementById('sweep-to').value = proposed.to;
    document.getElementById('sweep-count').value = proposed.count;
    document.getElementById(proposed.logarithmic ? 'sweep-log' : 'sweep-linear').checked = true;
    // The replicates asked for stay from row to row; they are proposed once.
    const firstSeed = document.getElementById('sweep-first-seed');
    if (firstSeed.value === '') {
      document.getElementById('sweep-replicates').value = proposed.replicates;
      firstSeed.value = proposed.firstSeed;
    }
  }

  // The dialog says how many runs are done while the pool runs them, and takes no input but
  // Cancel. A range that cannot run is told as a message box, with the dialog and its texts
  // left as they were.
  async run() {
    const dialog = this.dialog;
    const busy = document.getElementById('sweep-busy');
    const controls = [...dialog.querySelectorAll('input, select, button')]
      .filter((control) => control !== this.cancelButton);
    dialog.classList.add('busy');
    for (const control of controls) control.disabled = true;
    busy.textContent = 'Sweeping...';
    const value = (id) => document.getElementById(id).value;
    const planned = await this.api.sweepPlan(Number(this.row.value), value('sweep-from'),
      value('sweep-to'), value('sweep-count'), document.getElementById('sweep-log').checked,
      value('sweep-replicates'), value('sweep-first-seed'));
    const ran = planned.refused !== undefined ? planned : await this.pool.sweep(planned,
      (done) => { busy.textContent = `${done} of ${planned.runs} runs done`; });
    for (const control of controls) control.disabled = false;
    busy.textContent = '';
    dialog.classList.remove('busy');
    if (ran.refused !== undefined) {
      this.messages.show([ran.refused]);
      return;
    }
    const answer = await this.api.showGatheredSweep({ plan: planned.plan, seed: planned.seed,
      cancelled: ran.cancelled, table: ran.table, runs: ran.runs });
    dialog.close();
    await this.swept();
    // Values that the sheet tidied into one run are told once, before the runs' messages.
    this.messages.show(planned.tidied ? [planned.tidied, ...answer.messages] : answer.messages);
  }
}
