// The window's message boxes: one after another, each modal until its "OK".
export class MessageBox {
  constructor() {
    this.dialog = document.getElementById('message-box');
    this.waiting = [];
    this.dialog.addEventListener('close', () => this.show([]));
  }

  show(texts) {
    this.waiting.push(...texts);
    if (this.dialog.open || this.waiting.length === 0) return;
    document.getElementById('message-text').textContent = this.waiting.shift();
    this.dialog.showModal();
    document.getElementById('message-ok').focus();
  }
}
