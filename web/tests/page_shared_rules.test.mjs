// The rules that the page shares with the window, case by case from the tables that the
// window's test and the core's run too (tests/*_cases.json).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { editRow, openBrowser, openPage, press } from './browser.mjs';

const table = (name) =>
  JSON.parse(readFileSync(new URL(`../../tests/${name}`, import.meta.url), 'utf8'));

describe('the page follows the rules it shares with the window', () => {
  let session;
  let page;
  before(async () => {
    session = await openBrowser();
    page = await openPage(session);
  });
  after(async () => {
    assert.deepEqual(page.failures, []);
    await session.close();
  });

  for (const c of table('control_texts_cases.json').cases) {
    test(`${c.id} shows the texts of the table`, async () => {
      const [caption, name] = await page.$eval(`#${c.id}`,
        (control) => [control.textContent, control.getAttribute('aria-label') ??
          control.textContent]);
      assert.equal(caption, c.caption);
      if (c.name !== undefined) assert.equal(name, c.name);
    });
  }

  const sweepDialog = table('sweep_dialog_cases.json');
  for (const c of sweepDialog.cases) {
    test(`the sweep dialog proposes and says what the table says: ${c.name}`, async () => {
      const fresh = await openPage(session);
      for (const control of c.clicks) await press(fresh, `#${control}`);
      for (const edit of c.edits) await editRow(fresh, ...edit);
      await fresh.click('#SweepRow');
      const shown = await fresh.evaluate((name) => {
        const row = document.getElementById('sweep-row');
        row.value = [...row.options].find((option) => option.text === name)?.value;
        row.dispatchEvent(new Event('change'));
        const value = (id) => document.getElementById(id).value;
        const checked = document.querySelector('#sweep-dialog input[type="radio"]:checked');
        const words = {};
        for (const element of document.querySelectorAll('#sweep-dialog [data-text]')) {
          words[element.dataset.text] = element.textContent;
        }
        return { title: document.getElementById('sweep-caption').textContent,
          row: row.selectedOptions[0]?.text, from: value('sweep-from'), to: value('sweep-to'),
          count: value('sweep-count'), spacing: checked.parentElement.textContent.trim(), words };
      }, c.row);
      const { name, clicks, edits, ...proposed } = c;
      assert.deepEqual(shown, { ...proposed, words: sweepDialog.texts });
      await fresh.click('#sweep-cancel');
      assert.deepEqual(fresh.failures, []);
      await fresh.close();
    });
  }

  for (const c of table('focus_chain_cases.json').cases) {
    test(`Tab visits the chain: ${c.name}`, async () => {
      const fresh = await openPage(session);
      for (const control of c.clicks) await press(fresh, `#${control}`);
      const focused = () => fresh.evaluate(() => document.activeElement?.id ?? '');
      await fresh.$eval('#EndProgram', (end) => end.focus());
      // Round from "End" back to it, as far as twice the window's controls at most.
      const visited = ['EndProgram'];
      for (let i = 0; i < 300; ++i) {
        await fresh.keyboard.press('Tab');
        const id = await focused();
        if (id === 'EndProgram') break;
        visited.push(id);
      }
      assert.deepEqual(visited, [...c.tab, ...c.page_own]);
      // The browser's own Tab, from outside the controls, stops at those of the chain alone.
      const tabbable = await fresh.$$eval('#Form1 input, #Form1 button, #Form1 a[href]',
        (controls) => controls.filter((control) => control.tabIndex >= 0 && !control.disabled)
          .map((control) => control.id));
      assert.deepEqual(tabbable.sort(),
        [...c.tab, ...c.page_own.filter((id) => id === 'Download')].sort());
      for (const id of c.click) {
        await fresh.click(`#${id}`);
        assert.equal(await focused(), id);
        await fresh.keyboard.press('Tab');
        assert.equal(await focused(), 'EndProgram', `Tab from ${id}`);
      }
      assert.deepEqual(fresh.failures, []);
      await fresh.close();
    });
  }

  for (const c of table('picture_layout_cases.json').cases) {
    test(`the picture is laid out as the table says: ${c.name}`, async () => {
      const fresh = await openPage(session);
      for (const control of c.clicks) await press(fresh, `#${control}`);
      // The title and the plot area as they stand in the picture, in CSS pixels: what is not
      // the ground above the gap beneath the title, and what is not beneath it.
      const laid = await fresh.evaluate((scale) => {
        const canvas = window.cgene.page.plotPicture();
        const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        const ground = (x, y) => {
          const at = (y * canvas.width + x) * 4;
          return data[at] === data[0] && data[at + 1] === data[1] && data[at + 2] === data[2];
        };
        const bounds = (from, to) => {
          let [left, top, right, bottom] = [Infinity, Infinity, -1, -1];
          for (let y = from; y < to; ++y) {
            for (let x = 0; x < canvas.width; ++x) {
              if (ground(x, y)) continue;
              left = Math.min(left, x);
              top = Math.min(top, y);
              right = Math.max(right, x);
              bottom = Math.max(bottom, y);
            }
          }
          return [left / scale, top / scale, (right + 1 - left) / scale,
            (bottom + 1 - top) / scale];
        };
        const allGround = (y) => bounds(y, y + 1)[2] < 0;
        let gap = 0;
        while (gap < canvas.height && !allGround(gap)) ++gap;
        return { size: [canvas.width / scale, canvas.height / scale], title: bounds(0, gap),
          plot: bounds(gap, canvas.height) };
      }, 4);
      assert.deepEqual(laid, { size: c.size, title: c.title, plot: c.plot });
      assert.deepEqual(fresh.failures, []);
      await fresh.close();
    });
  }

  for (const c of table('shape_pixels_cases.json').cases) {
    test(`shapes fall on the pixels of the table: ${c.name}`, async () => {
      // The shapes snapped by the core, as the page snaps its plot, painted by the page on white.
      const found = await page.evaluate((shapes) => {
        const kinds = { line: 0, circle: 1 };
        const twips = new Float32Array(shapes.length * 6);
        shapes.forEach(([kind, x1, y1, x2, y2 = 0], i) => {
          twips.set([kinds[kind], x1, y1, x2, y2, 0], i * 6);
        });
        const pixels = window.cgene.api.shapePixels(twips);
        const snapped = [];
        for (let i = 0; i < pixels.length; i += 6) {
          snapped.push(Array.from(pixels.subarray(i + 1, i + (pixels[i] === kinds.line ? 5 : 3))));
        }
        const ink = {};
        for (const ratio of [1, 2, 4]) {
          const canvas = new OffscreenCanvas(120 * ratio, 60 * ratio);
          const context = canvas.getContext('2d');
          context.fillStyle = '#fff';
          context.fillRect(0, 0, canvas.width, canvas.height);
          window.cgene.page.plot.paintShapes(context, ratio, pixels);
          const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
          const bounds = [Infinity, Infinity, -1, -1];
          for (let y = 0; y < canvas.height; ++y) {
            for (let x = 0; x < canvas.width; ++x) {
              const at = (y * canvas.width + x) * 4;
              if (data[at] === 255 && data[at + 1] === 255 && data[at + 2] === 255) continue;
              bounds.splice(0, 4, Math.min(bounds[0], x), Math.min(bounds[1], y),
                Math.max(bounds[2], x), Math.max(bounds[3], y));
            }
          }
          ink[ratio] = bounds;
        }
        return { snapped, ink };
      }, c.shapes);
      assert.deepEqual(found.snapped, c.pixels);
      for (const ratio of ['1', '2', '4']) {
        const [left, top, right, bottom] = found.ink[ratio];
        if (c.ink) assert.deepEqual(found.ink[ratio], c.ink[ratio], `ink at ratio ${ratio}`);
        if (c.centre) {
          assert.deepEqual([(left + right + 1) / 2, (top + bottom + 1) / 2], c.centre[ratio],
            `centre at ratio ${ratio}`);
        }
      }
    });
  }

  const split = table('page_split_cases.json');
  for (const c of split.cases) {
    test(`row ${c.row} stands on page ${c.page}`, async () => {
      for (const shown of [2, 1]) {
        await press(page, shown === 2 ? '#Forward' : '#Back');
        // What stands under the middle of the box: the box while its page is shown, else the
        // page that covers it or the window's face.
        const onTop = await page.$eval(`#txt${c.row}`, (box) => {
          const r = box.getBoundingClientRect();
          return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === box;
        });
        assert.equal(onTop, c.page === shown, `with page ${shown} shown`);
      }
      for (const limit of ['MinVal', 'MaxVal']) {
        assert.equal(await page.$eval(`#${limit}${c.row}`, (box) => box.readOnly),
          !c.limits_editable, limit);
      }
    });
  }
});
