// The window's keys on the page: Tab through the window's focus chain, as the core lays it down,
// and on through the page's own controls; Enter on a button; the keys that turn the sheet's
// page from a value box. The plot menu's keys, F1 among them, are the menu's (plot_menu.js).
export class Keyboard {
  // `sheet` holds the value boxes ({rows: [{value}]}); `ownControls()` the page's own controls
  // in Tab's order; `act(action)` hands an action to the core and shows the core's state once
  // it has answered.
  constructor(api, layout, { client, sheet, ownControls, act }) {
    this.api = api;
    this.layout = layout;
    this.sheet = sheet;
    this.ownControls = ownControls;
    this.act = act;
    client.addEventListener('keydown', (event) => this.followKey(event));
    // The page's own buttons in the caption bar follow the same chain with Tab.
    document.getElementById('caption').addEventListener('keydown', (event) => {
      if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      this.moveFocus(event.shiftKey ? -1 : 1);
    });
  }

  // The window's focus chain, as the core lays it down for the state shown, then the page's
  // own controls, which the window has not, while they offer something: "Download" while it
  // offers a data file, "Save picture" and "Download CSV" once there is a run to save, "Sweep a
  // row..." and "About this figure" once a figure is chosen.
  focusChain() {
    const own = this.ownControls().filter((control) =>
      (control instanceof HTMLAnchorElement ? control.hasAttribute('href') : !control.disabled));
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
    if (!this.sheet.rows.some((row) => row.value === event.target)) return false;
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
  async turnPageFromBox(pageTwo) {
    if (pageTwo === this.api.pageTwoShown()) return;
    await this.act(() => (pageTwo ? this.api.forward() : this.api.back()));
    const first = this.sheet.rows[this.layout.firstRows[pageTwo ? 1 : 0] - 1].value;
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
}
