// The page's size and speed in Debian's headless chromium, against cgene-batch:
//   - the bytes of the page's files;
//   - the time from the address to the window ready, and to the first plot drawn;
//   - a heavy run, figure II 2-1 with 99999 time units, step 2 and five curves, in the page
//     (the core's run in its worker, with its drawing and data file handed to the page, then
//     the plot drawn) and in cgene-batch (the whole process);
//   - how soon the page answers a figure button clicked during the heaviest run of figure
//     II 3-4: from the click's event to the next frame painted after its answer;
//   - a sweep of 1000 runs of figure I 2-1 on a pool of 1, 2 and 4 workers: its runs, from
//     the plan to the last run gathered, and the speed-up of each pool against one worker.
// Each time is the median of several tries.  Run with `npm run bench` after ./build.sh test.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { pageDir } from '../serve.mjs';
import { batchPath } from '../tests/batch.mjs';
import { openBrowser, openPage } from '../tests/browser.mjs';

const TRIES = 7;
const HEAVY = [[1, '99999'], [2, '2'], [3, '5']];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

function pageFiles() {
  let total = 0;
  let packed = 0;
  for (const name of readdirSync(pageDir).sort()) {
    const data = readFileSync(join(pageDir, name));
    const bytes = data.length;
    const gzipped = gzipSync(data).length;
    total += bytes;
    packed += gzipped;
    console.log(`  ${name.padEnd(16)} ${String(bytes).padStart(8)} bytes (${gzipped} gzipped)`);
  }
  console.log(`  ${'total'.padEnd(16)} ${String(total).padStart(8)} bytes (${packed} gzipped)`);
}

async function firstDrawing(session) {
  const ready = [];
  const plotted = [];
  for (let i = 0; i < TRIES; ++i) {
    const page = await openPage(session);
    ready.push(await page.evaluate(() => window.cgene.readyAt));
    plotted.push(await page.evaluate(async () => {
      document.getElementById('cmd0').click();
      await window.cgene.page.settled();
      return performance.now();
    }));
    await page.close();
  }
  console.log(`  window ready          ${ms(median(ready))} after the address`);
  console.log(`  "Fig. I 2-1" drawn     ${ms(median(plotted))} after the address`);
}

async function heavyRunInPage(session) {
  const page = await openPage(session);
  const runs = [];
  const draws = [];
  for (let i = 0; i < TRIES; ++i) {
    const [run, draw] = await page.evaluate(async (edits) => {
      const { api, page: shown } = window.cgene;
      const start = performance.now();
      api.selectFigure(6);
      for (const [row, text] of edits) {
        api.typeValue(row, text);
        api.leaveValueBox(row);
      }
      await api.repeatSimulation();
      const ran = performance.now();
      shown.offerDataFile();
      shown.refresh();
      return [ran - start, performance.now() - ran];
    }, HEAVY);
    runs.push(run);
    draws.push(draw);
  }
  const digest = await page.evaluate(async () => {
    const hash = await crypto.subtle.digest('SHA-256', window.cgene.api.dataFile());
    return [...new Uint8Array(hash)].map((b) => b.toString(16).padStart(2, '0')).join('');
  });
  await page.close();
  return { run: median(runs), draw: median(draws), digest };
}

