// The plot area's menu, the window's: "Save picture...", "Copy picture", "Save data as CSV...",
// "Copy data", "Keep this run", "Forget the kept run", "Sweep a row...", "Sweep view..." and
// "About this figure", with the core's texts, order, keys and offers. A right click on the plot
// opens it there; the menu key or Shift+F10 opens it at the plot area while no text box has the
// focus (a text box keeps the browser's own edit menu). Each item's keys choose it from anywhere on the page
// while no modal dialog stands over the window, as the window's shortcuts do.
export class PlotMenu {
  // `plotArea` is the element the menu belongs to; `acts[i]` does item i of the menu;
  // `refusal(i)` says why the browser cannot do item i, or null where it can.
  constructor(api, plotArea, acts, refusal) {
    this.api = api;
    this.plotArea = plotArea;
    this.acts = acts;
    this.refusal = refusal;
    // The plot takes the focus back when the menu closes, though Tab passes it by.
    plotArea.tabIndex = -1;
    plotArea.setAttribute('role', 'img');
    plotArea.setAttribute('aria-label', 'Plot area');
    this.menu = document.createElement('div');
    this.menu.className = 'plot-menu';
    this.menu.id = 'plot-menu';
    this.menu.setAttribute('role', 'menu');
    this.menu.setAttribute('aria-label', 'Plot');
    this.menu.hidden = true;
    this.items = api.plotMenu().map((item, i) => this.addItem(item, i));
    document.body.append(this.menu);

    plotArea.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      this.open({ x: event.clientX, y: event.clientY });
    });
    this.menu.addEventListener('keydown', (event) => this.followMenuKey(event));
    // A press anywhere else closes the menu, as a click beside a menu of the window does.
    document.addEventListener('mousedown', (event) => {
      if (!this.menu.hidden && !this.menu.contains(event.target)) this.close(false);
    });
    document.addEventListener('keydown', (event) => this.followPageKey(event));
  }

  addItem({ text, keys, afterSeparator }, place) {
    if (afterSeparator) {
      const separator = document.createElement('div');
      separator.setAttribute('role', 'separator');
      this.menu.append(separator);
    }
    const item = document.createElement('div');
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.setAttribute('aria-keyshortcuts', keys.replace('Ctrl', 'Control'));
    const words = document.createElement('span');
    words.textContent = text;
    const shortcut = document.createElement('span');
    shortcut.className = 'plot-menu-keys';
    shortcut.textContent = keys;
    item.append(words, shortcut);
    this.menu.append(item);
    item.addEventListener('click', () => this.choose(place));
    item.addEventListener('mousemove', () => {
      if (this.offered(place)) item.focus();
    });
    return { item, keys: parseKeys(keys) };
  }

  // Whether item `place` can be chosen now: the core offers it and the browser can do it.
  offered(place) {
    return this.api.plotMenu()[place].offered && this.refusal(place) === null;
  }

  // The items as the state offers them; an item the browser cannot do says why as its title.
  show() {
    this.items.forEach(({ item }, place) => {
      item.setAttribute('aria-disabled', String(!this.offered(place)));
      const why = this.refusal(place);
      if (why === null) item.removeAttribute('title'); else item.title = why;
    });
  }

  // Opens the menu at a point of the viewport, or at the plot area's top left, with the focus
  // on its first item that can be chosen.
  open(at) {
    this.show();
    const area = this.plotArea.getBoundingClientRect();
    const place = at ?? { x: area.left, y: area.top };
    this.menu.hidden = false;
    const { width, height } = this.menu.getBoundingClientRect();
    const room = document.documentElement;
    const left = Math.max(0, Math.min(place.x, room.clientWidth - width));
    const top = Math.max(0, Math.min(place.y, room.clientHeight - height));
    this.menu.style.left = `${left + window.scrollX}px`;
    this.menu.style.top = `${top + window.scrollY}px`;
    const first = this.offeredItems()[0];
    (first ?? this.items[0].item).focus();
  }

  // Closes the menu; the focus goes back to the plot when the keyboard closed it.
  close(refocus = true) {
    if (this.menu.hidden) return;
    this.menu.hidden = true;
    if (refocus) this.plotArea.focus();
  }

  offeredItems() {
    return this.items.filter((_, place) => this.offered(place)).map(({ item }) => item);
  }

  choose(place) {
    if (!this.offered(place)) return;
    this.close();
    this.acts[place]();
  }

  // Up and Down go round the items that can be chosen, Home and End to the first and the last,
  // Enter or Space chooses, Escape and Tab close the menu, and an item's keys choose it there
  // too. A key the menu takes goes no further.
  followMenuKey(event) {
    const offered = this.offeredItems();
    const at = offered.indexOf(document.activeElement);
    const moves = {
      ArrowDown: (at + 1) % offered.length,
      ArrowUp: (at - 1 + offered.length) % offered.length,
      Home: 0,
      End: offered.length - 1,
    };
    const focused = this.items.findIndex(({ item }) => item === document.activeElement);
    const chosen = this.items.findIndex(({ keys }) => keys(event));
    if (event.key in moves) {
      offered[at < 0 && event.key === 'ArrowUp' ? offered.length - 1 : moves[event.key]]?.focus();
    } else if ((event.key === 'Enter' || event.key === ' ') && focused >= 0) {
      this.choose(focused);
    } else if (event.key === 'Escape' || event.key === 'Tab') {
      this.close();
    } else if (chosen >= 0) {
      this.choose(chosen);
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  }

  // The menu key or Shift+F10 opens the menu, and each item's keys choose it.
  followPageKey(event) {
    if (!this.menu.hidden || document.querySelector('dialog:modal') !== null) return;
    const opening = event.key === 'ContextMenu' ||
      (event.key === 'F10' && event.shiftKey && !event.ctrlKey && !event.altKey);
    if (opening) {
      if (document.activeElement instanceof HTMLInputElement) return;
      event.preventDefault();
      this.open(null);
      return;
    }
    const place = this.items.findIndex(({ keys }) => keys(event));
    if (place < 0) return;
    event.preventDefault();
    this.choose(place);
  }
}

// The keys of an item in the portable form ("Ctrl+Shift+K", "F1") as a test of a key event.
function parseKeys(keys) {
  const parts = keys.split('+');
  const key = parts.pop();
  const ctrl = parts.includes('Ctrl');
  const shift = parts.includes('Shift');
  return (event) => event.ctrlKey === ctrl && event.shiftKey === shift && !event.altKey &&
    !event.metaKey && event.key.toUpperCase() === key.toUpperCase();
}
