// The page runs the very core of cgene-batch: for every figure and a table of edited sheets,
// its data file is cgene-batch's to the byte, and its state JSON (rows, labels, messages) is
// the one cgene-batch prints; the controls show that state. Figure II 3-4 draws at random:
// both take the seed 7.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { runBatch } from './batch.mjs';
import {
  coreState, editRow, offeredDataFile, openBrowser, openPage, press, shownState, typeInBox,
} from './browser.mjs';

const SEED = 7;

// Each case: a figure button, the boxes typed and left in order, then "Repeat simulation"
// when there was an edit, as cgene-batch does; dataPath is the output-file box.
const editedSheets = [
  { what: 'two curves, the first with S = 0.05', figure: 0, edits: [[3, '2'], [5, '0.05']] },
  { what: 'the longest run of figure I 2-1', figure: 0, edits: [[1, '99999']] },
  { what: 'a half rounded up, an emptied box, a decimal comma', figure: 0,
    edits: [[3, '2.5'], [4, ''], [5, '  0,5 ']] },
  { what: 'a default above its maximum, S = -0.999', figure: 1,
    edits: [[9, '0.012'], [5, '-0.999'], [8, '0.001']] },
  { what: 'the minimum run length', figure: 4, edits: [[1, '2']] },
  { what: 'mean life against spreading speed, a step that does not divide', figure: 6,
    edits: [[1, '1000'], [2, '7']] },
  { what: 'frequencies that do not add up to 1', figure: 7, edits: [[9, '0']] },
  { what: 'random demes, a longer run', figure: 11, edits: [[1, '300']] },
  { what: 'survivors beyond the 64-bit range (panel A)', figure: 12, edits: [[2, '1000']] },
  { what: 'survivors beyond the 64-bit range (panel B)', figure: 13, edits: [[2, '1000']] },
  { what: 'ages beyond 16 bits', figure: 14, edits: [[1, '99999']] },
  { what: 'the mean life coupling, ML = 30', figure: 15, edits: [[5, '30']] },
  { what: 'the mean life coupling, ML = 0 raised to 1', figure: 15, edits: [[5, '0']] },
  { what: 'a count beyond 16 bits in Volterra\'s equations', figure: 19, edits: [[5, '0.001']] },
  { what: 'mimicry frequencies that do not add up to 1', figure: 24, edits: [[6, '0']] },
  { what: 'rows on both pages of the sheet', figure: 25, edits: [[20, '0.5'], [4, '300']] },
  { what: 'a step of 0 does not advance the time', figure: 29, edits: [[2, '0']] },
  { what: 'no data file', figure: 0, edits: [], dataPath: '' },
  { what: 'a path in a folder', figure: 2, edits: [[1, '50']], dataPath: 'C:\\runs\\points.txt' },
];

const expectedName = (path) => path.split('\\').pop();

describe('the page against cgene-batch', () => {
  let session;
  let page;
  before(async () => {
    session = await openBrowser();
    page = await openPage(session, `?seed=${SEED}`);
  });
  after(() => session.close());

  // Presses the figure button, makes the edits, repeats, and compares everything.
  async function compare({ figure, edits = [], dataPath = 'C:\\OutputFile.txt' }) {
    const label = `figure ${figure} ${JSON.stringify(edits)} into "${dataPath}"`;
    const batch = runBatch({ figure, edits, dataPath, seed: SEED });

    await typeInBox(page, '#OutputFileName', dataPath);
    const shownMessages = await press(page, `#cmd${figure}`);
    for (const [row, text] of edits) await editRow(page, row, text);
    if (edits.length > 0) shownMessages.push(...await press(page, '#Execute'));

    const state = await coreState(page);
    // Field by field first, for a readable difference; then the very text.
    assert.deepEqual(JSON.parse(state), JSON.parse(batch.state), `state of ${label}`);
    assert.equal(state, batch.state, `state of ${label}`);
    const record = JSON.parse(state);
    assert.deepEqual(shownMessages, record.messages, `message boxes of ${label}`);
    const shown = await shownState(page);
    assert.equal(shown.title, record.title, label);
    assert.equal(shown.output_file, record.output_file, label);
    assert.deepEqual(shown.rows,
      record.rows.map(({ row, name, value, min, max, locked }) =>
        ({ row, name, value, min, max, locked })), `rows shown for ${label}`);
    assert.deepEqual(shown.labels, record.labels, `axis labels shown for ${label}`);

    const offered = await offeredDataFile(page);
    if (batch.data === null) {
      assert.equal(offered, null, `no data file for ${label}`);
      return;
    }
    assert.notEqual(offered, null, `a data file for ${label}`);
    assert.equal(offered.name, expectedName(dataPath), label);
    const bytes = Buffer.from(offered.base64, 'base64');
    assert.ok(bytes.equals(batch.data),
      `data file of ${label}: ${bytes.length} bytes against cgene-batch's ${batch.data.length}`);
  }

  test('every figure with its defaults', async () => {
    for (let figure = 0; figure <= 30; ++figure) await compare({ figure });
  });

  for (const sheet of editedSheets) {
    test(`edited: ${sheet.what}`, () => compare(sheet));
  }

  test('nothing failed in the page', () => assert.deepEqual(page.failures, []));
});
