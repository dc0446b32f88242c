// SPDX-License-Identifier: MIT
// The browser build's download figures, printed: each file's bytes as built
// and as a first visit moves them (the page fetches the gzip forms and
// inflates them itself; a plain static host compresses nothing), the bytes
// of a first visit through to the menu with the offline copy complete, and
// on an emulated slow phone network (1.6 Mbit/s down, 150 ms) the time to
// the first movement of the progress bar and to "Tap to play". The figures
// vary with the machine: nothing here passes or fails on them.
//   node bench-load.js SITE
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {serve, launch, close} = require('./browser.js');

const PHONE = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3};
const kib = (bytes) => `${(bytes / 1024).toFixed(0).padStart(6)} KiB`;

async function visit(browser, url, slow) {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    if (slow) {
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 150,
            downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
    }
    await page.evaluateOnNewDocument(() => {
        const look = () => {
            const bar = document.getElementById('bar');
            if (bar && parseFloat(bar.style.width) > 0 && !window.cargotteFirstProgress) {
                window.cargotteFirstProgress = performance.now();
            }
            if (!(window.Module && Module.cargotteReady)) {
                requestAnimationFrame(look);
            } else {
                window.cargotteReadyAt = performance.now();
            }
        };
        document.addEventListener('DOMContentLoaded', look);
    });
    await page.goto(url);
    await page.waitForFunction(() => window.cargotteReadyAt, {timeout: 180000, polling: 20});
    return page;
}

async function main() {
    const site = path.resolve(process.argv[2] || '');
    const files = fs.readdirSync(site).sort();
    for (const file of files.filter((name) => !name.endsWith('.gz'))) {
        const raw = fs.statSync(path.join(site, file)).size;
        const gz = files.includes(`${file}.gz`) ? fs.statSync(path.join(site, `${file}.gz`)).size : raw;
        console.log(`web: ${file.padEnd(24)} ${kib(raw)} built, ${kib(gz)} over the wire`);
    }
    const browser = await launch();
    try {
        // A first visit at full speed: through the splash to the menu, and
        // the service worker's copy complete.
        const server = await serve(site, {headers: {'Cache-Control': 'no-store'}});
        const url = `http://127.0.0.1:${server.address().port}/`;
        const page = await visit(browser, url, false);
        await page.touchscreen.tap(100, 100);
        await new Promise((r) => setTimeout(r, 1000));
        await page.touchscreen.tap(195, 422);
        await new Promise((r) => setTimeout(r, 1000));
        await page.evaluate(() => navigator.serviceWorker.ready);
        await new Promise((r) => setTimeout(r, 500));
        const sounds = await page.evaluate(() => Module.cargotteSoundMs);
        console.log(`web: a first visit to the menu moves ${(server.cargotteBytes / 1e6).toFixed(2)} MB ` +
                    `in ${server.cargotteSent.length} files; the sounds are made in ${sounds.toFixed(0)} ms`);
        await page.close();
        server.close();

        const slowServer = await serve(site);
        const context = await browser.createBrowserContext();
        const slow = await visit(context, `http://127.0.0.1:${slowServer.address().port}/`, true);
        const times = await slow.evaluate(() => ({progress: window.cargotteFirstProgress, ready: window.cargotteReadyAt}));
        console.log(`web: at 1.6 Mbit/s and 150 ms: progress after ${(times.progress / 1000).toFixed(2)} s, ` +
                    `"Tap to play" after ${(times.ready / 1000).toFixed(1)} s`);
        await context.close();
        slowServer.close();
    } finally {
        await close(browser);
    }
}

main().catch((e) => { console.error(e); process.exit(1); });
