// SPDX-License-Identifier: MIT
// The browser build's figures, printed: the sizes of what a player fetches,
// the time from loading the page to "Tap to play" and from the touch to
// the splash's first frame, frames drawn per second (at most the display's
// rate and 60) and the game's script time per drawn frame, over SECONDS of
// the splash, the menu and levels 1 and 10, these at the machine's speed
// and with the CPU throttled 6 times (as a slow phone), beside the native
// draw pass of the same run (DRAW_PASS_US, from cargotte-bench) when given.
// The figures vary with the machine: nothing here passes or fails on them.
//   node bench.js SITE [SECONDS [DRAW_PASS_US]]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {serve, launch, close} = require('./browser.js');

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
    const site = path.resolve(process.argv[2] || '');
    const seconds = Number(process.argv[3] || 5);
    const drawPassMs = Number(process.argv[4] || 0) / 1000;
    for (const file of ['cargotte.wasm', 'cargotte.js', 'cargotte.data', 'index.html']) {
        const size = fs.statSync(path.join(site, file)).size;
        console.log(`web: ${file.padEnd(14)} ${(size / 1024).toFixed(0).padStart(6)} KiB`);
    }
    const server = await serve(site);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    const errors = [];
    try {
        // The page up to "Tap to play", with LEVEL's board as level 1's.
        const open = async (level) => {
            const page = await browser.newPage();
            page.on('pageerror', (e) => errors.push(String(e)));
            const started = Date.now();
            await page.goto(url, {waitUntil: 'load'});
            await page.waitForFunction(() => window.Module && window.Module.cargotteReady, {timeout: 60000, polling: 5});
            const ready = Date.now() - started;
            if (level !== 1) {
                await page.evaluate((file) => {
                    Module.FS.writeFile('/game/levels/1.lvl', Module.FS.readFile(file));
                }, `/game/levels/${level}.lvl`);
            }
            return {page, ready};
        };
        const measure = async (page, what) => {
            const before = await page.evaluate(() => ({...Module.cargotteStats, at: performance.now()}));
            await pause(seconds * 1000);
            const after = await page.evaluate(() => ({...Module.cargotteStats, at: performance.now()}));
            const frames = after.frames - before.frames;
            const rate = frames / ((after.at - before.at) / 1000);
            const perFrame = (after.scriptMs - before.scriptMs) / frames;
            const beside = drawPassMs > 0 ? ` = ${(perFrame / drawPassMs).toFixed(2)} x the native draw pass` : '';
            console.log(`web: ${what}: ${rate.toFixed(1)} frames per second, ${perFrame.toFixed(3)} ms of game script per frame${beside}`);
        };
        const touchAt = async (page, x, y) => {
            const box = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width / 320]; });
            await page.touchscreen.touchStart(box[0] + x * box[2], box[1] + y * box[2]);
            await pause(100);
            await page.touchscreen.touchEnd();
        };

        for (const level of [1, 10]) {
            const {page, ready} = await open(level);
            const touched = await page.evaluate(() => performance.now());
            await page.touchscreen.tap(400, 300);
            await page.waitForFunction(() => Module.cargotteStats.frames > 0, {timeout: 60000, polling: 5});
            if (level === 1) {
                const first = await page.evaluate(() => Module.cargotteStats.firstFrameMs);
                console.log(`web: page load to "Tap to play" ${ready} ms, touch to the splash's first frame ${(first - touched).toFixed(0)} ms`);
                await measure(page, 'splash');
            }
            await touchAt(page, 160, 120);
            if (level === 1) {
                await measure(page, 'menu');
            } else {
                await pause(1000);
            }
            // Play: crates on the belts.
            await touchAt(page, 60, 97);
            await pause(1000);
            await measure(page, `level ${level}`);
            await page.emulateCPUThrottling(6);
            await pause(1000);
            await measure(page, `level ${level}, CPU 6 x slower`);
            await page.emulateCPUThrottling(null);
            await page.close();
        }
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
