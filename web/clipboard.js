// "Copy picture" and "Copy data" through the browser's Clipboard API, where it lets the page
// write to the clipboard. The picture goes as image/png, which the browser may encode afresh
// without its text chunks, and where it can, as the same PNG's own bytes too ("web image/png",
// a format of the page's own), which keep the run record.
const RAW_PNG = 'web image/png';

// Why this browser cannot copy a picture or a text, or null where it can.
export function pictureCopyRefusal() {
  if (typeof ClipboardItem === 'undefined' || !navigator.clipboard?.write) {
    return 'This browser lets no page put a picture on the clipboard: save the picture instead';
  }
  return null;
}

export function textCopyRefusal() {
  if (!navigator.clipboard?.writeText) {
    return 'This browser lets no page put text on the clipboard: save the data as CSV instead';
  }
  return null;
}

// Puts a PNG on the clipboard; `png` is a promise of its bytes, so that the clipboard is asked
// within the click or key that chose it. Resolves to a sentence of what went wrong, or null.
export async function copyPng(png) {
  const blob = png.then((bytes) => new Blob([bytes], { type: 'image/png' }));
  const formats = { 'image/png': blob };
  if (ClipboardItem.supports?.(RAW_PNG)) {
    formats[RAW_PNG] = blob.then((b) => new Blob([b], { type: RAW_PNG }));
  }
  try {
    await navigator.clipboard.write([new ClipboardItem(formats)]);
    return null;
  } catch (error) {
    return `The picture was not copied: ${error.message}`;
  }
}

// Puts the bytes of a text in UTF-8 on the clipboard; resolves as copyPng does.
export async function copyText(bytes) {
  try {
    await navigator.clipboard.writeText(new TextDecoder().decode(bytes));
    return null;
  } catch (error) {
    return `The data were not copied: ${error.message}`;
  }
}
