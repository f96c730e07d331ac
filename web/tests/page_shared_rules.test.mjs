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
