// The plot area's drawing: the last run's shapes over the kept run's in grey, under a legend of
// both, or the runs of the sweep shown in their colours under the sweep's legend, or the
// sweep's summary, painted on the pixels where the window paints them.
import { SHAPE_CIRCLE, SHAPE_LINE, SHAPE_SIZE } from './core_calls.js';
import { TWIPS_PER_PIXEL } from './twips.js';

// The window's captions, which the plot's texts and legends are set in.
const CAPTION_FONT = '8pt Arial, "Liberation Sans", sans-serif';
// The kept run's grey, the window's.
const KEPT_COLOUR = '#a8a8a8';

// A sweep's legend, as the window sets it: in the captions' font, each entry broken at spaces
// into lines of at most half the plot area's width, a swatch of its run's colour before its
// first line, on the plot's colour in a thin frame; past its lines a colour bar runs from the
// first run's colour to the last one's.
const LEGEND_PADDING = 3;
// The bar of a long sweep spans its two ends' lines and these between them.
const LEGEND_BAR_GAP = 2;

// The words of a text broken at spaces into lines of at most `width` pixels; a word wider
// than that stands on a line of its own.
function wrappedWords(context, text, width) {
  const lines = [];
  let line = '';
  for (const word of text.split(' ')) {
    const longer = line === '' ? word : `${line} ${word}`;
    if (line !== '' && context.measureText(longer).width > width) {
      lines.push(line);
      line = word;
    } else {
      line = longer;
    }
  }
  lines.push(line);
  return lines;
}

// Where the legend's parts stand, in pixels of the window from the legend's top-left corner:
// {width, height, line, ascent, texts: [{text, x, y}], swatches: [{colour, y}], bar}.
function legendLayout(context, { title, lines, colourBar }, plotWidth) {
  context.textBaseline = 'alphabetic'; // the font's ascent is measured from the baseline set
  const metrics = context.measureText('Hg');
  const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
  const line = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
  const swatch = line;
  const widest = Math.max(plotWidth / 2 - swatch - 2 * LEGEND_PADDING, line);
  const texts = [];
  const swatches = [];
  let y = LEGEND_PADDING;
  let width = 0;
  // The title over the swatches and the words alike; a kept run's legend has none.
  for (const text of title === '' ? [] : wrappedWords(context, title, widest + swatch)) {
    texts.push({ text, x: LEGEND_PADDING, y });
    width = Math.max(width, context.measureText(text).width);
    y += line;
  }
  const wordsX = LEGEND_PADDING + swatch;
  lines.forEach((entry, i) => {
    if (colourBar && i > 0) y += LEGEND_BAR_GAP * line;
    swatches.push({ colour: entry.colour, y });
    for (const text of wrappedWords(context, entry.text, widest)) {
      texts.push({ text, x: wordsX, y });
      width = Math.max(width, swatch + context.measureText(text).width);
      y += line;
    }
  });
  const first = swatches[0];
  const last = swatches.at(-1);
  const bar = colourBar && first && { top: first.y + line / 2, bottom: last.y + line / 2 };
  // A pixel to spare, as the window has, for words set a little wider in a picture.
  return { width: Math.ceil(width) + 1 + 2 * LEGEND_PADDING, height: y + LEGEND_PADDING, line,
    ascent, texts, swatches: colourBar ? [] : swatches, bar };
}

export class Plot {
  constructor(api, layout, canvas) {
    this.api = api;
    this.layout = layout;
    this.canvas = canvas;
    this.drawn = { generation: -1, count: -1 };
    this.summary = null;
  }

  // The summary to paint in place of the family of the sweep shown, {sweep, picture} as the
  // core lays it out; none (null) for the family. It goes with its sweep.
  showSummary(summary) {
    this.summary = summary;
    this.draw(true);
  }

  // The summary of the sweep shown, when one is to be painted.
  shownSummary() {
    const sweep = this.api.sweepShown();
    return sweep !== 0 && this.summary?.sweep === sweep ? this.summary.picture : null;
  }

  // The drawing from the display list, in twips, onto a canvas of the screen's own pixels.
  draw(resized) {
    const generation = this.api.plotGeneration();
    const count = this.api.plotShapeCount();
    const sweep = this.api.sweepShown();
    const kept = this.api.keptShown();
    const drawn = this.drawn;
    const same = !resized && generation === drawn.generation && sweep === drawn.sweep &&
      kept === drawn.kept;
    if (same && count === drawn.count) return;
    this.drawn = { generation, count, sweep, kept, ratio: window.devicePixelRatio || 1 };
    // A run going on adds its points to those drawn, as the window's plot area paints them.
    if (same && sweep === 0 && count > drawn.count) {
      const added = this.api.plotPixels().subarray(drawn.count * SHAPE_SIZE);
      this.paintShapes(this.canvas.getContext('2d'), drawn.ratio, added);
      return;
    }

    const ratio = window.devicePixelRatio || 1;
    const [width, height] = this.layout.plotSize;
    const canvas = this.canvas;
    canvas.width = Math.round((width / TWIPS_PER_PIXEL) * ratio);
    canvas.height = Math.round((height / TWIPS_PER_PIXEL) * ratio);
    const context = canvas.getContext('2d');
    context.fillStyle = this.layout.colours.plot;
    context.fillRect(0, 0, canvas.width, canvas.height);
    this.paint(context, ratio);
  }

