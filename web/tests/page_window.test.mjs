// The page behaves as the window: controls at their twip places and in their colours, the
// start state and focus, leaving a box, the two pages, modal message boxes, the downloaded data
// file, any zoom, and "End". Its keyboard is tested from the window's table of cases
// (page_keyboard.test.mjs).
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { runBatch } from './batch.mjs';
import {
  acknowledgeMessages, coreState, openBrowser, openPage, press, savedFile, saveInto, settled,
  shownState, typeInBox, watchFailures,
} from './browser.mjs';

const projectIcon = new URL('../../packaging/cgene.svg', import.meta.url);

// Where a control stands within the window's client area, in CSS pixels.
function placeOf(page, id) {
  return page.evaluate((controlId) => {
    const client = document.getElementById('Form1').getBoundingClientRect();
    const r = document.getElementById(controlId).getBoundingClientRect();
    return [r.left - client.left, r.top - client.top, r.width, r.height];
  }, id);
}

const background = (page, id) =>
  page.$eval(`#${id}`, (element) => getComputedStyle(element).backgroundColor);
const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const value = (page, id) => page.$eval(`#${id}`, (box) => box.value);

// Dark pixels on the plot's canvas: what has been drawn.
const inkOnPlot = (page) => page.$eval('#PictBox canvas', (canvas) => {
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  let ink = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] < 100 && data[i + 1] < 100) ++ink;
  return ink;
});

