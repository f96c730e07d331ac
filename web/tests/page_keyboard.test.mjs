// The page's keyboard is the window's: every case of the table that the window's test runs too,
// pressed as a person presses the keys.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { openBrowser, openPage, press, settled } from './browser.mjs';

const { cases } = JSON.parse(
  readFileSync(new URL('../../tests/keyboard_cases.json', import.meta.url), 'utf8'));

// One key of a case: "Tab", "Shift+Tab", "Enter", "PageDown", "PageUp", "Ctrl+Tab", or
// {type: text} typed key by key.
async function pressKey(page, key) {
  const withModifier = { 'Shift+Tab': 'Shift', 'Ctrl+Tab': 'Control' };
  if (typeof key === 'object') {
    await page.keyboard.type(key.type);
  } else if (key in withModifier) {
    await page.keyboard.down(withModifier[key]);
    await page.keyboard.press('Tab');
    await page.keyboard.up(withModifier[key]);
  } else if (['Tab', 'Enter', 'PageDown', 'PageUp'].includes(key)) {
    await page.keyboard.press(key);
  } else {
    throw new Error(`no such key in the table: ${key}`);
  }
}

describe('the page\'s keyboard is the window\'s', () => {
  let session;
  before(async () => {
    session = await openBrowser();
  });
  after(() => session.close());

  for (const keyboardCase of cases) {
    test(keyboardCase.name, async () => {
      const page = await openPage(session);
      for (const control of keyboardCase.clicks) await press(page, `#${control}`);
      // The focus put on the control with its text selected, as the window's test puts it.
      await page.$eval(`#${keyboardCase.from}`, (control) => {
        control.focus();
        if (control instanceof HTMLInputElement) control.select();
      });
      // Each key once the page has shown what the one before did, as a person sees it.
      for (const key of keyboardCase.keys) {
        await pressKey(page, key);
        await settled(page);
      }

      assert.equal(await page.evaluate(() => document.activeElement?.id ?? ''),
        keyboardCase.page_focus ?? keyboardCase.focus);
      for (const [box, text] of Object.entries(keyboardCase.boxes ?? {})) {
        assert.equal(await page.$eval(`#${box}`, (input) => input.value), text, box);
      }
      assert.deepEqual(page.failures, []);
      await page.close();
    });
  }
});
