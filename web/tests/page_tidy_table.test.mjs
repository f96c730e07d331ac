// "Download CSV" and "Sweep a row..." on the page: the tidy table of the runs shown is the one
// cgene-batch --csv writes, byte for byte, for a figure and for a sweep of it, whose picture
// cgene-batch replays to the same table; a sweep is drawn as a family of runs in the colours of
// the map, and a range that cannot run is told and draws nothing.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { batchCsv, batchPath } from './batch.mjs';
import {
  editRow, openBrowser, openPage, press, savedFile, saveInto, sweepRow,
} from './browser.mjs';

const SEED = 7;

// Each case: a figure button, then boxes typed and left in order and "Repeat simulation".
const figures = [
  { what: 'a figure with its defaults, its curves named by their captions', figure: 0,
    file: 'Fig-I-2-1.csv' },
  { what: 'an edited sheet, repeated', figure: 0, edits: [[3, '2'], [5, '0.05']],
    file: 'Fig-I-2-1.csv' },
  { what: 'curves drawn side by side, with their captions', figure: 22,
    file: 'Fig-III-3-1.csv' },
  { what: 'a random figure with a fixed seed', figure: 11, file: 'Fig-II-3-4.csv' },
  { what: 'a run stopped by a fault', figure: 12, edits: [[2, '1000']], file: 'Fig-II-5-1-A.csv' },
];

// Each case: a figure button, the dialog's fields, and cgene-batch's --sweep of the same range.
const sweeps = [
  { what: 'S for curve 1 of figure I 2-1 in ten even steps', figure: 0, row: 5, from: '0.01',
    to: '0.1', count: '10', batch: '5=0.01:0.1:10', file: 'Fig-I-2-1.csv' },
  { what: 'a logarithmic sweep of more runs than legend lines, after an edit', figure: 0,
    edits: [[3, '2']], row: 4, from: '0.001', to: '0.5', count: '15', logarithmic: true,
    batch: '4=0.001:0.5:15:log', file: 'Fig-I-2-1.csv' },
  { what: 'blanks about the numbers typed', figure: 0, row: 5, from: ' 0.01 ', to: '0.1',
    count: ' 10', batch: '5=0.01:0.1:10', file: 'Fig-I-2-1.csv' },
];

// Each case: the dialog's fields for figure I 2-1, and the message box that refuses them.
const badRanges = [
  { what: 'a logarithmic range through 0', row: 5, from: '0', to: '0.1', count: '10',
    logarithmic: true, message: 'A logarithmic sweep from 0 to 0.1 passes through 0.' },
  { what: 'a bound that is not a number', row: 5, from: 'abc', to: '0.1', count: '10',
    message: 'From: "abc" is not a number.' },
  { what: 'a bound with a blank within it', row: 5, from: '0.01', to: '0. 1', count: '10',
    message: 'To: "0. 1" is not a number.' },
  { what: 'a count that is not a whole number', row: 5, from: '0.01', to: '0.1', count: '2.5',
    message: 'Runs: "2.5" is not a whole number.' },
  { what: 'no runs', row: 1, from: '10', to: '100', count: '0',
    message: 'A sweep\'s count must be from 1 to 10000, not 0.' },
];

// The pixels of the plot's canvas in each colour of the sweep's runs, counted by colour.
const pixelsInRunColours = (page) => page.evaluate(() => {
  const canvas = document.querySelector('#PictBox canvas');
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  const colours = window.cgene.api.sweepDrawing()?.colours ?? [];
  const counts = new Map(colours.map((colour) => [colour, 0]));
  const hex = (v) => v.toString(16).padStart(2, '0');
  for (let i = 0; i < data.length; i += 4) {
    const colour = `#${hex(data[i])}${hex(data[i + 1])}${hex(data[i + 2])}`;
    if (counts.has(colour)) counts.set(colour, counts.get(colour) + 1);
  }
  return Object.fromEntries(counts);
});

const plotImage = (page) => page.$eval('#PictBox canvas', (canvas) => canvas.toDataURL());
const sheetValues = (page) => page.evaluate(() =>
  Array.from({ length: 30 }, (_, i) => document.getElementById(`txt${i + 1}`).value));

describe('"Download CSV" and "Sweep a row..." on the page', () => {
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

  test('both are disabled until a figure is chosen', async () => {
    const page = await openPage(session);
    const disabled = () => page.evaluate(() =>
      ['DownloadCsv', 'SweepRow'].map((id) => document.getElementById(id).disabled));
    assert.deepEqual(await disabled(), [true, true]);
    await press(page, '#Execute');
    assert.deepEqual(await disabled(), [true, true]);
    await press(page, '#cmd0');
    assert.deepEqual(await disabled(), [false, false]);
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

  for (const c of sweeps) {
    test(`a sweep's table is cgene-batch's and its runs are drawn in colours: ${c.what}`,
      async () => {
        const page = await openPage(session, `?seed=${SEED}`);
        await chooseFigure(page, c);
        const sheet = await sheetValues(page);
        assert.deepEqual(await sweepRow(page, c), []);
        assert.equal(await page.$eval('#sweep-dialog', (dialog) => dialog.open), false);
        assert.deepEqual(await sheetValues(page), sheet, 'the sheet keeps its values');

        const { name, bytes } = await downloadCsv(page);
        assert.equal(name, c.file);
        const expected = batchCsv({ figure: c.figure, edits: c.edits, sweep: c.batch, seed: SEED });
        assert.ok(bytes.equals(expected),
          `${bytes.length} bytes against cgene-batch's ${expected.length}`);

        // Its picture's record holds the sweep: cgene-batch replays it to the same table.
        const dir = mkdtempSync(join(work, 'picture-'));
        await saveInto(page, dir);
        await page.click('#SavePicture');
        const picture = await savedFile(dir);
        const replay = spawnSync(batchPath, ['--replay', picture, '--csv', 'replayed.csv'],
          { cwd: dir, encoding: 'utf8' });
        assert.equal(replay.status, 0, replay.stderr);
        assert.ok(readFileSync(join(dir, 'replayed.csv')).equals(expected), 'the replayed table');

        const coloured = Object.values(await pixelsInRunColours(page)).filter((n) => n >= 50);
        assert.ok(coloured.length >= 2, `runs drawn in ${coloured.length} colours of the map`);
        // The next run shows itself alone again, in black.
        await press(page, '#Execute');
        assert.deepEqual(await pixelsInRunColours(page), {});
        assert.deepEqual(page.failures, []);
        await page.close();
      });
  }

  test('a range that cannot run is told, draws nothing and loses nothing', async () => {
    const page = await openPage(session);
    await press(page, '#cmd0');
    const drawn = await plotImage(page);
    const csv = (await downloadCsv(page)).bytes;
    for (const c of badRanges) {
      assert.deepEqual(await sweepRow(page, c), [c.message], c.what);
      assert.equal(await plotImage(page), drawn, `${c.what}: the plot as it was`);
      // The dialog stays open with what was typed, to be put right.
      const dialog = await page.evaluate(() => [document.getElementById('sweep-dialog').open,
        ...['from', 'to', 'count'].map((field) => document.getElementById(`sweep-${field}`).value)]);
      assert.deepEqual(dialog, [true, c.from, c.to, c.count], c.what);
      await page.click('#sweep-cancel');
    }
    assert.ok((await downloadCsv(page)).bytes.equals(csv), 'the table of the last run still');
    assert.deepEqual(page.failures, []);
    await page.close();
  });
});
