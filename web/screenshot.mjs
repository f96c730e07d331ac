// A picture of the page after "Fig. I 2-1", for docs/page.md.
//   node web/screenshot.mjs docs/page-fig-i-2-1.png
import { openBrowser, openPage, press } from './tests/browser.mjs';

const out = process.argv[2] ?? 'page-fig-i-2-1.png';
const session = await openBrowser();
try {
  const page = await openPage(session);
  await press(page, '#cmd0');
  const window = await page.$('#window');
  await window.screenshot({ path: out });
  console.log(`Saved ${out}`);
} finally {
  await session.close();
}
