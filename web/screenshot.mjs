// Pictures of the page for docs/page.md: after "Fig. I 2-1", or after its sweep of "S for
// curve 1" from 0.01 to 0.1 in ten runs.
//   node web/screenshot.mjs docs/page-fig-i-2-1.png
//   node web/screenshot.mjs docs/page-sweep-i-2-1.png sweep
import { openBrowser, openPage, press, sweepRow } from './tests/browser.mjs';

const out = process.argv[2] ?? 'page-fig-i-2-1.png';
const session = await openBrowser();
try {
  const page = await openPage(session);
  await press(page, '#cmd0');
  if (process.argv[3] === 'sweep') {
    await sweepRow(page, { row: 5, from: '0.01', to: '0.1', count: '10' });
  }
  const window = await page.$('#window');
  await window.screenshot({ path: out });
  console.log(`Saved ${out}`);
} finally {
  await session.close();
}
