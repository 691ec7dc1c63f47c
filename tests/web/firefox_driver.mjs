// Drives Debian's Firefox ESR over WebDriver BiDi (puppeteer-core), headless, for the browser
// test in more than one engine. Every request beyond 127.0.0.1 goes to the guard's port.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

import {closedPort} from './loopback_guard.mjs';

const FIREFOX = '/usr/bin/firefox-esr';

// On top of puppeteer's own test profile: everything Firefox would fetch by itself is off, and
// whatever is left goes to the guard instead of the network.
function preferences(guard, closed) {
  return {
    // Remote settings (blocklists, search and security data) would be fetched at once and
    // again; with the variable set in openFirefox the server can be moved to a closed port.
    'services.settings.server': `http://127.0.0.1:${closed}/v1`,
    'network.proxy.type': 1,
    'network.proxy.http': guard.host,
    'network.proxy.http_port': guard.port,
    'network.proxy.ssl': guard.host,
    'network.proxy.ssl_port': guard.port,
    'network.proxy.socks': guard.host,
    'network.proxy.socks_port': guard.port,
    'network.proxy.socks_remote_dns': true,
    'network.proxy.allow_hijacking_localhost': false,
    'network.proxy.no_proxies_on': '127.0.0.1',
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'network.predictor.enabled': false,
    'network.trr.mode': 5,
    'toolkit.telemetry.enabled': false,
    'toolkit.telemetry.unified': false,
    'toolkit.telemetry.archive.enabled': false,
    'toolkit.telemetry.server': '',
    'datareporting.usage.uploadEnabled': false,
    'app.update.enabled': false,
    'app.update.auto': false,
    'app.shield.optoutstudies.enabled': false,
    'app.normandy.enabled': false,
    'browser.discovery.enabled': false,
    'browser.ping-centre.telemetry': false,
    'browser.newtabpage.activity-stream.feeds.telemetry': false,
    'browser.newtabpage.activity-stream.telemetry': false,
    'browser.region.update.enabled': false,
    'browser.region.network.url': '',
    'browser.search.geoSpecificDefaults': false,
    'browser.safebrowsing.provider.google4.updateURL': '',
    'browser.safebrowsing.provider.mozilla.updateURL': '',
    'extensions.systemAddon.update.enabled': false,
    'extensions.blocklist.enabled': false,
    'media.gmp-gmpopenh264.enabled': false,
    'security.OCSP.enabled': 0,
    'security.remote_settings.crlite_filters.enabled': false,
    'services.sync.enabled': false,
    'identity.fxaccounts.enabled': false,
  };
}

export function firefoxVersion() {
  return execFileSync(FIREFOX, ['--version'], {encoding: 'utf8'}).trim();
}

// A page as the test's Game helper drives it.
function pageOf(page) {
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitForTimeout: (ms) => new Promise((done) => setTimeout(done, ms)),
    touchscreen: page.touchscreen,
    goto: (address) => page.goto(address),
    reload: () => page.reload(),
    // Runs in every document before its own scripts.
    beforeScripts: (fn) => page.evaluateOnNewDocument(fn),
    // The driver itself, for what the shape above leaves out (keys, the accessibility tree).
    raw: page,
  };
}

// Headless Firefox on a fresh profile; errors holds every console error and uncaught
// exception of the page.
export async function openFirefox({guard, viewport}) {
  const profile = mkdtempSync(join(tmpdir(), 'zintra-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: preferences(guard, await closedPort()),
    env: {...process.env, MOZ_REMOTE_SETTINGS_DEVTOOLS: '1'},
    defaultViewport: null,
  });
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error.message || error)));
  const close = async () => {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  };
  return {page: pageOf(page), errors, version: await browser.version(), close};
}
