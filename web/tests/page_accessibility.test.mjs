// The page by the book: axe-core finds no violation of WCAG 2.1 A and AA in each state a
// person meets, from the start to a message box; and a screen reader hears the names that the
// window gives its controls.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';

import { batchPath, runBatch } from './batch.mjs';
import { openBrowser, openPage, press, typeInBox } from './browser.mjs';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const wcag21 = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

// Every violation as one line: the rule, what it asks, and the elements that break it.
async function violations(page) {
  await page.addScriptTag({ path: axePath });
  const found = await page.evaluate(async (tags) => {
    const result = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return result.violations.map((v) =>
      `${v.id} (${v.help}): ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  }, wcag21);
  return found;
}

// Each state as the steps that lead to it from a fresh page.
const states = {
  'the start': async () => {},
  'after a figure': async (page) => press(page, '#cmd0'),
  'with the About panel open': async (page) => {
    await press(page, '#cmd15');
    await page.click('#AboutFigure');
  },
  'with the sweep dialog open': async (page) => {
    await press(page, '#cmd0');
    await page.click('#SweepRow');
  },
  'with the plot\'s menu open': async (page) => {
    await press(page, '#cmd0');
    await page.click('#PictBox', { button: 'right' });
  },
  'with a message open': async (page) => {
    await press(page, '#cmd7');
    await typeInBox(page, '#txt9', '0');
    await page.click('#Execute');
  },
};

describe('the page has no violation of WCAG 2.1 A and AA', () => {
  let session;
  before(async () => {
    session = await openBrowser();
  });
  after(async () => {
    await session.close();
  });

  for (const [state, reach] of Object.entries(states)) {
    test(state, async () => {
      const page = await openPage(session);
      await page.setViewport({ width: 1280, height: 800 });
      await reach(page);
      assert.deepEqual(await violations(page), []);
      assert.deepEqual(page.failures, []);
      await page.close();
    });
  }

  test('the boxes and figure buttons have the names the window gives them', async () => {
    const page = await openPage(session);
    const names = (selector) => page.$$eval(selector,
      (controls) => controls.map((control) => control.getAttribute('aria-label')));
    assert.deepEqual(await names('#txt12, #MinVal12, #MaxVal12'),
      ['Row 12', 'Minimum of Row 12', 'Maximum of Row 12']);
    const headings = spawnSync(batchPath, ['--list'], { encoding: 'utf8' }).stdout.trim()
      .split('\n').map((line) => line.split('\t')[2]);
    assert.deepEqual(await names('[id^="cmd"]'), headings);
    await press(page, '#cmd0');
    const { rows } = JSON.parse(runBatch({ figure: 0 }).state);
    assert.deepEqual(await names('[id^="txt"]'),
      rows.map((row) => row.name || `Row ${row.row}`));
    assert.deepEqual(await names('#MinVal4, #MaxVal4'), ['Minimum of Y(0)', 'Maximum of Y(0)']);
    assert.match(await page.$eval('#txt4', (box) => box.title), /From 0\.001 to 0\.999\.$/);
    await page.close();
  });
});
