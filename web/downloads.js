// What the page saves: the data file of the last run behind "Download", the picture of the
// plot with its run record ("Save picture") and the tidy table of what the plot shows
// ("Download CSV"), each a download of the browser's own.
export class Downloads {
  // `link` is the "Download" link beside the output file's box; `picture()` makes the canvas
  // of the plot's picture and `svg()` its SVG text.
  constructor(api, layout, link, picture, svg) {
    this.api = api;
    this.layout = layout;
    this.link = link;
    this.picture = picture;
    this.svg = svg;
    this.linkUrl = null;
    this.savedUrl = null;
    // "Save picture" and "Download CSV" stand in the caption bar, over the plot, as parts of the
    // page rather than of the window. A click keeps the focus where it is, so that the box
    // being edited is not left: saving what the plot shows changes nothing in the sheet.
    this.savePicture = document.getElementById('SavePicture');
    this.savePicture.addEventListener('mousedown', (event) => event.preventDefault());
    this.savePicture.addEventListener('click', () => this.savePlotPicture());
    // "Download CSV" saves the tidy table of what the plot shows: every point of the last run,
    // or of every run of the sweep shown, as cgene-batch --csv writes it.
    this.downloadCsv = document.getElementById('DownloadCsv');
    this.downloadCsv.addEventListener('mousedown', (event) => event.preventDefault());
    this.downloadCsv.addEventListener('click', () => this.saveTable());
  }

  // The tidy table of what the plot shows, named after its figure.
  async saveTable() {
    const name = this.api.tidyCsvName();
    if (name === '') return;
    this.saveFile(new Blob([await this.api.tidyCsv()], { type: 'text/csv' }), name);
  }

  // The two buttons, once there is a run to save.
  show() {
    const figure = this.api.lastRunFigure();
    this.savePicture.disabled = figure < 0;
    this.savePicture.title = figure < 0 ? 'A picture of the plot, once a figure has run'
      : 'The plot as a PNG picture, with the record of its run';
    this.downloadCsv.disabled = figure < 0;
    this.downloadCsv.title = figure < 0
      ? 'The points of the plot as a table, once a figure has run'
      : 'Every point of the plot as a CSV table: its run, series, curve, marker, x and y';
  }

  // "Download" offers the data file of the last run, while it kept one.
  offerDataFile() {
    const name = this.api.dataFileName();
    if (this.linkUrl) URL.revokeObjectURL(this.linkUrl);
    this.linkUrl = null;
    this.link.classList.toggle('hidden', name === '');
    if (name === '') {
      this.link.removeAttribute('href');
      return;
    }
    const bytes = this.api.dataFile();
    this.linkUrl = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    this.link.href = this.linkUrl;
    this.link.download = downloadName(name);
    this.link.title = `The data file of the last run, ${name}`;
  }

  // Saves the picture of the last run, named after its figure, with its run record, from
  // which cgene-batch --replay makes the same data file again. The PNG is made within the
  // click: the browser may put off an asynchronous encoding (toBlob) for seconds.
  async savePlotPicture() {
    const figure = this.api.lastRunFigure();
    if (figure < 0) return;
    const { picture } = this.layout.figures.find((f) => f.code === figure);
    this.saveFile(new Blob([await this.pictureBytes()], { type: 'image/png' }), picture);
  }

  // Saves the same picture as SVG, drawn shape by shape, with the same run record.
  async savePlotSvg() {
    const figure = this.api.lastRunFigure();
    if (figure < 0) return;
    const { picture } = this.layout.figures.find((f) => f.code === figure);
    const svg = await this.api.svgWithRecord(this.svg());
    this.saveFile(new Blob([svg], { type: 'image/svg+xml' }), picture.replace(/\.png$/, '.svg'));
  }

  // The PNG of the plot's picture with the record of the last run, as bytes.
  pictureBytes() {
    const encoded = atob(this.picture().toDataURL('image/png').split(',')[1]);
    return this.api.pngWithRecord(Uint8Array.from(encoded, (c) => c.charCodeAt(0)));
  }

  // The browser saves the file under the name given, as a download of its own.
  saveFile(blob, name) {
    if (this.savedUrl) URL.revokeObjectURL(this.savedUrl);
    this.savedUrl = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = this.savedUrl;
    link.download = name;
    link.click();
  }
}

// The box's last path component names the download: "C:\OutputFile.txt" gives
// "OutputFile.txt".
function downloadName(path) {
  const last = path.split(/[\\/]/).pop();
  return last === '' ? 'OutputFile.txt' : last;
}
