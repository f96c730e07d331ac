// The plot's menu on the page, the window's: its items, keys and offers, opened by a right
// click, the menu key or Shift+F10 and worked by the keyboard; what it saves and copies against
// cgene-batch's files, and the kept run drawn beneath the figures of its group only.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { batchPath, runBatch } from './batch.mjs';
import {
  acknowledgeMessages, editRow, openBrowser, openPage, press, savedFile, saveInto, settled,
  typeInBox,
} from './browser.mjs';

// The window's menu, item by item, with the keys that choose it.
const windowMenu = [
  ['Save picture...', 'Ctrl+S'], ['Copy picture', 'Ctrl+Shift+C'],
  ['Save data as CSV...', 'Ctrl+Shift+S'], ['Copy data', 'Ctrl+Shift+D'],
  ['Keep this run', 'Ctrl+Shift+K'], ['Forget the kept run', 'Ctrl+Shift+F'],
  ['Sweep a row...', 'Ctrl+Shift+L'], ['Sweep view...', 'Ctrl+Shift+V'],
  ['About this figure', 'F1'],
];

// The menu as it shows: each item's words, keys and whether it can be chosen, and whether it
// is open.
const shownMenu = (page) => page.evaluate(() => {
  const menu = document.getElementById('plot-menu');
  return {
    open: !menu.hidden,
    items: [...menu.querySelectorAll('[role="menuitem"]')].map((item) => ({
      text: item.firstChild.textContent, keys: item.lastChild.textContent,
      offered: item.getAttribute('aria-disabled') === 'false' })),
  };
});

// The words of the menu's item that has the focus, or the id of another control that has it.
const focusedText = (page) => page.evaluate(() => {
  const focused = document.activeElement;
  return focused.getAttribute('role') === 'menuitem' ? focused.firstChild.textContent : focused.id;
});

// The pixels of the plot in the kept run's grey.
const greyPixels = (page) => page.$eval('#PictBox canvas', (canvas) => {
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  let grey = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] === 168 && data[i + 1] === 168 && data[i + 2] === 168) ++grey;
  }
  return grey;
});

async function keys(page, ...names) {
  for (const name of names.slice(0, -1)) await page.keyboard.down(name);
  await page.keyboard.press(names.at(-1));
  for (const name of names.slice(0, -1).reverse()) await page.keyboard.up(name);
  await settled(page);
}

// Runs cgene-batch with these arguments in dir; fails the test where it fails.
function batch(dir, args) {
  const run = spawnSync(batchPath, args, { cwd: dir, encoding: 'utf8' });
  assert.equal(run.status, 0, `cgene-batch ${args.join(' ')}: ${run.stderr}`);
}

// The clipboard's text, and its PNG as the page put it there, its own bytes, in base64.
const clipboardText = (page) => page.evaluate(() => navigator.clipboard.readText());
const clipboardPng = (page) => page.evaluate(async () => {
  const [item] = await navigator.clipboard.read();
  const bytes = new Uint8Array(await (await item.getType('web image/png')).arrayBuffer());
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return { types: item.types, base64: btoa(binary) };
});

