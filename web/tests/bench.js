// SPDX-License-Identifier: MIT
// The browser build's figures, printed: the sizes of what a player fetches,
// the time from loading the page to "Touch to play" and from the touch to
// the splash's first frame, frames drawn per second (the display's rate is
// the most it can be) and the game's script time per drawn frame, over
// SECONDS of the splash and the menu in headless Chromium. The figures vary
// with the machine: nothing here passes or fails on them.
//   node bench.js SITE [SECONDS]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {serve, launch, close} = require('./browser.js');

async function main() {
    const site = path.resolve(process.argv[2] || '');
    const seconds = Number(process.argv[3] || 5);
    for (const file of ['cargotte.wasm', 'cargotte.js', 'cargotte.data', 'index.html']) {
        const size = fs.statSync(path.join(site, file)).size;
        console.log(`web: ${file.padEnd(14)} ${(size / 1024).toFixed(0).padStart(6)} KiB`);
    }
    const server = await serve(site);
    const browser = await launch();
    try {
        const page = await browser.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(String(e)));
        const started = Date.now();
        await page.goto(`http://127.0.0.1:${server.address().port}/`, {waitUntil: 'load'});
        await page.waitForFunction(() => window.Module && window.Module.cargotteReady, {timeout: 60000, polling: 5});
        const ready = Date.now() - started;
        const touched = await page.evaluate(() => performance.now());
        await page.touchscreen.tap(400, 300);
        await page.waitForFunction(() => Module.cargotteStats.frames > 0, {timeout: 60000, polling: 5});
        const first = await page.evaluate(() => Module.cargotteStats.firstFrameMs);
        console.log(`web: page load to "Touch to play" ${ready} ms, touch to the splash's first frame ${(first - touched).toFixed(0)} ms`);
        const measure = async (what) => {
            const before = await page.evaluate(() => ({...Module.cargotteStats, at: performance.now()}));
            await new Promise((r) => setTimeout(r, seconds * 1000));
            const after = await page.evaluate(() => ({...Module.cargotteStats, at: performance.now()}));
            const frames = after.frames - before.frames;
            const rate = frames / ((after.at - before.at) / 1000);
            const perFrame = (after.scriptMs - before.scriptMs) / frames;
            console.log(`web: ${what}: ${rate.toFixed(1)} frames per second, ${perFrame.toFixed(3)} ms of game script per frame`);
        };
        await measure('splash');
        await page.touchscreen.touchStart(400, 300);
        await new Promise((r) => setTimeout(r, 100));
        await page.touchscreen.touchEnd();
        await measure('menu');
        // Play: level 1, crates on the belts.
        const box = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width / 320]; });
        await page.touchscreen.touchStart(box[0] + 60 * box[2], box[1] + 97 * box[2]);
        await new Promise((r) => setTimeout(r, 100));
        await page.touchscreen.touchEnd();
        await new Promise((r) => setTimeout(r, 1000));
        await measure('level 1');
        if (errors.length) {
            console.log(`web: page errors: ${errors.join('; ')}`);
            process.exitCode = 1;
        }
    } finally {
        await close(browser);
        server.close();
    }
}

main().catch((e) => { console.error(e); process.exit(1); });
