// A sweep runs on a pool of workers, each with its own core: its table is cgene-batch's byte
// for byte on any number of them, and Cancel keeps the runs finished by then.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { batchCsv, batchPath } from './batch.mjs';
import {
  acknowledgeMessages, openBrowser, openPage, press, savedFile, saveInto, sweepRow, typeInBox,
} from './browser.mjs';

// The sweep dialog filled in for a row (5 of figure I 2-1 unless told), with replicates when
// asked for; the pool of `workers` runs it.
async function startSweep(page, {
  workers, count, row = '5', from = '0.001', to = '0.1', replicates = '', firstSeed = '1',
}) {
  await page.evaluate((size) => { window.cgene.page.sweepPool.size = size; }, workers);
  await page.click('#SweepRow');
  await page.select('#sweep-row', row);
  await typeInBox(page, '#sweep-from', from);
  await typeInBox(page, '#sweep-to', to);
  await typeInBox(page, '#sweep-count', String(count));
  await page.click('#sweep-linear');
  await typeInBox(page, '#sweep-replicates', replicates);
  await typeInBox(page, '#sweep-first-seed', firstSeed);
  await page.click('#sweep-run');
}

async function downloadCsv(page, work) {
  const dir = mkdtempSync(join(work, 'download-'));
  await saveInto(page, dir);
  await page.click('#DownloadCsv');
  return readFileSync(join(dir, await savedFile(dir)));
}