describe('the plot\'s menu on the page', () => {
  let session;
  let work;
  before(async () => {
    session = await openBrowser();
    await session.browser.defaultBrowserContext().overridePermissions(session.url,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    work = mkdtempSync(join(tmpdir(), 'cgene-plot-menu-'));
  });
  after(async () => {
    await session.close();
    rmSync(work, { recursive: true, force: true });
  });

  test('has the window\'s items and keys, offered as the window offers them', async () => {
    const page = await openPage(session);
    await page.click('#PictBox', { button: 'right' });
    const before = await shownMenu(page);
    assert.equal(before.open, true);
    assert.deepEqual(before.items.map(({ text, keys: k }) => [text, k]), windowMenu);
    // Before any run nothing can be saved, copied, kept, forgotten, swept or seen as a sweep.
    assert.deepEqual(before.items.map((item) => item.offered),
      [false, false, false, false, false, false, false, false, true]);
    await page.keyboard.press('Escape');

    await press(page, '#cmd12');
    await keys(page, 'Control', 'Shift', 'K');
    await page.click('#PictBox', { button: 'right' });
    // No sweep is shown to be seen as its family or its summary.
    assert.deepEqual((await shownMenu(page)).items.map((item) => item.offered),
      [true, true, true, true, true, true, true, false, true]);
    await page.keyboard.press('Escape');
    assert.deepEqual(page.failures, []);
    await page.close();
  });

  test('opens by the keyboard outside a text box and is worked by the arrow keys', async () => {
    const page = await openPage(session);
    await press(page, '#cmd0');
    // In a value box Shift+F10 is the box's own: no plot menu.
    await page.click('#txt5');
    await keys(page, 'Shift', 'F10');
    assert.equal((await shownMenu(page)).open, false);

    await page.focus('#EndProgram');
    await keys(page, 'Shift', 'F10');
    assert.equal((await shownMenu(page)).open, true);
    assert.equal(await focusedText(page), 'Save picture...');
    await page.keyboard.press('ArrowUp');
    assert.equal(await focusedText(page), 'About this figure');
    // "Forget the kept run" is passed by: there is no kept run.
    await page.keyboard.press('Home');
    for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowDown');
    assert.equal(await focusedText(page), 'Sweep a row...');
    await page.keyboard.press('Escape');
    assert.equal((await shownMenu(page)).open, false);
    assert.equal(await focusedText(page), 'PictBox');

    await page.keyboard.press('ContextMenu');
    assert.equal((await shownMenu(page)).open, true);
    // Enter chooses: "Keep this run", four items down.
    for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await settled(page);
    assert.ok(await greyPixels(page) > 0, 'the kept run beneath in grey');
    // An item's keys choose it within the open menu too, once.
    await keys(page, 'Shift', 'F10');
    await keys(page, 'Control', 'Shift', 'F');
    assert.equal((await shownMenu(page)).open, false);
    assert.equal(await greyPixels(page), 0, 'the kept run forgotten');
    await page.close();
  });

  test('F1 before any figure says what "About this figure" will show', async () => {
    const page = await openPage(session);
    await page.keyboard.press('F1');
    assert.equal(await page.$eval('#about-figure', (dialog) => dialog.open), true);
    assert.equal(await page.$eval('#about-caption', (caption) => caption.textContent),
      'About this figure');
    assert.match(await page.$eval('#about-text', (text) => text.textContent),
      /Press a figure button/);
    await page.close();
  });

  test('Ctrl+Shift+L opens the sweep dialog', async () => {
    const page = await openPage(session);
    await press(page, '#cmd0');
    await keys(page, 'Control', 'Shift', 'L');
    assert.equal(await page.$eval('#sweep-dialog', (dialog) => dialog.open), true);
    await page.close();
  });

  // A kept run of II 5-1 A lies beneath II 5-1 B, not beneath I 2-1 whose axes read the same;
  // the picture and the table are cgene-batch's with --keep.
  test('keeps a run beneath its group, in its picture and table as cgene-batch has them',
    async () => {
      const dir = mkdtempSync(join(work, 'kept-'));
      batch(dir, ['--svg', 'survivors.svg', '12']);
      batch(dir, ['--keep', 'survivors.svg', '--csv', 'group.csv', '13']);
      batch(dir, ['--keep', 'survivors.svg', '--csv', 'other.csv', '0']);
      const downloads = mkdtempSync(join(dir, 'page-'));
      const page = await openPage(session);
      await saveInto(page, downloads);
      await press(page, '#cmd12');
      await keys(page, 'Control', 'Shift', 'K');
      await press(page, '#cmd13');
      assert.ok(await greyPixels(page) > 0, 'kept beneath II 5-1 B');

      await keys(page, 'Control', 'Shift', 'S');
      const table = join(downloads, await savedFile(downloads));
      assert.ok(readFileSync(table).equals(readFileSync(join(dir, 'group.csv'))));
      rmSync(table);

      // "Save picture..." asks for PNG or SVG; each holds the record of both runs.
      let pngSize;
      for (const [kind, name] of [['png', 'Fig-II-5-1-B.png'], ['svg', 'Fig-II-5-1-B.svg']]) {
        await keys(page, 'Control', 'S');
        assert.equal(await page.$eval('#picture-dialog', (dialog) => dialog.open), true);
        await page.click(`#picture-${kind}`);
        const picture = await savedFile(downloads);
        assert.equal(picture, name);
        batch(downloads, ['--replay', picture, '--kept-data', 'kept.txt', '--data', 'drawn.txt']);
        assert.ok(readFileSync(join(downloads, 'kept.txt')).equals(runBatch({ figure: 12 }).data));
        assert.ok(readFileSync(join(downloads, 'drawn.txt')).equals(runBatch({ figure: 13 }).data));
        const bytes = readFileSync(join(downloads, picture));
        if (kind === 'png') {
          pngSize = [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
        } else {
          // A unit of its view box is a pixel of the window: a quarter of the PNG's pixels.
          const viewBox = bytes.toString('utf8').match(/viewBox="0 0 (\d+) (\d+)"/);
          assert.deepEqual([Number(viewBox[1]) * 4, Number(viewBox[2]) * 4], pngSize);
          assert.match(bytes.toString('utf8'), /fill="#a8a8a8"/, 'the kept run in grey');
        }
        for (const file of [picture, 'kept.txt', 'drawn.txt']) rmSync(join(downloads, file));
      }
      rmSync(downloads, { recursive: true });

      const elsewhere = mkdtempSync(join(dir, 'page-'));
      await saveInto(page, elsewhere);
      await press(page, '#cmd0');
      assert.equal(await greyPixels(page), 0, 'hidden beneath I 2-1');
      await keys(page, 'Control', 'Shift', 'S');
      const hidden = readFileSync(join(elsewhere, await savedFile(elsewhere)));
      assert.ok(hidden.equals(readFileSync(join(dir, 'other.csv'))));

      await press(page, '#cmd14');
      assert.ok(await greyPixels(page) > 0, 'beneath II 5-1 C again');
      await keys(page, 'Control', 'Shift', 'F');
      assert.equal(await greyPixels(page), 0, 'forgotten');
      assert.deepEqual(page.failures, []);
      await page.close();
    });

  test('copies the data file\'s bytes, also with no output file, and the picture with its record',
    async () => {
      const dir = mkdtempSync(join(work, 'copied-'));
      const page = await openPage(session, '?seed=7');
      await page.bringToFront();
      await press(page, '#cmd11');
      await editRow(page, 1, '300');
      await typeInBox(page, '#OutputFileName', '');
      await press(page, '#Execute');
      await keys(page, 'Control', 'Shift', 'D');
      assert.deepEqual(await acknowledgeMessages(page), []);
      const expected = runBatch({ figure: 11, edits: [[1, '300']], seed: 7 }).data;
      assert.equal(await clipboardText(page), expected.toString('utf8'));

      await keys(page, 'Control', 'Shift', 'C');
      assert.deepEqual(await acknowledgeMessages(page), []);
      const { types, base64 } = await clipboardPng(page);
      assert.ok(types.includes('image/png'), types.join(', '));
      writeFileSync(join(dir, 'copied.png'), Buffer.from(base64, 'base64'));
      batch(dir, ['--replay', 'copied.png', '--data', 'replayed.txt']);
      assert.ok(readFileSync(join(dir, 'replayed.txt')).equals(expected));
      await page.close();
    });
});
