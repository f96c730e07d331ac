// After one visit the page opens and runs with the network gone, from the files its service
// worker keeps; a new build's worker replaces them and drops the last build's cache; the page
// can be installed; and a browser without service workers runs it from the network as before.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync } from 'node:fs';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { pageDir, startServer } from '../serve.mjs';
import { batchCsv, runBatch } from './batch.mjs';
import {
  acknowledgeMessages, offeredDataFile, openBrowser, press, savedFile, saveInto, typeInBox,
  watchFailures,
} from './browser.mjs';

// What the built service worker says it keeps, and under which cache name.
function builtWorker(dir = pageDir) {
  const text = readFileSync(join(dir, 'service_worker.js'), 'utf8');
  return {
    text,
    cacheName: text.match(/const cacheName = '([^']+)';/)[1],
    keptFiles: [...text.match(/const keptFiles = \[([^\]]*)\];/)[1].matchAll(/'([^']+)'/g)]
      .map((match) => match[1]),
  };
}

// A copy of the built page in a folder of its own, served on a port (an origin) of its own, so
// that a test may stop its server or build it anew under the browser.
async function servedCopy() {
  const dir = await mkdtemp(join(tmpdir(), 'cgene-offline-'));
  await cp(pageDir, dir, { recursive: true });
  const { server, url } = await startServer(0, dir);
  return {
    dir,
    url,
    stop() {
      server.closeAllConnections();
      server.close();
    },
    async remove() {
      this.stop();
      await rm(dir, { recursive: true, force: true });
    },
  };
}

// A tab on the page at url once the core has loaded; with `kept`, also once its service worker
// keeps the page's files.
async function visit(browser, url, { kept = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 660 });
  page.failures = watchFailures(page);
  await page.goto(url);
  await page.evaluate(() => window.cgene.ready);
  if (kept) await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  return page;
}

const keptCaches = (page) => page.evaluate(() => caches.keys());

// Resolves once the service worker of scriptURL is the registration's active one; watched from
// a tab of no origin, which no service worker serves.
async function watchActivation(browser) {
  const watcher = await browser.newPage();
  const cdp = await watcher.createCDPSession();
  const active = new Set();
  const waiting = [];
  cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const { scriptURL, status } of versions) if (status === 'activated') active.add(scriptURL);
    for (const wait of waiting.filter(({ script }) => active.has(script))) wait.resolve();
  });
  await cdp.send('ServiceWorker.enable');
  return {
    activated: (script) => (active.has(script) ? Promise.resolve()
      : new Promise((resolve) => { waiting.push({ script, resolve }); })),
    close: () => watcher.close(),
  };
}

async function downloadCsv(page, dir) {
  await saveInto(page, dir);
  await page.click('#DownloadCsv');
  return readFile(join(dir, await savedFile(dir)));
}

describe('the page offline after one visit', () => {
  let session;
  before(async () => {
    session = await openBrowser();
  });
  after(async () => {
    await session.close();
  });
  test('opens, runs a figure and sweeps with its server gone and the network off', async () => {
    const copy = await servedCopy();
    const downloads = await mkdtemp(join(tmpdir(), 'cgene-offline-csv-'));
    try {
      const page = await visit(session.browser, `${copy.url}?seed=7`);
      copy.stop();
      await page.setOfflineMode(true);
      await page.reload();
      await page.evaluate(() => window.cgene.ready);
      assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null),
        'the kept files answer the page');

      assert.deepEqual(await press(page, '#cmd11'), []);
      const offered = await offeredDataFile(page);
      const expected = runBatch({ figure: 11, seed: 7 }).data;
      assert.ok(Buffer.from(offered.base64, 'base64').equals(expected), 'the data file');

      // A sweep's workers are started afresh, from the kept files too.
      await press(page, '#cmd0');
      await page.evaluate(() => { window.cgene.page.sweepPool.size = 2; });
      await page.click('#SweepRow');
      await page.select('#sweep-row', '5');
      await typeInBox(page, '#sweep-from', '0.01');
      await typeInBox(page, '#sweep-to', '0.1');
      await typeInBox(page, '#sweep-count', '4');
      await page.click('#sweep-run');
      await page.evaluate(() => window.cgene.page.sweep.finished);
      assert.deepEqual(await acknowledgeMessages(page), []);
      const table = await downloadCsv(page, downloads);
      assert.ok(table.equals(batchCsv({ figure: 0, sweep: '5=0.01:0.1:4', seed: 7 })), 'the table');
      assert.deepEqual(page.failures, []);
      await page.close();
    } finally {
      await copy.remove();
      await rm(downloads, { recursive: true, force: true });
    }
  });
});
