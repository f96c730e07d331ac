// Making and placing the page's elements at the window's places in twips, and showing a text
// in a box.
import { px } from './twips.js';

export function place(element, [left, top, width, height]) {
  element.style.left = px(left);
  element.style.top = px(top);
  element.style.width = px(width);
  element.style.height = px(height);
  return element;
}

export function make(tag, className, rect, parent) {
  const element = document.createElement(tag);
  if (className) element.className = className;
  if (rect) place(element, rect);
  parent.appendChild(element);
  return element;
}

// Where an element stands within the window's client area, in CSS pixels.
export function rectIn(client, element) {
  const c = client.getBoundingClientRect();
  const r = element.getBoundingClientRect();
  return { left: r.left - c.left, top: r.top - c.top, width: r.width, height: r.height };
}

// Writes a box's text only when it differs, so that the cursor of a box being edited stays;
// a text too long for its box shows its beginning.
export function setBoxText(box, text) {
  if (box.value === text) return;
  box.value = text;
  if (document.activeElement !== box) box.scrollLeft = 0;
}
