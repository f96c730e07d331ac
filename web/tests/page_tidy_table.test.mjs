// "Download CSV" on the page: the tidy table of the runs shown is the one cgene-batch --csv
// writes, byte for byte.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { batchCsv } from './batch.mjs';
import { editRow, openBrowser, openPage, press, savedFile, saveInto } from './browser.mjs';

const SEED = 7;

// Each case: a figure button, then boxes typed and left in order and "Repeat simulation".
const figures = [
  { what: 'a figure with its defaults, its curves named by their captions', figure: 0,
    file: 'Fig-I-2-1.csv' },
  { what: 'an edited sheet, repeated', figure: 0, edits: [[3, '2'], [5, '0.05']],
    file: 'Fig-I-2-1.csv' },
  { what: 'a random figure with a fixed seed', figure: 11, file: 'Fig-II-3-4.csv' },
  { what: 'a run stopped by a fault', figure: 12, edits: [[2, '1000']], file: 'Fig-II-5-1-A.csv' },
];

describe('"Download CSV" on the page', () => {
  let session;
  let work;
  before(async () => {
    session = await openBrowser();
    work = mkdtempSync(join(tmpdir(), 'cgene-tidy-'));
  });
  after(async () => {
    await session.close();
    rmSync(work, { recursive: true, force: true });
  });

  // Clicks "Download CSV" and reads the file the browser saved: its name and bytes.
  async function downloadCsv(page) {
    const dir = mkdtempSync(join(work, 'download-'));
    await saveInto(page, dir);
    await page.click('#DownloadCsv');
    const name = await savedFile(dir);
    return { name, bytes: readFileSync(join(dir, name)) };
  }

  async function chooseFigure(page, { figure, edits = [] }) {
    await press(page, `#cmd${figure}`);
    for (const edit of edits) await editRow(page, ...edit);
    if (edits.length > 0) await press(page, '#Execute');
  }

  test('is disabled until a figure is chosen', async () => {
    const page = await openPage(session);
    const disabled = () => page.$eval('#DownloadCsv', (button) => button.disabled);
    assert.equal(await disabled(), true);
    await press(page, '#Execute');
    assert.equal(await disabled(), true);
    await press(page, '#cmd0');
    assert.equal(await disabled(), false);
    await page.close();
  });

  for (const c of figures) {
    test(`the table of a figure is cgene-batch's: ${c.what}`, async () => {
      const page = await openPage(session, `?seed=${SEED}`);
      await chooseFigure(page, c);
      const { name, bytes } = await downloadCsv(page);
      assert.equal(name, c.file);
      const expected = batchCsv({ figure: c.figure, edits: c.edits, seed: SEED });
      assert.ok(bytes.equals(expected),
        `${bytes.length} bytes against cgene-batch's ${expected.length}`);
      assert.deepEqual(page.failures, []);
      await page.close();
    });
  }
});