describe('the page as the window', () => {
  let session;
  before(async () => {
    session = await openBrowser();
  });
  after(() => session.close());

  test('starts as the window starts', async () => {
    const page = await openPage(session);
    assert.equal(await page.title(), 'Diffusion of C gene simulation');
    assert.equal(await focused(page), 'EndProgram');
    const shown = await shownState(page);
    assert.equal(shown.title, '');
    assert.equal(shown.output_file, 'C:\\OutputFile.txt');
    for (const row of shown.rows) {
      assert.deepEqual([row.name, row.value, row.min, row.max, row.locked],
        ['', '', '', '', false], `row ${row.row}`);
    }
    for (const label of shown.labels) assert.deepEqual([label.text, label.visible], ['', true]);
    assert.equal(await page.$eval('#Frame1', (f) => f.classList.contains('hidden')), true);
    assert.equal(await page.$eval('#Download', (a) => a.classList.contains('hidden')), true);
    assert.equal(await inkOnPlot(page), 0);

    // "Repeat simulation" before any figure: row 1 is empty, so nothing happens.
    assert.deepEqual(await press(page, '#Execute'), []);
    assert.equal(await inkOnPlot(page), 0);
    assert.equal(await page.$eval('#Download', (a) => a.classList.contains('hidden')), true);
    await page.close();
  });

  test('loads with the project\'s icon, and nothing fails nor logs an error', async () => {
    // A browser of its own, whose fresh profile has no icon of the page yet: it asks for it
    // once the page has loaded.
    const fresh = await openBrowser();
    try {
      const page = await fresh.browser.newPage();
      const failures = watchFailures(page);
      const icon = page.waitForResponse((response) =>
        /\/(favicon\.ico|icon\.svg)$/.test(new URL(response.url()).pathname));
      await page.goto(fresh.url);
      await page.evaluate(() => window.cgene.ready);
      const answer = await icon;
      assert.equal(new URL(answer.url()).pathname, '/icon.svg');
      assert.equal(answer.status(), 200);
      assert.equal(answer.headers()['content-type'], 'image/svg+xml');
      assert.ok((await answer.buffer()).equals(readFileSync(projectIcon)), 'packaging/cgene.svg');
      assert.deepEqual(failures, []);
    } finally {
      await fresh.close();
    }
  });

  test('every control at its twip place, 15 twips to a pixel, in its colour', async () => {
    const page = await openPage(session);
    const places = [
      ['FigTitle', [120, 120, 5535, 495]], ['Label1_3', [4800, 800, 855, 255]],
      ['lb1', [120, 1200, 2655, 375]], ['txt15', [2880, 7920, 915, 375]],
      ['MaxVal15', [4800, 7920, 855, 375]], ['Back', [120, 8520, 615, 375]],
      ['Forward', [840, 8520, 615, 375]], ['Label2', [2040, 8520, 1455, 375]],
      ['OutputFileName', [3600, 8520, 2100, 375]], ['PictBox', [6480, 120, 7695, 5895]],
      ['lab2', [6240, 960, 135, 4455]], ['lab6', [13680, 6120, 495, 255]],
      ['lab8', [5760, 960, 135, 4455]], ['cmd0', [6480, 6600, 975, 375]],
      ['cmd22', [7635, 8040, 975, 375]], ['cmd30', [8720, 8520, 975, 375]],
      ['Execute', [9840, 8520, 2100, 375]], ['EndProgram', [12075, 8520, 2100, 375]],
      ['Form1', [0, 0, 14385, 9030]],
    ];
    for (const [id, twips] of places) {
      const expected = twips.map((t) => t / 15);
      if (id === 'Form1') expected[0] = expected[1] = 0;
      const actual = await placeOf(page, id);
      actual.forEach((pixels, i) =>
        assert.ok(Math.abs(pixels - expected[i]) < 0.05, `${id}: ${actual} against ${expected}`));
    }
    // Page 2 lies inside Frame1, which stands at (0, 960) within a border of 2 pixels.
    await press(page, '#Forward');
    const [left, top] = await placeOf(page, 'txt16');
    assert.ok(Math.abs(left - (2 + 2840 / 15)) < 0.05 && Math.abs(top - (2 + (960 + 240) / 15)) <
      0.05, `txt16 at ${left}, ${top}`);

    const colours = [
      ['FigTitle', 'rgb(192, 255, 255)'], ['lb1', 'rgb(255, 255, 192)'],
      ['txt1', 'rgb(0, 255, 255)'], ['txt16', 'rgb(128, 255, 255)'],
      ['MinVal1', 'rgb(224, 224, 224)'], ['lab1', 'rgb(192, 255, 255)'],
      ['OutputFileName', 'rgb(192, 255, 255)'], ['PictBox', 'rgb(224, 255, 224)'],
    ];
    for (const [id, colour] of colours) assert.equal(await background(page, id), colour, id);
    await page.close();
  });

  test('a box is left only when another control takes the focus', async () => {
    const page = await openPage(session);
    await press(page, '#cmd0');
    await typeInBox(page, '#txt4', '  0,5 ');
    // A click on the plot or on a label takes no focus: the box is not left yet.
    await page.click('#PictBox');
    await page.click('#lb4');
    assert.equal(await focused(page), 'txt4');
    assert.equal(await value(page, 'txt4'), '  0,5 ');
    // Tab moves on, the box is left and tidied.
    await page.keyboard.press('Tab');
    await settled(page);
    assert.equal(await value(page, 'txt4'), '0.5');
    assert.equal(await focused(page), 'txt5');

    // A value beyond the maximum, left by clicking "Repeat simulation": the run sees "5".
    await typeInBox(page, '#txt3', '7');
    assert.deepEqual(await press(page, '#Execute'), []);
    assert.equal(await value(page, 'txt3'), '5');
    const record = JSON.parse(await coreState(page));
    assert.equal(record.rows[2].value, '5');
    await page.close();
  });

  test('the two pages of the sheet; a figure button keeps the page shown', async () => {
    const page = await openPage(session);
    const pageTwoShown = () => page.$eval('#Frame1', (f) => !f.classList.contains('hidden'));
    await press(page, '#Forward');
    assert.equal(await pageTwoShown(), true);
    await press(page, '#cmd9');
    assert.equal(await pageTwoShown(), true);
    assert.equal(await value(page, 'txt22'), '0.01');
    // The limits of page 2 can be edited, and the next leaving of the box keeps to them.
    await typeInBox(page, '#MaxVal22', '0.005');
    await typeInBox(page, '#txt22', '0.5');
    await page.keyboard.press('Tab');
    await settled(page);
    assert.equal(await value(page, 'txt22'), '0.005');
    assert.equal(await page.$eval('#MinVal1', (box) => box.readOnly), true);
    await press(page, '#Back');
    assert.equal(await pageTwoShown(), false);
    await page.close();
  });

  test('"<" and ">" name their rows, ">" with how many of rows 16 to 30 the figure uses',
    async () => {
      const page = await openPage(session);
      const named = (id) => page.$eval(`#${id}`, (b) => [b.title, b.getAttribute('aria-label')]);
      assert.deepEqual(await named('Back'), ['Rows 1 to 15', 'Rows 1 to 15']);
      assert.deepEqual(await named('Forward'), ['Rows 16 to 30', 'Rows 16 to 30']);
      await press(page, '#cmd0');
      assert.deepEqual(await named('Forward'),
        ['Rows 16 to 30: no rows of this figure', 'Rows 16 to 30']);
      await press(page, '#cmd25');
      assert.equal((await named('Forward'))[0], 'Rows 16 to 30: 15 rows of this figure');
      await page.close();
    });

  test('a long value shows its first digits once its box is left', async () => {
    const page = await openPage(session);
    await press(page, '#cmd0');
    await typeInBox(page, '#txt4', '0.0123456789012345');
    assert.ok(await page.$eval('#txt4', (box) => box.scrollWidth > box.clientWidth),
      'the value is longer than its box');
    assert.ok(await page.$eval('#txt4', (box) => box.scrollLeft > 0), 'typing shows its end');
    await page.keyboard.press('Tab');
    await settled(page);
    assert.equal(await focused(page), 'txt5');
    assert.equal(await value(page, 'txt4'), '0.0123456789012345');
    assert.equal(await page.$eval('#txt4', (box) => box.scrollLeft), 0);
    await page.close();
  });

  test('a message box is modal until its "OK"', async () => {
    const page = await openPage(session);
    await press(page, '#cmd7');
    await typeInBox(page, '#txt9', '0');
    await page.click('#Execute');
    await settled(page);
    assert.equal(await page.$eval('#message-box', (d) => d.open && d.matches(':modal')), true);
    assert.equal(await page.$eval('#message-text', (t) => t.textContent),
      'ERROR: the sum of frequencies is <> 1!');
    assert.equal(await focused(page), 'message-ok');
    // The window takes no click meanwhile.
    await page.click('#cmd0', { offset: { x: 5, y: 5 } }).catch(() => {});
    assert.match((await shownState(page)).title, /^Fig\. II 2-2/);
    assert.deepEqual(await acknowledgeMessages(page), ['ERROR: the sum of frequencies is <> 1!']);
    assert.equal(await page.$eval('#message-box', (d) => d.open), false);
    await page.close();
  });

  test('"Download" saves the last run\'s data file under the box\'s last name', async () => {
    const page = await openPage(session);
    const dir = mkdtempSync(join(tmpdir(), 'cgene-download-'));
    try {
      await saveInto(page, dir);
      await press(page, '#cmd0');
      await page.click('#Download');
      const name = await savedFile(dir);
      assert.equal(name, 'OutputFile.txt');
      const file = join(dir, name);
      const expected = runBatch({ figure: 0 }).data;
      assert.ok(readFileSync(file).equals(expected), 'the bytes that cgene-batch writes');
      // An emptied box keeps no file, and nothing is offered.
      await typeInBox(page, '#OutputFileName', '');
      await press(page, '#Execute');
      assert.equal(await page.$eval('#Download', (a) => a.classList.contains('hidden')), true);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    await page.close();
  });

  test('at any zoom the layout keeps its places and the plot its drawing', async () => {
    const page = await openPage(session);
    await press(page, '#cmd0');
    const plain = await inkOnPlot(page);
    assert.ok(plain > 1000, `ink ${plain}`);
    // A browser zoom: the same screen pixels, more of them to a CSS pixel, a narrower page.
    for (const ratio of [2, 1.25]) {
      await page.setViewport({ width: Math.round(1000 / ratio), height: Math.round(660 / ratio),
        deviceScaleFactor: ratio });
      await page.waitForFunction((r) => document.querySelector('#PictBox canvas').width ===
        Math.round((7635 / 15) * r), {}, ratio);
      const [width, height] = await page.$eval('#PictBox canvas', (c) => [c.width, c.height]);
      assert.equal(width, Math.round((7635 / 15) * ratio));
      assert.equal(height, Math.round((5835 / 15) * ratio));
      assert.ok(await inkOnPlot(page) > plain * ratio * 0.8, `drawn at ${ratio}`);
      const [, , pictWidth] = await placeOf(page, 'PictBox');
      assert.ok(Math.abs(pictWidth - 7695 / 15) < 0.05);
    }
    await page.close();
  });

  test('the page after "Fig. I 2-1" shows the window', async () => {
    const page = await openPage(session);
    await press(page, '#cmd0');
    const shot = await page.screenshot({ type: 'png' });
    // A PNG of the viewport, with the five curves and their captions on the plot.
    assert.equal(shot.subarray(1, 4).toString(), 'PNG');
    assert.equal(await page.evaluate(async () => (await window.cgene.api.plotShapes()).length / 6),
      5 * 51 * 2 + 5);
    assert.ok(await inkOnPlot(page) > 1000);
    await page.close();
  });

  test('"About this figure" describes the figure chosen beside the window and follows it',
    async () => {
      const page = await openPage(session);
      const about = () => page.evaluate(() => ({
        open: document.getElementById('about-figure').open,
        caption: document.getElementById('about-caption').textContent,
        text: document.getElementById('about-text').innerText,
        superscripts: document.querySelectorAll('#about-text sup').length,
        rows: [...document.querySelectorAll('#about-text table tr td:nth-child(2)')]
          .map((cell) => cell.textContent),
      }));
      assert.equal(await page.$eval('#AboutFigure', (b) => b.disabled), true);
      await press(page, '#cmd15');
      // F1, as in the window; the box being edited keeps the focus and is not left.
      await typeInBox(page, '#txt5', ' 3');
      await page.keyboard.press('F1');
      assert.equal(await focused(page), 'txt5');
      assert.equal(await value(page, 'txt5'), ' 3');
      let shown = await about();
      assert.equal(shown.open, true);
      assert.equal(shown.caption, 'About Fig. II 5-2');
      assert.match(shown.text, /^Fig\. II 5-2 - Methuselah effect/);
      assert.match(shown.text, /Things to try/);
      assert.ok(shown.superscripts > 0, 'the formulas keep their superscripts');
      const named = (await shownState(page)).rows.filter((row) => row.name !== '')
        .map((row) => row.name);
      assert.deepEqual(shown.rows, named);
      // It follows the next figure button and closes with its "Close".
      await press(page, '#cmd0');
      shown = await about();
      assert.equal(shown.caption, 'About Fig. I 2-1');
      await page.click('#about-close');
      assert.equal((await about()).open, false);
      await page.click('#AboutFigure');
      assert.equal((await about()).open, true);

      // Each used row's name and value box tell its meaning and limits.
      const tip = (id) => page.$eval(`#${id}`, (element) => element.title);
      assert.match(await tip('lb4'), /^Y\(0\): the frequency of C[^]*\nFrom 0\.001 to 0\.999\.$/);
      assert.equal(await tip('txt4'), await tip('lb4'));
      assert.equal(await tip('lb12'), '');
      await page.close();
    });

  // A wide screen holds the description whole at the window's right; a laptop's 1280 x 800
  // only narrowed, and the description follows the viewport from one to the other. Either way
  // the page does not scroll sideways, its title is in view, and no figure's text is wider than
  // the description.
  test('"About this figure" fits the viewport beside the window', async () => {
    const page = await openPage(session);
    await page.setViewport({ width: 1700, height: 900 });
    await press(page, '#cmd0');
    await page.click('#AboutFigure');
    const fit = () => page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      const text = document.getElementById('about-text');
      return { window: box('window').toJSON(), about: box('about-figure').toJSON(),
        title: box('about-caption').toJSON(), pageWidth: document.documentElement.scrollWidth,
        textOverflow: text.scrollWidth - text.clientWidth };
    });
    for (const viewport of [{ width: 1700, height: 900, whole: true },
      { width: 1280, height: 800, whole: false }]) {
      await page.setViewport({ width: viewport.width, height: viewport.height });
      for (let code = 0; code < 31; ++code) {
        await press(page, `#cmd${code}`);
        const shown = await fit();
        const at = `figure ${code} at ${viewport.width} x ${viewport.height}`;
        assert.ok(shown.pageWidth <= viewport.width, `${at}: the page scrolls sideways`);
        assert.ok(shown.about.left >= shown.window.right, `${at}: the window is covered`);
        assert.ok(shown.about.right <= viewport.width && shown.about.bottom <= viewport.height,
          `${at}: ${JSON.stringify(shown.about)}`);
        assert.ok(shown.title.top >= 0 && shown.title.bottom <= viewport.height, at);
        assert.ok(shown.textOverflow <= 0, `${at}: the text is ${shown.textOverflow} px wider`);
        assert.equal(shown.about.width === 560, viewport.whole, at);
      }
    }
    await page.close();
  });

  test('"End" ends the workbench', async () => {
    const page = await openPage(session);
    await page.click('#EndProgram');
    assert.equal(await page.$eval('#window', (w) => w.hidden), true);
    assert.equal(await page.$eval('#ended', (p) => p.hidden), false);
    await page.close();
  });
});
