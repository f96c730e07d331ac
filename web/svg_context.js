// A drawing context that writes SVG: the calls of a canvas's 2D context that the plot and its
// picture make (rectangles, paths of lines and circles, texts, clips, transforms), each shape
// written as an element of its own, so that the picture saved as SVG is drawn shape by shape by
// the same painting code as the PNG. Texts are measured as the canvas measures them.

// A path as SVG's path data, built by the calls of a canvas's Path2D.
class SvgPath {
  constructor() {
    this.d = [];
  }

  moveTo(x, y) {
    this.d.push(`M${n(x)} ${n(y)}`);
  }

  lineTo(x, y) {
    this.d.push(`L${n(x)} ${n(y)}`);
  }

  rect(x, y, width, height) {
    this.d.push(`M${n(x)} ${n(y)}h${n(width)}v${n(height)}h${n(-width)}Z`);
  }

  // A whole circle, as the plot's markers draw them: two half arcs from its rightmost point.
  arc(x, y, radius) {
    const r = n(radius);
    this.d.push(`M${n(x + radius)} ${n(y)}A${r} ${r} 0 1 1 ${n(x - radius)} ${n(y)}` +
      `A${r} ${r} 0 1 1 ${n(x + radius)} ${n(y)}`);
  }
}

// A number as SVG writes it: to a thousandth of a pixel, no more digits than it needs.
function n(value) {
  return String(Math.round(value * 1000) / 1000);
}

function escaped(text) {
  return text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;')
    .replaceAll('"', '&quot;');
}

export class SvgContext {
  // A picture of `width` x `height` units, a unit a pixel of the window.
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.elements = [];
    this.clips = [];
    this.measure = document.createElement('canvas').getContext('2d');
    this.state = { matrix: [1, 0, 0, 1, 0, 0], clip: null, fillStyle: '#000',
      strokeStyle: '#000', lineWidth: 1, font: '10px sans-serif', textBaseline: 'alphabetic' };
    this.saved = [];
    this.path = null;
  }

  get fillStyle() { return this.state.fillStyle; }
  set fillStyle(value) { this.state.fillStyle = value; }
  get strokeStyle() { return this.state.strokeStyle; }
  set strokeStyle(value) { this.state.strokeStyle = value; }
  get lineWidth() { return this.state.lineWidth; }
  set lineWidth(value) { this.state.lineWidth = value; }
  get font() { return this.state.font; }
  set font(value) { this.state.font = value; }
  get textBaseline() { return this.state.textBaseline; }
  set textBaseline(value) { this.state.textBaseline = value; }

  // The plot's painting asks its context for its paths: SVG's here, the canvas's Path2D there.
  createPath() {
    return new SvgPath();
  }

  save() {
    this.saved.push({ ...this.state, matrix: [...this.state.matrix] });
  }

  restore() {
    if (this.saved.length > 0) this.state = this.saved.pop();
  }

  setTransform(a, b, c, d, e, f) {
    this.state.matrix = [a, b, c, d, e, f];
  }

  transform(a, b, c, d, e, f) {
    const [A, B, C, D, E, F] = this.state.matrix;
    this.state.matrix = [A * a + C * b, B * a + D * b, A * c + C * d, B * c + D * d,
      A * e + C * f + E, B * e + D * f + F];
  }

  scale(x, y) {
    this.transform(x, 0, 0, y, 0, 0);
  }

  translate(x, y) {
    this.transform(1, 0, 0, 1, x, y);
  }

  beginPath() {
    this.path = new SvgPath();
  }

  rect(x, y, width, height) {
    this.path.rect(x, y, width, height);
  }

  // Clips what follows to the path begun, within this state: a clip path of its own.
  clip() {
    const id = `clip${this.clips.length + 1}`;
    this.clips.push(`<clipPath id="${id}"><path${this.placed()} d="${this.path.d.join('')}"/>` +
      '</clipPath>');
    this.state.clip = id;
  }

  measureText(text) {
    this.measure.font = this.state.font;
    this.measure.textBaseline = this.state.textBaseline;
    return this.measure.measureText(text);
  }

  fillRect(x, y, width, height) {
    this.add(`<rect x="${n(x)}" y="${n(y)}" width="${n(width)}" height="${n(height)}"` +
      ` fill="${this.state.fillStyle}"/>`);
  }

  strokeRect(x, y, width, height) {
    this.add(`<rect x="${n(x)}" y="${n(y)}" width="${n(width)}" height="${n(height)}"` +
      ` fill="none" stroke="${this.state.strokeStyle}" stroke-width="${n(this.state.lineWidth)}"/>`);
  }

  fill(path) {
    if (path.d.length > 0) this.add(`<path d="${path.d.join('')}" fill="${this.state.fillStyle}"/>`);
  }

  stroke(path) {
    if (path.d.length === 0) return;
    this.add(`<path d="${path.d.join('')}" fill="none" stroke="${this.state.strokeStyle}"` +
      ` stroke-width="${n(this.state.lineWidth)}"/>`);
  }

  // A text with its baseline, or its top, at y, as the canvas places it.
  fillText(text, x, y) {
    const baseline = this.state.textBaseline === 'top' ? ' dominant-baseline="text-before-edge"'
      : '';
    this.add(`<text x="${n(x)}" y="${n(y)}"${baseline} style="font: ${escaped(this.state.font)}"` +
      ` fill="${this.state.fillStyle}" xml:space="preserve">${escaped(text)}</text>`);
  }

  // An element under the state's transform and clip; the clip, made under a transform of its
  // own, holds in the picture's units, outside the element's transform.
  add(element) {
    const placed = this.placed() === '' ? element : `<g${this.placed()}>${element}</g>`;
    this.elements.push(this.state.clip === null ? placed
      : `<g clip-path="url(#${this.state.clip})">${placed}</g>`);
  }

  placed() {
    const m = this.state.matrix;
    const identity = m[0] === 1 && m[1] === 0 && m[2] === 0 && m[3] === 1 && m[4] === 0 &&
      m[5] === 0;
    return identity ? '' : ` transform="matrix(${m.map(n).join(' ')})"`;
  }

  // The whole picture as SVG text.
  svg() {
    return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg"` +
      ` width="${this.width}" height="${this.height}" viewBox="0 0 ${this.width} ${this.height}">\n` +
      `<defs>${this.clips.join('')}</defs>\n${this.elements.join('\n')}\n</svg>\n`;
  }
}
