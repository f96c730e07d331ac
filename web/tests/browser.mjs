// Debian's chromium, headless, driven by puppeteer-core, on the page served from build-web.
import { readFileSync, readdirSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { startServer } from '../serve.mjs';

export const chromiumPath = process.env.CGENE_CHROMIUM ?? '/usr/bin/chromium';

// Why chromium did not start, in one line: its fatal message when it gave one (such as "No
// usable sandbox!"), else the first line it wrote, else the launcher's own first line.
export function launchFailure(error) {
  const lines = String(error?.message ?? error).split('\n').map((line) => line.trim());
  const said = lines.slice(lines.indexOf('stderr:') + 1)
    .filter((line) => line !== '' && !line.startsWith('TROUBLESHOOTING:'));
  const fatal = said.find((line) => /:FATAL:/.test(line));
  const reason = fatal?.replace(/^\[[^\]]*\]\s*/, '') ?? said[0] ?? lines[0];
  return `chromium (${chromiumPath}) did not start: ${reason}`;
}

// The processes that run with this profile, as /proc lists them.
function processesWith(profile) {
  const flag = `--user-data-dir=${profile}`;
  return readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name)).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').includes(flag);
    } catch {
      return false;  // it ended meanwhile
    }
  }).map(Number);
}

// Removes the profile of a chromium that did not start, once the processes it left (its zygote
// outlives it and makes the profile's folder anew) are ended.
async function removeProfileOfFailedStart(profile) {
  for (let left = processesWith(profile); left.length > 0; left = processesWith(profile)) {
    for (const pid of left) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // it ended meanwhile
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  await rm(profile, { recursive: true, force: true });
}

// A fresh profile each time, gone again when chromium does not start; no sandbox only where
// chromium refuses it, as root.
export async function openBrowser() {
  const profile = await mkdtemp(join(tmpdir(), 'cgene-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: chromiumPath, headless: true, args });
  } catch (error) {
    await removeProfileOfFailedStart(profile);
    throw new Error(launchFailure(error));
  }
  const { server, url } = await startServer();
  return {
    browser,
    url,
    async close() {
      await browser.close();
      server.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// What goes wrong in a tab from now on: a script's error, an error in the console, a request
// that fails or is answered with an error.
export function watchFailures(page) {
  const failures = [];
  page.on('pageerror', (error) => failures.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(`console: ${message.text()}`);
  });
  page.on('requestfailed', (request) => failures.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (!response.ok()) failures.push(`${response.status()}: ${response.url()}`);
  });
  return failures;
}

// A new tab on the page, ready once the core has loaded; query is added to the address.
export async function openPage(session, query = '') {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 1000, height: 660 });
  const failures = watchFailures(page);
  await page.goto(`${session.url}${query}`);
  await page.evaluate(() => window.cgene.ready);
  page.failures = failures;
  return page;
}

// Resolves once the page has shown the core's answer to every click and key so far: the core
// answers from its worker.
export const settled = (page) => page.evaluate(() => window.cgene.page.settled());

// Clicks a control as a person does, then acknowledges every message box it raised; resolves
// to their texts in order.
export async function press(page, selector) {
  await page.click(selector);
  await settled(page);
  return acknowledgeMessages(page);
}

export async function acknowledgeMessages(page) {
  const texts = [];
  while (await page.$eval('#message-box', (dialog) => dialog.open)) {
    texts.push(await page.$eval('#message-text', (text) => text.textContent));
    await page.click('#message-ok');
  }
  return texts;
}

// Replaces the text of a value box by typing, on the page of the sheet that holds the row;
// the box is left when the next control takes the focus.
export async function typeInBox(page, selector, text) {
  await page.click(selector);
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  if (text !== '') await page.keyboard.type(text);
}

// Types into a row's box (its value by default, or 'MinVal' or 'MaxVal'), on its page.
export async function editRow(page, row, text, box = 'txt') {
  const pageTwo = await page.$eval('#Frame1', (frame) => !frame.classList.contains('hidden'));
  if (pageTwo !== row > 15) await press(page, row > 15 ? '#Forward' : '#Back');
  await typeInBox(page, `#${box}${row}`, text);
}

// Fills in the sweep dialog as a person would and presses "Sweep"; resolves, once the sweep has
// ended, to the texts of the message boxes it raised.
export async function sweepRow(page, { row, from, to, count, logarithmic = false }) {
  await page.click('#SweepRow');
  await page.select('#sweep-row', String(row));
  await typeInBox(page, '#sweep-from', from);
  await typeInBox(page, '#sweep-to', to);
  await typeInBox(page, '#sweep-count', count);
  await page.click(logarithmic ? '#sweep-log' : '#sweep-linear');
  await page.click('#sweep-run');
  await page.evaluate(() => window.cgene.page.sweep.finished);
  return acknowledgeMessages(page);
}

// The browser saves what the page downloads into dir.
export async function saveInto(page, dir) {
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
}

// The name of the one file saved into dir, once the browser has finished it; the deadline only
// guards against a download that never comes, on however loaded a machine.
export async function savedFile(dir) {
  for (const deadline = Date.now() + 30000; Date.now() < deadline;) {
    const names = readdirSync(dir);
    if (names.length === 1 && !names[0].endsWith('.crdownload')) return names[0];
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  throw new Error(`no file saved in ${dir}: ${readdirSync(dir)}`);
}

// The run record as the core keeps it, in cgene-batch's words.
export const coreState = (page) => page.evaluate(() => window.cgene.api.stateJson());

// What the controls show, in the terms of the run record.
export function shownState(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const rows = [];
    for (let row = 1; row <= 30; ++row) {
      const box = (id) => document.getElementById(`${id}${row}`);
      rows.push({ row, name: text(`lb${row}`), value: box('txt').value, min: box('MinVal').value,
        max: box('MaxVal').value, locked: box('txt').readOnly });
    }
    const labels = [];
    for (let n = 1; n <= 12; ++n) {
      const label = document.getElementById(`lab${n}`);
      labels.push({ n, text: label.textContent.replaceAll('\n', '\r'),
        visible: !label.classList.contains('hidden') });
    }
    return { title: text('FigTitle'), output_file: document.getElementById('OutputFileName').value,
      rows, labels };
  });
}

// The file behind the "Download" link, and the name it saves under; null when it is hidden.
export function offeredDataFile(page) {
  return page.evaluate(async () => {
    const link = document.getElementById('Download');
    if (link.classList.contains('hidden')) return null;
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return { name: link.download, base64: btoa(binary) };
  });
}
