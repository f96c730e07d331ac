// "Sweep view..." on the page: a sweep shown as its summary by the statistic and level chosen,
// the core's summary of the sweep's table, which is cgene-batch's --summary of the same sweep;
// a level that is no number is said in the dialog; and back to the family.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { batchPath } from './batch.mjs';
import { editRow, openBrowser, openPage, press, sweepRow } from './browser.mjs';

// Chooses the view in the dialog, as a user would, and waits for its end: the words of the
// refusal it then shows, empty when it closed.
async function chooseView(page, { summary, statistic = 0, level = '' }) {
  await page.click('#SweepView');
  await page.click(summary ? '#sweep-view-summary' : '#sweep-view-family');
  if (summary) {
    await page.select('#sweep-view-statistic', String(statistic));
    await page.$eval('#sweep-view-level', (box, text) => { box.value = text; }, level);
  }
  await page.click('#sweep-view-show');
  await page.evaluate(() => window.cgene.page.sweepView.finished);
  return page.$eval('#sweep-view-refusal', (said) => said.textContent);
}

const summaryShown = (page) => page.evaluate(() => window.cgene.page.plot.shownSummary());

describe('"Sweep view..." on the page', () => {
  let session;
  let work;
  before(async () => {
    session = await openBrowser();
    work = mkdtempSync(join(tmpdir(), 'cgene-sweep-view-'));
  });
  after(async () => {
    await session.close();
    rmSync(work, { recursive: true, force: true });
  });

  test('a sweep is shown as its summary, the points cgene-batch picks, and as its family',
    async () => {
      const page = await openPage(session);
      await press(page, '#cmd0');
      assert.equal(await page.$eval('#SweepView', (button) => button.disabled), true);
      await editRow(page, 1, '200');
      await editRow(page, 3, '1');
      assert.deepEqual(await sweepRow(page, { row: 5, from: '0.001', to: '0.5', count: '6',
        logarithmic: true }), []);
      assert.equal(await page.$eval('#SweepView', (button) => button.disabled), false);

      assert.equal(await chooseView(page, { summary: true, statistic: 3, level: 'half' }),
        'The level "half" of first-above is not a number.');
      assert.equal(await page.$eval('#sweep-view-dialog', (dialog) => dialog.open), true);
      await page.click('#sweep-view-cancel');
      assert.equal(await summaryShown(page), null);

      assert.equal(await chooseView(page, { summary: true, statistic: 3, level: '0.5' }), '');
      const picture = await summaryShown(page);
      assert.ok(picture.texts.some(([, , , text]) =>
        text === 'Fig. I 2-1: x of first-above=0.5 against S for curve 1'));
      // A cross of two lines at each run that passes the level, as cgene-batch's summary has
      // them: those with an x.
      const summary = spawnSync(batchPath, ['--sweep', '5=0.001:0.5:6:log', '--summary', '-',
        '--statistic', 'first-above=0.5', 'I 2-1', '1=200', '3=1'], { cwd: work, encoding: 'utf8' });
      assert.equal(summary.status, 0, summary.stderr);
      const passing = summary.stdout.trim().split('\r\n').slice(1)
        .filter((row) => row.split(',').at(-2) !== '').length;
      assert.ok(passing > 0 && passing < 6, `${passing} of 6 runs pass the level`);
      const crossLines = picture.lines.filter(([x1, y1, x2, y2, colour]) =>
        colour === '#000000' && (x1 === x2 || y1 === y2) && Math.abs(Math.abs(x2 - x1 + y2 - y1) - 120) < 0.01);
      assert.equal(crossLines.length, 2 * passing);

      assert.equal(await chooseView(page, { summary: false }), '');
      assert.equal(await summaryShown(page), null);
      assert.deepEqual(page.failures, []);
      await page.close();
    });
});