describe('a sweep on a pool of workers', () => {
  let session;
  let work;
  before(async () => {
    session = await openBrowser();
    work = mkdtempSync(join(tmpdir(), 'cgene-pool-'));
  });
  after(async () => {
    await session.close();
    rmSync(work, { recursive: true, force: true });
  });

  test('1000 runs on 4 workers give cgene-batch\'s table', async () => {
    const page = await openPage(session, '?seed=7');
    await press(page, '#cmd0');
    await startSweep(page, { workers: 4, count: 1000 });
    await page.evaluate(() => window.cgene.page.sweep.finished);
    assert.deepEqual(await acknowledgeMessages(page), []);
    const expected = batchCsv({ figure: 0, sweep: '5=0.001:0.1:1000', seed: 7 });
    const table = await downloadCsv(page, work);
    assert.ok(table.equals(expected), `${table.length} bytes against ${expected.length}`);
    assert.deepEqual(page.failures, []);
    await page.close();
  });

  test('replicates of each value give cgene-batch\'s table of --replicates', async () => {
    const page = await openPage(session, '?seed=7');
    await press(page, '#cmd11');  // II 3-4, the random figure
    await startSweep(page, {
      workers: 3, count: 2, row: '1', from: '20', to: '40', replicates: '3', firstSeed: '5',
    });
    await page.evaluate(() => window.cgene.page.sweep.finished);
    assert.deepEqual(await acknowledgeMessages(page), []);
    const expected = batchCsv({ figure: 11, sweep: '1=20:40:2', seed: 5, replicates: 3 });
    const table = await downloadCsv(page, work);
    assert.ok(table.equals(expected), `${table.length} bytes against ${expected.length}`);
    // The replicates faint, and over them each value's mean and band in its colour.
    const drawing = await page.evaluate(() => window.cgene.api.sweepDrawing());
    assert.equal(drawing.opacity, 64);
    assert.deepEqual(drawing.bands.map((band) => band.colour),
      [drawing.colours[0], drawing.colours[3]]);
    assert.ok(drawing.bands.every((band) => band.pixels.length > 0));
    assert.equal(drawing.legend.title, 'Number of generations; mean \u00b1 1 sd of 3 replicates');
    assert.deepEqual(page.failures, []);
    await page.close();
  });

  test('values that the sheet tidies to one number run once, told once', async () => {
    const page = await openPage(session, '?seed=7');
    await press(page, '#cmd0');
    await startSweep(page, { workers: 2, count: 3, row: '1', from: '0.5', to: '2' });
    await page.evaluate(() => window.cgene.page.sweep.finished);
    assert.deepEqual(await acknowledgeMessages(page),
      ['Values 0.5 and 1.25 were tidied to 2; 1 distinct run.']);
    const expected = batchCsv({ figure: 0, sweep: '1=0.5:2:3' });
    const table = await downloadCsv(page, work);
    assert.ok(table.equals(expected), `${table.length} bytes against ${expected.length}`);
    assert.deepEqual(page.failures, []);
    await page.close();
  });

  test('the core\'s schedule refuses a sweep past its bound of points, on any number of workers',
    async () => {
      const page = await openPage(session, '?seed=7');
      await press(page, '#cmd0');
      // Row 1, the run's length, from 100 to 1000 generations: its last run alone keeps 505
      // points of a bound of 2000 shared by ten runs.
      const refusals = await page.evaluate(async () => {
        const { api, page: shown } = window.cgene;
        const planned = await api.sweepPlan(1, '100', '1000', '10', false);
        planned.maxPoints = 2000;
        const answers = [];
        for (const size of [1, 4]) {
          shown.sweepPool.size = size;
          answers.push((await shown.sweepPool.sweep(planned, () => {})).refused);
        }
        return answers;
      });
      assert.equal(refusals[0], refusals[1]);
      // Ten runs as heavy as the heaviest end: 10 x 505.
      assert.equal(refusals[0], 'The sweep would keep about 5050 points, more than the 2000 a sweep may keep.');
      assert.deepEqual(page.failures, []);
      await page.close();
    });

  // From 1000 down to 250 generations: one x-axis to 1000, its end label saying so, and each
  // run's last marker at its own length along it (250 a quarter of the way).
  test('a sweep of the run length draws each run to its own end on one axis', async () => {
    const page = await openPage(session, '?seed=7');
    await press(page, '#cmd0');
    assert.deepEqual(await sweepRow(page, { row: 1, from: '1000', to: '250', count: '4' }), []);
    assert.equal(await page.$eval('#lab6', (label) => label.textContent), '1000');
    const ends = await page.evaluate(() => {
      const { api } = window.cgene;
      return [0, 1, 2, 3].map((run) => {
        const pixels = api.sweepRunPixels(run);
        let right = 0;
        for (let at = 0; at < pixels.length; at += 6) {
          right = Math.max(right, (pixels[at + 1] + pixels[at + 3]) / 2);
        }
        return right;
      });
    });
    // The run of 1000 generations spans the axis; the others end where their length stands.
    assert.ok(ends[0] > 400, `the run of 1000 generations ends at ${ends[0]} pixels`);
    [750, 500, 250].forEach((generations, k) => {
      const end = ends[k + 1];
      assert.ok(Math.abs(end - ends[0] * generations / 1000) <= 2,
        `run ${k + 2} of ${generations} generations ends at ${end} of ${ends[0]} pixels`);
    });
    await press(page, '#Execute');
    assert.equal(await page.$eval('#lab6', (label) => label.textContent), '500');
    assert.deepEqual(page.failures, []);
    await page.close();
  });

  test('Cancel keeps the runs finished by then, each whole', async () => {
    const page = await openPage(session, '?seed=7');
    await press(page, '#cmd0');
    await startSweep(page, { workers: 2, count: 10000 });
    await page.waitForFunction(() =>
      /^([3-9]|\d\d+) of 10000 runs done$/.test(document.getElementById('sweep-busy').textContent));
    await page.click('#sweep-cancel');
    await page.evaluate(() => window.cgene.page.sweep.finished);
    assert.deepEqual(await acknowledgeMessages(page), []);
    assert.equal(await page.$eval('#sweep-dialog', (dialog) => dialog.open), false);

    const table = await downloadCsv(page, work);
    const [header, ...rows] = table.toString().split('\r\n').filter((line) => line !== '');
    const runs = new Map();
    for (const row of rows) {
      const run = row.split(',')[1];
      runs.set(run, (runs.get(run) ?? 0) + 1);
    }
    assert.ok(runs.size >= 3 && runs.size < 10000, `${runs.size} runs kept`);
    // Each run kept has every point of its five curves of 51.
    for (const [run, points] of runs) assert.equal(points, 255, `run ${run}`);
    assert.match(header, /^figure,run,/);

    // Its picture records the runs finished: its replay makes those alone, to the same table.
    const dir = mkdtempSync(join(work, 'picture-'));
    await saveInto(page, dir);
    await page.click('#SavePicture');
    const picture = await savedFile(dir);
    const replay = spawnSync(batchPath, ['--replay', picture, '--csv', 'again.csv'],
      { cwd: dir, encoding: 'utf8' });
    assert.equal(replay.stderr,
      `cgene-batch: the sweep was cancelled after ${runs.size} of 10000 runs\n`);
    assert.ok(readFileSync(join(dir, 'again.csv')).equals(table), 'the replay\'s table');
    await page.close();
  });
});
