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

// A tab on the page at url once the core has loaded and its service worker keeps its files.
async function visit(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 660 });
  page.failures = watchFailures(page);
  await page.goto(url);
  await page.evaluate(() => window.cgene.ready);
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  return page;
}

const keptCaches = (page) => page.evaluate(() => caches.keys());

// Watches, from a tab of no origin (which no service worker serves), the versions of the service
// worker at url: replaced() resolves once one has made way for another, now the active one.
async function watchWorker(browser, url) {
  const watcher = await browser.newPage();
  const cdp = await watcher.createCDPSession();
  const statuses = new Map();
  let changed = () => {};
  cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const { versionId, scriptURL, status } of versions) {
      if (scriptURL === url) statuses.set(versionId, status);
    }
    changed();
  });
  await cdp.send('ServiceWorker.enable');
  const isReplaced = () => [...statuses.values()].includes('redundant') &&
    [...statuses.values()].includes('activated');
  return {
    replaced: () => new Promise((resolve) => {
      changed = () => { if (isReplaced()) resolve(); };
      changed();
    }),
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

  test('a new build replaces the kept files and drops the last build\'s cache', async () => {
    const copy = await servedCopy();
    const watcher = await watchWorker(session.browser, `${copy.url}service_worker.js`);
    try {
      const first = await visit(session.browser, copy.url);
      const { cacheName } = builtWorker(copy.dir);
      assert.deepEqual(await keptCaches(first), [cacheName]);

      // The next build: another title, and so another cache name.
      const index = join(copy.dir, 'index.html');
      const title = '<title>Diffusion of C gene simulation</title>';
      const rebuilt = '<title>Diffusion of C gene simulation, rebuilt</title>';
      await writeFile(index, (await readFile(index, 'utf8')).replace(title, rebuilt));
      const newName = `${cacheName}-rebuilt`;
      const worker = join(copy.dir, 'service_worker.js');
      await writeFile(worker, builtWorker(copy.dir).text.replace(cacheName, newName));

      // It is fetched and kept while the old build's tab runs on, and takes over once it closes.
      const waiting = await first.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const next = registration.installing ?? registration.waiting;
        while (next.state === 'installing') {
          await new Promise((changed) => next.addEventListener('statechange', changed, { once: true }));
        }
        return next.state;
      });
      assert.equal(waiting, 'installed', 'the new build waits');
      assert.deepEqual((await keptCaches(first)).sort(), [cacheName, newName].sort());
      assert.equal(await first.title(), 'Diffusion of C gene simulation');
      await first.close();
      await watcher.replaced();

      const second = await visit(session.browser, copy.url);
      assert.deepEqual(await keptCaches(second), [newName]);
      assert.equal(await second.title(), 'Diffusion of C gene simulation, rebuilt');
      assert.deepEqual(second.failures, []);
      await second.close();
    } finally {
      await watcher.close();
      await copy.remove();
    }
  });

  test('can be installed: its manifest names it, with its icon and colours', async () => {
    const copy = await servedCopy();
    try {
      const page = await visit(session.browser, copy.url);
      const cdp = await page.createCDPSession();
      const { errors, data } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.equal(manifest.name, await page.title());
      assert.equal(manifest.theme_color, await page.$eval('meta[name="theme-color"]',
        (meta) => meta.content));
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      assert.deepEqual(page.failures, []);
      await page.close();
    } finally {
      await copy.remove();
    }
  });

  test('runs from the network where the browser has no service workers', async () => {
    const copy = await servedCopy();
    try {
      const page = await session.browser.newPage();
      await page.evaluateOnNewDocument(() => { delete Navigator.prototype.serviceWorker; });
      page.failures = watchFailures(page);
      await page.goto(copy.url);
      await page.evaluate(() => window.cgene.ready);
      assert.deepEqual(await press(page, '#cmd0'), []);
      const offered = await offeredDataFile(page);
      assert.ok(Buffer.from(offered.base64, 'base64').equals(runBatch({ figure: 0 }).data));
      assert.deepEqual(await keptCaches(page), []);
      assert.deepEqual(page.failures, []);
      await page.close();
    } finally {
      await copy.remove();
    }
  });
});

describe('the kept files of the built page', () => {
  const { cacheName, keptFiles } = builtWorker();

  test('are every file the page is made of', () => {
    const files = readdirSync(pageDir).filter((name) => name !== 'service_worker.js');
    assert.deepEqual([...keptFiles].sort(), files.sort());
  });

  // A build whose files differ in a byte has another cache, and so replaces the kept files.
  test('name their cache after the project\'s version and their content', () => {
    const cmake = readFileSync(new URL('../../CMakeLists.txt', import.meta.url), 'utf8');
    const version = cmake.match(/project\(cgene VERSION ([0-9.]+)/)[1];
    const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
    const listed = keptFiles.map((file) => `${file} ${sha256(readFileSync(join(pageDir, file)))}\n`);
    assert.equal(cacheName, `cgene-page-${version}-${sha256(listed.join('')).slice(0, 16)}`);
  });
});
