// "Save picture" on the page: a PNG of the title over the plot and its axis labels, named after
// the figure, the size of the window's own picture of it, carrying the record of the last run,
// from which cgene-batch --replay makes the data file that the page offers, byte for byte.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { batchPath } from './batch.mjs';
import {
  editRow, offeredDataFile, openBrowser, openPage, press, savedFile, saveInto, typeInBox,
} from './browser.mjs';

// Each case: the page's address query, a figure button, then boxes typed and left in order
// ([row, text], or [row, text, 'MaxVal'] for a limit of page 2), then "Repeat simulation" when
// `repeat` says so.
const cases = [
  { what: 'a figure with its defaults', figure: 0, picture: 'Fig-I-2-1.png' },
  { what: 'an edited sheet, repeated', figure: 0, edits: [[3, '2'], [5, '  0,05 ']],
    repeat: true, picture: 'Fig-I-2-1.png' },
  { what: 'edited but not repeated: the picture is of the last run', figure: 0,
    edits: [[3, '2']], picture: 'Fig-I-2-1.png' },
  { what: 'page 2 rows and a limit typed with bytes beyond ASCII, repeated', figure: 9,
    edits: [[22, '0,005 µ%', 'MaxVal'], [22, '0.5'], [4, '30']], repeat: true,
    picture: 'Fig-II-3-2.png' },
  { what: 'figure II 3-4 with a fixed seed', query: '?seed=7', figure: 11,
    picture: 'Fig-II-3-4.png' },
  { what: 'figure II 3-4 seeded from the clock, repeated', figure: 11, edits: [[1, '300']],
    repeat: true, picture: 'Fig-II-3-4.png' },
  { what: 'a run that stops at a fault, with its message', figure: 12, edits: [[2, '1000']],
    repeat: true, picture: 'Fig-II-5-1-A.png',
    messages: ['ERROR: arithmetic overflow; the run was stopped.'] },
];

// The width and height of a PNG, from its header.
const pngSize = (bytes) => [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];

// Dark pixels of a PNG as the browser decodes it: what has been drawn.
const ink = (page, png) => page.evaluate(async (base64) => {
  const image = new Image();
  image.src = `data:image/png;base64,${base64}`;
  await image.decode();
  const canvas = new OffscreenCanvas(image.width, image.height);
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const { data } = context.getImageData(0, 0, image.width, image.height);
  let dark = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] < 100 && data[i + 1] < 100) ++dark;
  return dark;
}, png.toString('base64'));

describe('"Save picture" on the page', () => {
  let session;
  let work;
  let windowPictures;
  before(async () => {
    session = await openBrowser();
    work = mkdtempSync(join(tmpdir(), 'cgene-picture-'));
    // The window's pictures of every figure with its defaults, for their size.
    windowPictures = join(work, 'window');
    const all = spawnSync(batchPath, ['--all', windowPictures, '--seed', '1'], { encoding: 'utf8' });
    assert.equal(all.status, 0, all.stderr);
  });
  after(async () => {
    await session.close();
    rmSync(work, { recursive: true, force: true });
  });

  test('is disabled until a figure has run', async () => {
    const page = await openPage(session);
    const disabled = () => page.$eval('#SavePicture', (button) => button.disabled);
    assert.equal(await disabled(), true);
    // "Repeat simulation" before any figure runs nothing: still no run to record.
    await press(page, '#Execute');
    assert.equal(await disabled(), true);
    await press(page, '#cmd3');
    assert.equal(await disabled(), false);
    await page.close();
  });

  test('a click keeps the box being edited as it is', async () => {
    const dir = mkdtempSync(join(work, 'editing-'));
    const page = await openPage(session);
    await saveInto(page, dir);
    await press(page, '#cmd0');
    await typeInBox(page, '#txt4', '  0,5 ');
    await page.click('#SavePicture');
    assert.equal(await savedFile(dir), 'Fig-I-2-1.png');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'txt4');
    assert.equal(await page.$eval('#txt4', (box) => box.value), '  0,5 ');
    await page.close();
  });

  for (const c of cases) {
    test(`replays to the page's data file: ${c.what}`, async () => {
      const dir = mkdtempSync(join(work, 'case-'));
      const page = await openPage(session, c.query ?? '');
      await saveInto(page, dir);

      const messages = await press(page, `#cmd${c.figure}`);
      for (const edit of c.edits ?? []) await editRow(page, ...edit);
      if (c.repeat) messages.push(...await press(page, '#Execute'));
      assert.deepEqual(messages, c.messages ?? [], 'the page\'s message boxes');
      const offered = await offeredDataFile(page);
      assert.notEqual(offered, null, 'a data file offered');

      await page.click('#SavePicture');
      const name = await savedFile(dir);
      assert.equal(name, c.picture);
      const picture = readFileSync(join(dir, name));

      const replay = spawnSync(batchPath, ['--replay', name, '--data', 'replayed.txt'],
        { cwd: dir, encoding: 'utf8' });
      assert.equal(replay.status, messages.length === 0 ? 0 : 1, replay.stderr);
      assert.deepEqual(replay.stderr.split('\n').filter((line) => line !== ''), messages);
      const replayed = readFileSync(join(dir, 'replayed.txt'));
      const expected = Buffer.from(offered.base64, 'base64');
      assert.ok(replayed.equals(expected),
        `replayed ${replayed.length} bytes against the page's ${expected.length}`);

      // The size of the window's picture of the same figure: four times its pixels.
      const code = String(c.figure).padStart(2, '0');
      const windowPicture = readdirSync(windowPictures)
        .find((file) => file.startsWith(`${code}-`) && file.endsWith('.png'));
      assert.deepEqual(pngSize(picture), pngSize(readFileSync(join(windowPictures, windowPicture))));
      // Drawn, not blank: the curves' markers at print resolution.
      const dark = await ink(page, picture);
      assert.ok(dark > 20000, `${dark} dark pixels`);
      assert.deepEqual(page.failures, []);
      await page.close();
    });
  }
});
