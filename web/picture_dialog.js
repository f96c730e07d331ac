// "Save picture..." of the plot's menu: a small dialog that asks, as the window's file dialog
// does by its two kinds of file, whether to save the picture as PNG or as SVG; the browser then
// saves it as a download named after the figure. Escape or Cancel saves nothing.
export class PictureDialog {
  constructor(downloads) {
    this.dialog = document.getElementById('picture-dialog');
    this.dialog.addEventListener('close', () => {
      if (this.dialog.returnValue === 'png') downloads.savePlotPicture();
      if (this.dialog.returnValue === 'svg') downloads.savePlotSvg();
    });
  }

  open() {
    this.dialog.returnValue = '';
    this.dialog.showModal();
    document.getElementById('picture-png').focus();
  }
}
