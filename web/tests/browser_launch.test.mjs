// A chromium that does not start: the tests learn why in one line, and no profile stays behind.
// The browser is a stand-in that says what Debian's chromium says and ends, leaving a process
// with its profile behind, as chromium's zygote does, which makes the profile's folder anew.
import assert from 'node:assert/strict';
import {
  chmodSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';

const work = mkdtempSync(join(tmpdir(), 'cgene-launch-'));
const fakeChromium = join(work, 'chromium');
// Where the profiles go: a folder of this test's own, away from other tests' profiles.
const profiles = join(work, 'profiles');
mkdirSync(profiles);
process.env.CGENE_CHROMIUM = fakeChromium;
process.env.TMPDIR = profiles;
const { openBrowser } = await import('./browser.mjs');
const profileUsed = join(work, 'profile used');

// The stand-in: it names its profile, leaves a process that makes the profile anew and stays,
// says its lines and fails.
function writeStandIn(said) {
  const lines = said.map((line) => `echo '${line}' >&2`).join('\n');
  writeFileSync(fakeChromium, `#!/bin/sh
for argument; do
  case $argument in --user-data-dir=*) flag=$argument; profile=\${argument#*=} ;; esac
done
echo "$profile" > '${profileUsed}'
sh -c 'sleep 0.2; mkdir -p "$0"; sleep 60' "$profile" "$flag" &
${lines}
exit 1
`);
  chmodSync(fakeChromium, 0o755);
}

// Whether a process still runs with the flag of that profile.
function runsWith(profile) {
  const flag = `--user-data-dir=${profile}`;
  return readdirSync('/proc').some((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').includes(flag);
    } catch {
      return false;
    }
  });
}

const cases = [
  {
    name: 'its fatal message, without the line\'s prefix',
    said: [
      '[4242:4266:0104/202833.217880:ERROR:dbus/bus.cc:405] Failed to connect to the bus',
      '[4242:4242:0104/202833.223676:FATAL:zygote_host_impl_linux.cc(128)] No usable sandbox! '
        + 'If you are running on Ubuntu, install the chromium-sandbox package.',
    ],
    reason: 'No usable sandbox! If you are running on Ubuntu, install the chromium-sandbox package.',
  },
  {
    name: 'else the first line it wrote',
    said: ['error while loading shared libraries: libnss3.so', 'a second line'],
    reason: 'error while loading shared libraries: libnss3.so',
  },
];

describe('a chromium that does not start', () => {
  after(() => rmSync(work, { recursive: true, force: true }));

  for (const { name, said, reason } of cases) {
    test(`is named with ${name}, and leaves no profile`, async () => {
      writeStandIn(said);
      await assert.rejects(openBrowser(), {
        message: `chromium (${fakeChromium}) did not start: ${reason}`,
      });
      const profile = readFileSync(profileUsed, 'utf8').trim();
      assert.ok(profile.startsWith(profiles), profile);
      assert.ok(!runsWith(profile), 'a process of the stand-in still runs');
      assert.deepEqual(readdirSync(profiles), []);
    });
  }
});
