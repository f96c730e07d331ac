// A long run goes on in the core's worker: the page takes the clicks made meanwhile and answers
// them as the window does (the run's progress, with Cancel ready), draws the points as they
// come, and Cancel keeps the points drawn so far, in the plot and in the data file, with the
// window's message.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { runBatch } from './batch.mjs';
import {
  acknowledgeMessages, coreState, editRow, offeredDataFile, openBrowser, openPage, press,
  settled,
} from './browser.mjs';

// The window's words for a cancelled run, from the core that says them.
const cancelledMessage = readFileSync(new URL('../../run/run_progress.h', import.meta.url),
  'utf8').match(/kCancelledMessage =\s*"([^"]*)"/)[1];

// The heaviest sheet of figure II 3-4: some seconds in any browser.
const heavyEdits = [[1, '99999'], [2, '2'], [8, '50'], [9, '100']];

const running = (page) => page.evaluate(() => window.cgene.page.progress.running);
const progressShown = (page) => page.$eval('#run-progress', (dialog) => dialog.open);
const inkOnPlot = (page) => page.$eval('#PictBox canvas', (canvas) => {
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  let ink = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] < 100 && data[i + 1] < 100) ++ink;
  return ink;
});

describe('a long run in the worker', () => {
  let session;
  before(async () => {
    session = await openBrowser();
  });
  after(() => session.close());

  test('takes no click but answers it, draws as it goes and keeps its points on Cancel',
    async () => {
      const page = await openPage(session, '?seed=7');
      await press(page, '#cmd11');
      for (const [row, text] of heavyEdits) await editRow(page, row, text);
      const title = await page.$eval('#FigTitle', (label) => label.textContent);

      await page.click('#Execute');
      // A figure button clicked during the run is not taken: the run's progress answers it,
      // with Cancel ready, while the run goes on.
      await page.click('#cmd0');
      assert.equal(await progressShown(page), true);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'run-progress-cancel');
      assert.equal(await running(page), true, 'answered before the run\'s end');
      assert.equal(await page.$eval('#run-progress-caption', (c) => c.textContent),
        'Running Fig. II 3-4');
      assert.equal(await page.$eval('#FigTitle', (label) => label.textContent), title);

      // The points are drawn as they come.
      await page.waitForFunction(() =>
        document.getElementById('run-progress-bar').value > 0 || !window.cgene.page.progress.running);
      assert.equal(await running(page), true, 'a report before the run\'s end');
      assert.ok(await inkOnPlot(page) > 0, 'points drawn during the run');

      await page.click('#run-progress-cancel');
      await settled(page);
      assert.equal(await progressShown(page), false, 'the progress gone before the message');
      assert.deepEqual(await acknowledgeMessages(page), [cancelledMessage]);

      // What was kept is the beginning of the whole run's data file, line by line, and the
      // sheet and labels are those of the whole run.
      const whole = runBatch({ figure: 11, edits: heavyEdits });
      const kept = Buffer.from((await offeredDataFile(page)).base64, 'base64');
      assert.ok(kept.length > 0 && kept.length < whole.data.length, `${kept.length} bytes kept`);
      assert.ok(whole.data.subarray(0, kept.length).equals(kept), 'the run\'s first lines');
      assert.equal(kept.subarray(-2).toString(), '\r\n');
      const state = JSON.parse(await coreState(page));
      const batchState = JSON.parse(whole.state);
      assert.deepEqual(state.messages, [cancelledMessage]);
      assert.deepEqual({ ...state, messages: [] }, batchState);
      const lines = kept.toString().split('\r\n').length - 1;
      assert.equal(await page.evaluate(() => window.cgene.api.plotShapeCount()) > 0, true);
      assert.equal(lines % 4096, 0, 'cancelled at a report of the run');

      // The next run is not cancelled by the last one's Cancel.
      await editRow(page, 1, '500');
      assert.deepEqual(await press(page, '#Execute'), []);
      await page.close();
    });
});