  // What the plot area shows, at `ratio` pixels of the context to a pixel of the window: the
  // last run's drawing in black over the kept run's in grey, under a legend of both, or the
  // runs of the sweep shown over each other, each in its colour from the core, the last on
  // top, under the sweep's legend.
  paint(context, ratio) {
    if (this.api.sweepShown() === 0) {
      const kept = this.api.keptShown() !== 0;
      if (kept) {
        this.paintShapes(context, ratio, this.api.keptPixels(), KEPT_COLOUR,
          (index) => this.api.keptText(index));
      }
      this.paintShapes(context, ratio, this.api.plotPixels());
      if (kept) this.paintLegend(context, ratio, this.api.keptLegend(), [], this.api.keptLegendAt);
      return;
    }
    const summary = this.shownSummary();
    if (summary !== null) {
      this.paintSummary(context, ratio, summary);
      return;
    }
    const sweep = this.api.sweepDrawing();
    // Replicates are painted faint, under each group's mean and band.
    context.globalAlpha = sweep.opacity / 255;
    sweep.colours.forEach((colour, run) => this.paintShapes(context, ratio,
      this.api.sweepRunPixels(run), colour, (index) => this.api.sweepRunText(run, index)));
    context.globalAlpha = 1;
    for (const band of sweep.bands) {
      this.paintShapes(context, ratio, new Float32Array(band.pixels), band.colour, () => '');
    }
    this.paintLegend(context, ratio, sweep.legend, sweep.colours, this.api.sweepLegendAt);
  }

  // The legend of the sweep or the kept run shown, laid out in the captions' font.
  laidLegend(context, legend) {
    context.font = CAPTION_FONT;
    return legendLayout(context, legend, this.layout.plotSize[0] / TWIPS_PER_PIXEL);
  }

  // Asks the core where the legend of the sweep or of the kept run shown stands, before it is
  // painted.
  async prepareLegend() {
    const sweep = this.api.sweepShown() !== 0 ? this.api.sweepDrawing() : null;
    const legend = sweep?.legend ?? (this.api.keptShown() !== 0 ? this.api.keptLegend() : null);
    if (!legend) return;
    const context = this.canvas.getContext('2d');
    context.save();
    const laid = this.laidLegend(context, legend);
    context.restore();
    const size = [laid.width * TWIPS_PER_PIXEL, laid.height * TWIPS_PER_PIXEL];
    await (sweep ? this.api.fetchSweepLegendAt(...size) : this.api.fetchKeptLegendAt(...size));
  }

  // The summary's picture in twips: its cells, its lines a pixel of the window wide, its
  // texts in the captions' font about their anchors, and its legend in the top right corner.
  paintSummary(context, ratio, { cells, lines, texts, legend, barColours }) {
    const at = (twips) => (twips / TWIPS_PER_PIXEL) * ratio;
    context.save();
    for (const [left, top, width, height, colour] of cells) {
      context.fillStyle = colour;
      context.fillRect(at(left), at(top), at(width), at(height));
    }
    context.lineWidth = Math.max(1, Math.round(ratio));
    for (const [x1, y1, x2, y2, colour] of lines) {
      context.strokeStyle = colour;
      context.beginPath();
      context.moveTo(at(x1) + 0.5, at(y1) + 0.5);
      context.lineTo(at(x2) + 0.5, at(y2) + 0.5);
      context.stroke();
    }
    context.font = `${8 * ratio}pt Arial, "Liberation Sans", sans-serif`;
    context.textBaseline = 'alphabetic';
    context.fillStyle = '#000';
    for (const [x, y, anchor, text] of texts) {
      context.textAlign = anchor;
      context.fillText(text, at(x), at(y));
    }
    context.restore();
    context.save();
    const laid = this.laidLegend(context, legend);
    const right = Math.round(this.layout.plotSize[0] / TWIPS_PER_PIXEL) - 4;
    this.paintLegendAt(context, ratio, { colours: barColours, laid }, right - laid.width, 4);
    context.restore();
  }

  // A legend in the corner of the plot area where it hides the fewest shapes of the runs
  // beneath it (the core counts them, and `legendAt` says where it stands), in whole pixels of
  // the window; a colour bar of `colours` past its lines where it has one.
  paintLegend(context, ratio, legend, colours, legendAt) {
    context.save();
    const laid = this.laidLegend(context, legend);
    const at = legendAt(laid.width * TWIPS_PER_PIXEL, laid.height * TWIPS_PER_PIXEL);
    // Until the core has said where, as while a run goes on, no legend stands.
    if (!at) {
      context.restore();
      return;
    }
    const [left, top] = at.map((twips) => Math.round(twips / TWIPS_PER_PIXEL));
    this.paintLegendAt(context, ratio, { colours, laid }, left, top);
    context.restore();
  }

