// A release build as a player gets it: laid out from a filled-in deployment file (a release
// refuses the example's), served by web/serve.mjs with its security headers on every answer,
// with no test hook in the page, and Lighthouse's mobile scores: performance at least 0.9,
// accessibility, best practices and SEO 1.
//
// Installs nothing: tests/web/run_e2e.sh release provides Chromium, the npm packages and the
// module in build/web/web-module.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, mkdtempSync, readdirSync, rmSync, symlinkSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import lighthouse from 'lighthouse';
import {throttling} from 'lighthouse/core/config/constants.js';
import puppeteer from 'puppeteer-core';

import {serve} from '../../web/serve.mjs';

import {chromiumArgs, chromiumPath} from './driver.mjs';
import {closedPort} from './loopback_guard.mjs';

const ROOT = fileURLToPath(new URL('../..', import.meta.url));
const POLICY = 'default-src \'self\'; script-src \'self\' \'wasm-unsafe-eval\'; ' +
    'object-src \'none\'; base-uri \'none\'; frame-ancestors \'none\'';
// Lighthouse's timings are simulated from what it saw: a busy machine may need another go.
const PERFORMANCE_TRIES = 3;
// Lighthouse slows the page's CPU four times for its mobile run, which stands for a mid-range
// phone on a host as fast as it expects (a benchmark index of 1000 or more, by its own
// measure). A slower or busier host is slowed less, in proportion, so that it still stands for
// the same phone: the calibration Lighthouse's documentation on throttling advises.
const EXPECTED_BENCHMARK_INDEX = 1000;

function calibrated(benchmarkIndex) {
  const mobile = throttling.mobileSlow4G;
  const scale = Math.min(1, benchmarkIndex / EXPECTED_BENCHMARK_INDEX);
  return {...mobile, cpuSlowdownMultiplier: mobile.cpuSlowdownMultiplier * scale};
}


// The game's assets with a deployment file filled in (the tools' test checks it passes), laid
// out as a release.
function releaseBuild(top) {
  const assets = join(top, 'assets');
  const dist = join(top, 'web-dist');
  execFileSync('mkdir', [assets]);
  for (const name of readdirSync(join(ROOT, 'assets'))) {
    if (name !== 'deployment.ini') symlinkSync(join(ROOT, 'assets', name), join(assets, name));
  }
  copyFileSync(join(ROOT, 'tests/tools/filled_deployment.ini'), join(assets, 'deployment.ini'));
  execFileSync('/usr/bin/python3', [
    join(ROOT, 'tools/web_assets.py'), assets, join(ROOT, 'web'), join(ROOT, 'build/web/web-module'),
    dist
  ]);
  return dist;
}

test('a release build: its headers, no test hooks, and Lighthouse\'s scores', async (t) => {
  const top = mkdtempSync(join(tmpdir(), 'zintra-release-'));
  const dist = releaseBuild(top);
  const {server, address} = await serve(dist, 0);
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumArgs(`127.0.0.1:${await closedPort()}`),
  });
  t.after(async () => {
    await browser.close();
    server.close();
    rmSync(top, {recursive: true, force: true});
  });

  await t.test('every answer carries the security headers, the policy naming no board', async () => {
    const script = readdirSync(dist).find((name) => /^zintra\.[0-9a-f]{10}\.js$/.test(name));
    for (const [path, status] of [['', 200], [script, 200], ['no-such-file', 404]]) {
      const answer = await fetch(address + path);
      assert.equal(answer.status, status, path);
      assert.equal(answer.headers.get('content-security-policy'), POLICY, path);
      assert.equal(answer.headers.get('x-content-type-options'), 'nosniff', path);
      assert.equal(answer.headers.get('referrer-policy'), 'no-referrer', path);
    }
  });

  await t.test('the page has no test hooks; its recording is there', async () => {
    const page = await browser.newPage();
    const violations = [];
    page.on('console', (message) => {
      if (/Content.Security.Policy/i.test(message.text())) violations.push(message.text());
    });
    await page.goto(address);
    await page.waitForFunction(() => {
      const bytes = window.zintraRecording && window.zintraRecording();
      return bytes !== null && bytes.length > 0;
    }, {timeout: 20000});
    const hooks = await page.evaluate(
        () => ['zintraState', 'zintraFocus', 'zintraFrames'].filter((name) => name in window));
    assert.deepEqual(hooks, []);
    assert.deepEqual(violations, []);
    await page.close();
  });

  await t.test('Lighthouse, mobile: performance 0.9 or more, the other three 1', async () => {
    let scores = null;
    let cpu = throttling.mobileSlow4G;
    for (let tries = 1; tries <= PERFORMANCE_TRIES; ++tries) {
      const page = await browser.newPage();
      const {lhr} = await lighthouse(
          address, {
            output: 'json',
            logLevel: 'error',
            onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
            throttling: cpu,
          },
          undefined, page);
      await page.close();
      scores = Object.fromEntries(
          Object.entries(lhr.categories).map(([name, category]) => [name, category.score]));
      const failing = Object.values(lhr.audits)
                          .filter((a) => a.score !== null && a.score < 1 &&
                                      ['binary', 'numeric', 'metricSavings'].includes(a.scoreDisplayMode))
                          .map((a) => `${a.id} ${a.score} ${a.displayValue || ''}`);
      t.diagnostic(`try ${tries} (CPU ${cpu.cpuSlowdownMultiplier.toFixed(2)}x, host's ` +
                   `benchmark ${lhr.environment.benchmarkIndex}): ${JSON.stringify(scores)}; ` +
                   `below 1: ${failing.join('; ')}`);
      if (scores.performance >= 0.9) break;
      cpu = calibrated(lhr.environment.benchmarkIndex);
    }
    assert.ok(scores.performance >= 0.9, `performance ${scores.performance}`);
    assert.equal(scores.accessibility, 1);
    assert.equal(scores['best-practices'], 1);
    assert.equal(scores.seo, 1);
  });
});
