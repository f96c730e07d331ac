// The rules that the page shares with the window, case by case from the tables that the
// window's test and the core's run too (tests/*_cases.json).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { openBrowser, openPage, press } from './browser.mjs';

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