  // A legend laid out, its top-left corner at (left, top) in whole pixels of the window; a
  // colour bar of `colours`, in turn from its first line down to its last.
  paintLegendAt(context, ratio, { colours, laid }, left, top) {
    context.save();
    context.scale(ratio, ratio);
    context.translate(left, top);
    context.fillStyle = this.layout.colours.plot;
    context.fillRect(0, 0, laid.width, laid.height);
    context.strokeStyle = '#000';
    context.lineWidth = 1;
    context.strokeRect(0.5, 0.5, laid.width - 1, laid.height - 1);
    const swatchLeft = 4;
    const swatchRight = LEGEND_PADDING + laid.line - 3;
    for (const { colour, y } of laid.swatches) {
      context.fillStyle = colour;
      context.fillRect(swatchLeft, y + Math.floor(laid.line / 2) - 1, swatchRight - swatchLeft, 2);
    }
    if (laid.bar) {
      // Every run's colour in its turn, from the first run's line down to the last one's, on
      // whole device pixels so that no seam shows between two colours.
      const edge = (k) => Math.round((laid.bar.top + (k / colours.length) *
        (laid.bar.bottom - laid.bar.top)) * ratio) / ratio;
      colours.forEach((colour, k) => {
        context.fillStyle = colour;
        context.fillRect(swatchLeft, edge(k), swatchRight - swatchLeft, edge(k + 1) - edge(k));
      });
    }
    context.fillStyle = '#000';
    for (const { text, x, y } of laid.texts) context.fillText(text, x, y + laid.ascent);
    context.restore();
  }

  // The display list's shapes, snapped by the core to the pixels of the window (plotPixels),
  // in `colour` (the last run's black), their texts from `textOf` (the last run's), at `ratio`
  // pixels of the context to a pixel of the window. A pixel of the window is marked
  // on the device pixels where the window's painter puts a line one pixel wide: `pen` of them
  // from the first whose middle lies beyond the pixel's whole coordinate less half a pixel, so
  // that at every whole ratio a line across or down covers the window's own device pixels, and
  // a circle stands about the middle of its pixel.
  paintShapes(context, ratio, pixels, colour = '#000',
    textOf = (index) => this.api.plotText(index)) {
    const pen = Math.max(1, Math.round(ratio));
    const first = (pixel) => Math.floor(ratio * (pixel - 0.5) + 0.5);
    const middle = (pixel) => first(pixel) + pen / 2;

    // Lines across and down as whole device pixels; slanting lines and circles stroked. A
    // context that is no canvas's (an SVG picture's) makes paths of its own.
    const crisp = context.createPath?.() ?? new Path2D();
    const stroked = context.createPath?.() ?? new Path2D();
    for (let i = 0; i < pixels.length; i += SHAPE_SIZE) {
      const kind = pixels[i];
      if (kind === SHAPE_LINE) {
        const x1 = pixels[i + 1];
        const y1 = pixels[i + 2];
        const x2 = pixels[i + 3];
        const y2 = pixels[i + 4];
        if (x1 === x2 || y1 === y2) {
          const left = first(Math.min(x1, x2));
          const top = first(Math.min(y1, y2));
          crisp.rect(left, top, first(Math.max(x1, x2)) + pen - left,
            first(Math.max(y1, y2)) + pen - top);
        } else {
          stroked.moveTo(middle(x1), middle(y1));
          stroked.lineTo(middle(x2), middle(y2));
        }
      } else if (kind === SHAPE_CIRCLE) {
        const x = (pixels[i + 1] + 0.5) * ratio;
        const y = (pixels[i + 2] + 0.5) * ratio;
        const radius = pixels[i + 3] * ratio;
        stroked.moveTo(x + radius, y);
        stroked.arc(x, y, radius, 0, 2 * Math.PI);
      }
    }
    context.fillStyle = colour;
    context.fill(crisp);
    context.strokeStyle = colour;
    context.lineWidth = pen;
    context.stroke(stroked);

    context.font = `${8 * ratio}pt Arial, "Liberation Sans", sans-serif`;
    context.textBaseline = 'top';
    for (let i = 0; i < pixels.length; i += SHAPE_SIZE) {
      if (pixels[i] === SHAPE_LINE || pixels[i] === SHAPE_CIRCLE) continue;
      context.fillText(textOf(pixels[i + 5]), pixels[i + 1] * ratio, pixels[i + 2] * ratio);
    }
  }

  // A zoom, or a move to a screen of another resolution, changes the pixels under a twip: the
  // plot is drawn again in the new pixels.
  followPixelRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      this.draw(true);
      this.followPixelRatio();
    }, { once: true });
  }
}
