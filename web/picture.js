// The picture of the plot that "Save picture" saves: the figure's title over the plot area and
// its shown axis labels, painted as the page shows them, laid out by the core as the window
// lays out its pictures.
import { rectIn } from './elements.js';
import { SvgContext } from './svg_context.js';
import { TWIPS_PER_PIXEL } from './twips.js';

// A saved picture has four times the pixels of the page at its normal size: sharp on paper.
const PRINT_SCALE = 4;

// The shade that the browser gives the upper and left edges of an inset border.
function darker(colour) {
  const [r, g, b] = colour.match(/\d+/g).map(Number);
  const v = Math.max(r, g, b) / 255;
  const f = v === 0 ? 0 : Math.max(0, (v - 1 / 3) / v);
  return `rgb(${Math.round(r * f)}, ${Math.round(g * f)}, ${Math.round(b * f)})`;
}

// Paints a label or a frame as the page shows it, in the context's CSS pixels with `at` its
// place: the background, the borders, and each character of its text where the browser laid it
// out, so that wrapped titles and one-character-a-line captions come out as on the screen.
function paintElement(context, element, at) {
  const style = getComputedStyle(element);
  const box = element.getBoundingClientRect();
  context.save();
  context.beginPath();
  context.rect(at.x, at.y, box.width, box.height);
  context.clip();
  context.fillStyle = style.backgroundColor;
  context.fillRect(at.x, at.y, box.width, box.height);
  const edges = [
    ['Top', (w) => [0, 0, box.width, w]], ['Left', (w) => [0, 0, w, box.height]],
    ['Bottom', (w) => [0, box.height - w, box.width, w]],
    ['Right', (w) => [box.width - w, 0, w, box.height]],
  ];
  for (const [side, rect] of edges) {
    const width = parseFloat(style[`border${side}Width`]);
    if (!(width > 0) || style[`border${side}Style`] === 'none') continue;
    const colour = style[`border${side}Color`];
    const inset = style[`border${side}Style`] === 'inset' && (side === 'Top' || side === 'Left');
    context.fillStyle = inset ? darker(colour) : colour;
    const [x, y, w, h] = rect(width);
    context.fillRect(at.x + x, at.y + y, w, h);
  }

  const text = element.firstChild;
  if (text?.nodeType === Node.TEXT_NODE && text.data !== '') {
    context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    context.fillStyle = style.color;
    context.textBaseline = 'alphabetic';
    const ascent = context.measureText(text.data).fontBoundingBoxAscent;
    const range = document.createRange();
    for (let i = 0; i < text.data.length;) {
      const length = text.data.codePointAt(i) > 0xFFFF ? 2 : 1;
      range.setStart(text, i);
      range.setEnd(text, i + length);
      const glyph = range.getBoundingClientRect();
      // A collapsed blank or a line break has no box of its own.
      if (glyph.width > 0 && text.data[i] !== '\n') {
        context.fillText(text.data.slice(i, i + length), at.x + glyph.left - box.left,
          at.y + glyph.top - box.top + ascent);
      }
      i += length;
    }
  }
  context.restore();
}

// Where the picture's parts stand, laid out by the core as the window's "Save picture..." lays
// them out: {size: [w, h], titleAt, plotAt, plot: [left, top, ...], labels (those shown)}.
function pictureLayout(api, view) {
  // Places in whole CSS pixels, which a twip layout at 15 to a pixel gives.
  const placeOf = (element) => {
    const r = rectIn(view.client, element);
    return [r.left, r.top, r.width, r.height].map(Math.round);
  };
  const labels = view.labels.filter((label) => !label.classList.contains('hidden'));
  const laid = api.pictureLayout({ title: placeOf(view.titleLabel),
    plotArea: placeOf(view.plotArea), labels: labels.map(placeOf) });
  return { size: laid.size, titleAt: { x: laid.title[0], y: laid.title[1] },
    plotAt: { x: laid.plotAt[0], y: laid.plotAt[1] }, plot: laid.plot, labels };
}

// The figure's title over the plot area and its shown axis labels, painted at `scale` units of
// the context to a CSS pixel.
function paintPicture(context, scale, laid, layout, view, plot) {
  const client = view.client;
  const [width, height] = laid.size;
  const [plotLeft, plotTop] = laid.plot;
  context.scale(scale, scale);
  context.fillStyle = getComputedStyle(client).backgroundColor;
  context.fillRect(0, 0, width, height);
  paintElement(context, view.titleLabel, laid.titleAt);
  const inPlot = (element) => {
    const r = rectIn(client, element);
    return { x: laid.plotAt.x + r.left - plotLeft, y: laid.plotAt.y + r.top - plotTop };
  };
  paintElement(context, view.plotArea, inPlot(view.plotArea));
  const drawing = inPlot(plot.canvas);
  context.save();
  context.setTransform(1, 0, 0, 1, Math.round(drawing.x * scale), Math.round(drawing.y * scale));
  // Within the drawing's own area, as on the screen: a line on its edge spills over no frame.
  const [plotWidth, plotHeight] = layout.plotSize;
  context.beginPath();
  context.rect(0, 0, Math.round((plotWidth / TWIPS_PER_PIXEL) * scale),
    Math.round((plotHeight / TWIPS_PER_PIXEL) * scale));
  context.clip();
  plot.paint(context, scale);
  context.restore();
  for (const label of laid.labels) paintElement(context, label, inPlot(label));
}

// The picture as a canvas of PRINT_SCALE times the CSS pixels, for a PNG.
export function plotPicture(api, layout, view, plot) {
  const laid = pictureLayout(api, view);
  const canvas = document.createElement('canvas');
  canvas.width = Math.round(laid.size[0] * PRINT_SCALE);
  canvas.height = Math.round(laid.size[1] * PRINT_SCALE);
  paintPicture(canvas.getContext('2d'), PRINT_SCALE, laid, layout, view, plot);
  return canvas;
}

// The same picture as SVG text, a unit of its view box a pixel of the window, drawn shape by
// shape.
export function plotSvg(api, layout, view, plot) {
  const laid = pictureLayout(api, view);
  const context = new SvgContext(laid.size[0], laid.size[1]);
  paintPicture(context, 1, laid, layout, view, plot);
  return context.svg();
}
