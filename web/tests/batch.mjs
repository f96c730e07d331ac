// cgene-batch, the native runner on the same core, as the reference for the page.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const batchPath = process.env.CGENE_BATCH ??
  resolve(fileURLToPath(new URL('../../build/cgene-batch', import.meta.url)));

// Runs a figure with edits ([row, text] pairs) and the output-file box set to dataPath (no
// file when it is empty), in a folder of its own: the state it prints and the data file's
// bytes (null when none was written).
export function runBatch({ figure, edits = [], dataPath = 'C:\\OutputFile.txt', seed = 7 }) {
  const dir = mkdtempSync(join(tmpdir(), 'cgene-batch-'));
  try {
    const args = ['--seed', String(seed), '--state'];
    if (dataPath !== '') args.push('--data', dataPath);
    args.push(String(figure), ...edits.map(([row, text]) => `${row}=${text}`));
    const run = spawnSync(batchPath, args, { cwd: dir, encoding: 'utf8' });
    if (run.status !== 0 && run.status !== 1) {
      throw new Error(`cgene-batch ${args.join(' ')} failed (${run.status}): ${run.stderr}`);
    }
    const file = join(dir, dataPath);
    const data = dataPath !== '' && existsSync(file) ? readFileSync(file) : null;
    return { state: run.stdout.replace(/\n$/, ''), data };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The tidy table that cgene-batch --csv writes for a figure with edits, or for a sweep of it
// (sweep: "ROW=FROM:TO:COUNT[:log]", with `replicates` from the seed), as bytes.
export function batchCsv({ figure, edits = [], sweep, seed = 7, replicates }) {
  const dir = mkdtempSync(join(tmpdir(), 'cgene-batch-'));
  try {
    const args = ['--seed', String(seed), '--csv', 'table.csv'];
    if (sweep !== undefined) args.push('--sweep', sweep);
    if (replicates !== undefined) args.push('--replicates', String(replicates));
    args.push(String(figure), ...edits.map(([row, text]) => `${row}=${text}`));
    const run = spawnSync(batchPath, args, { cwd: dir, encoding: 'utf8' });
    if (run.status !== 0 && run.status !== 1) {
      throw new Error(`cgene-batch ${args.join(' ')} failed (${run.status}): ${run.stderr}`);
    }
    return readFileSync(join(dir, 'table.csv'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