// The heaviest run of figure II 3-4, started again for each try; a click on a figure button
// some way into it, as chromium's input brings it, answered by the run's progress with Cancel
// ready, then Cancel.
async function answerDuringRun(session) {
  const page = await openPage(session, '?seed=7');
  const latencies = [];
  for (let i = 0; i < TRIES; ++i) {
    await page.evaluate(async () => {
      const { api, page: shown } = window.cgene;
      await api.selectFigure(11);
      for (const [row, text] of [[1, '99999'], [2, '2'], [8, '50'], [9, '100']]) {
        api.typeValue(row, text);
        api.leaveValueBox(row);
      }
      await shown.settled();
      document.getElementById('Execute').click();
      // Some way into the run, once it has reported a few times.
      const bar = document.getElementById('run-progress-bar');
      while (bar.value < 20) await new Promise((resolve) => setTimeout(resolve, 20));
      // From the click's event to the frame painted after the answer.
      window.answered = new Promise((resolve) => {
        window.addEventListener('pointerdown', (event) => {
          requestAnimationFrame(() => resolve(performance.now() - event.timeStamp));
        }, { capture: true, once: true });
      });
    });
    await page.click('#cmd0');
    latencies.push(await page.evaluate(async () => {
      const latency = await window.answered;
      document.getElementById('run-progress-cancel').click();
      await window.cgene.page.settled();
      document.getElementById('message-ok').click();
      return latency;
    }));
  }
  await page.close();
  return median(latencies);
}

// The runs of a sweep of 1000 values of S for curve 1 of figure I 2-1 on `workers` workers,
// made and loaded before the timing starts.
async function sweepOnWorkers(session, workers) {
  const page = await openPage(session, '?seed=7');
  const times = [];
  for (let i = 0; i <= TRIES; ++i) {
    times.push(await page.evaluate(async (size) => {
      const { api, page: shown } = window.cgene;
      await api.selectFigure(0);
      shown.sweepPool.size = size;
      const planned = await api.sweepPlan(5, '0.001', '0.1', '1000', false);
      const start = performance.now();
      await shown.sweepPool.sweep(planned, () => {});
      return performance.now() - start;
    }, workers));
  }
  await page.close();
  return median(times.slice(1)); // the first try makes the workers
}

function heavyRunNative() {
  const dir = mkdtempSync(join(tmpdir(), 'cgene-bench-'));
  const times = [];
  try {
    for (let i = 0; i < TRIES; ++i) {
      const start = process.hrtime.bigint();
      const run = spawnSync(batchPath, ['--data', 'C:\\OutputFile.txt', '6',
        ...HEAVY.map(([row, text]) => `${row}=${text}`)], { cwd: dir });
      times.push(Number(process.hrtime.bigint() - start) / 1e6);
      if (run.status !== 0) throw new Error(`cgene-batch failed: ${run.stderr}`);
    }
    const data = readFileSync(join(dir, 'C:\\OutputFile.txt'));
    return { run: median(times), bytes: data.length,
      digest: createHash('sha256').update(data).digest('hex') };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

console.log('Page files (build-web/page):');
pageFiles();
const session = await openBrowser();
try {
  console.log(`Time to first drawing (median of ${TRIES}):`);
  await firstDrawing(session);
  console.log('Heavy run: figure II 2-1 pressed, then 99999 time units, step 2, five curves ' +
    'repeated, as cgene-batch does:');
  const inPage = await heavyRunInPage(session);
  const native = heavyRunNative();
  console.log(`  page, the run          ${ms(inPage.run)}`);
  console.log(`  page, the plot drawn   ${ms(inPage.draw)}`);
  console.log(`  cgene-batch, process   ${ms(native.run)} (data file ${native.bytes} bytes)`);
  console.log(`  page run / cgene-batch ${(inPage.run / native.run).toFixed(2)}`);
  console.log(`  data files ${inPage.digest === native.digest ? 'equal' : 'DIFFER'} (SHA-256)`);
  console.log('A figure button clicked during the heaviest run of figure II 3-4:');
  console.log(`  answered after         ${ms(await answerDuringRun(session))}`);
  console.log(`A sweep of 1000 runs of figure I 2-1 (${availableParallelism()} processors ` +
    'here):');
  const one = await sweepOnWorkers(session, 1);
  for (const workers of [1, 2, 4]) {
    const time = workers === 1 ? one : await sweepOnWorkers(session, workers);
    console.log(`  ${workers} worker${workers === 1 ? ' ' : 's'}              ${ms(time)}, ` +
      `${(one / time).toFixed(2)} times one worker's speed`);
  }
} finally {
  await session.close();
}
