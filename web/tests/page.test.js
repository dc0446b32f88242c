// SPDX-License-Identifier: MIT
// The page at other window sizes: the canvas filling the space it has (a
// whole factor of the screen's pixels where that covers 90 % of what fits,
// the fitted size otherwise), centred, the page never scrolling; touches
// land on the same game pixels at every scale, whole or fractional, so the
// splash, the menu and How to Play's first page are the desktop's frames;
// and what the canvas shows is the game's screen, pixel for pixel.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {serve, launch, close, openGame, canvasPicture, tourSteps} = require('./browser.js');

const site = process.env.CARGOTTE_SITE;
const tour = process.env.CARGOTTE_TOUR;
const LAST = 200; // frames: the splash, the menu and How to Play's first page

function desktop() {
    const frames = fs.readFileSync(path.join(tour, 'desktop.frames'), 'utf8').trim().split('\n')
        .map((line) => line.split(' ')[1]);
    return {frames, steps: tourSteps(tour, LAST)};
}

// The desktop's menu frame as cargotte-frames dumped it (a PPM).
function menuPicture() {
    const data = fs.readFileSync(path.join(tour, 'menu.ppm'));
    const header = data.toString('latin1', 0, 20).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
    assert.ok(header, 'menu.ppm is no PPM picture');
    return data.subarray(header[0].length);
}
const MENU_FRAME = 120;

const sizes = [
    // Phones in portrait: wider than 320 CSS pixels, at fractional scales.
    {name: '360-wide phone', width: 360, height: 640, scale: 360 / 320, mobile: true, ratio: 2},
    {name: '390-wide phone', width: 390, height: 844, scale: 390 / 320, mobile: true, ratio: 3},
    {name: 'landscape phone', width: 844, height: 390, scale: 390 / 240, mobile: true, ratio: 3},
    {name: 'portrait tablet', width: 720, height: 1280, scale: 2.25, mobile: true},
    {name: 'landscape desktop', width: 1300, height: 800, scale: 3, mobile: false},
    {name: 'small window', width: 300, height: 500, scale: 300 / 320, mobile: true},
    // Three screen pixels to a CSS pixel: 4 screen pixels a game pixel.
    {name: 'phone of 3 screen pixels a point', width: 430, height: 932, scale: 4 / 3, mobile: true, ratio: 3},
];

test('the page fits, centres and takes touches at every scale', async (t) => {
    assert.ok(site && tour, 'CARGOTTE_SITE and CARGOTTE_TOUR must be set');
    const {frames, steps} = desktop();
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        for (const size of sizes) {
            await t.test(size.name, async () => {
                const page = await openGame(browser, url, {seed: 7, viewport: {
                    width: size.width, height: size.height, isMobile: size.mobile, hasTouch: true,
                    deviceScaleFactor: size.ratio || 1}});
                const layout = await page.evaluate(() => {
                    const r = document.getElementById('canvas').getBoundingClientRect();
                    return {left: r.left, top: r.top, width: r.width, height: r.height,
                            title: document.title, icon: document.querySelector('link[rel=icon]').href,
                            text: document.getElementById('start-text').textContent.trim(),
                            scrolls: document.documentElement.scrollHeight > innerHeight ||
                                     document.documentElement.scrollWidth > innerWidth};
                });
                assert.strictEqual(layout.text, 'Tap to play');
                assert.strictEqual(layout.title, 'Cargotte');
                assert.match(layout.icon, /favicon\.png$/);
                assert.ok(Math.abs(layout.width - 320 * size.scale) < 0.5, `width ${layout.width}`);
                assert.ok(Math.abs(layout.height - 240 * size.scale) < 0.5, `height ${layout.height}`);
                assert.ok(Math.abs(layout.left * 2 + layout.width - size.width) < 1.5, 'not centred across');
                assert.ok(Math.abs(layout.top * 2 + layout.height - size.height) < 1.5, 'not centred down');
                assert.strictEqual(layout.scrolls, false);

                await page.touchscreen.tap(size.width / 2, size.height / 2);
                for (const step of steps) {
                    await page.evaluate((n) => window.cargotteTest.runTo(n), step.at);
                    if (step.action === 'down') {
                        await page.touchscreen.touchStart(layout.left + (step.x + 0.5) * size.scale,
                                                          layout.top + (step.y + 0.5) * size.scale);
                    } else {
                        await page.touchscreen.touchEnd();
                    }
                }
                await page.evaluate((n) => window.cargotteTest.runTo(n), LAST);
                const drawn = await page.evaluate(() => window.cargotteTest.frames.slice());
                for (let i = 0; i < LAST; i++) {
                    assert.strictEqual(drawn[i], frames[i], `frame ${i} differs from the desktop's`);
                }
                assert.deepStrictEqual(page.cargotteErrors, []);
                await page.close();
            });
        }

        await t.test('the canvas shows the screen as the desktop does', async () => {
            const page = await openGame(browser, url, {seed: 7});
            await page.touchscreen.tap(400, 300);
            for (const step of steps.filter((s) => s.at <= MENU_FRAME)) {
                await page.evaluate((n) => window.cargotteTest.runTo(n), step.at);
                const r = await page.$eval('#canvas', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width / 320]; });
                if (step.action === 'down') {
                    await page.touchscreen.touchStart(r[0] + (step.x + 0.5) * r[2], r[1] + (step.y + 0.5) * r[2]);
                } else {
                    await page.touchscreen.touchEnd();
                }
            }
            await page.evaluate((n) => window.cargotteTest.runTo(n), MENU_FRAME + 1);
            const shown = await canvasPicture(page);
            const want = menuPicture();
            let differ = 0;
            for (let i = 0; i < want.length; i += 3) {
                if (want[i] !== shown[i] || want[i + 1] !== shown[i + 1] || want[i + 2] !== shown[i + 2]) {
                    differ++;
                }
            }
            let example = '';
            for (let i = 0; i < want.length && !example; i += 3) {
                if (want[i] !== shown[i] || want[i + 1] !== shown[i + 1] || want[i + 2] !== shown[i + 2]) {
                    example = `: pixel ${i / 3} is ${shown.subarray(i, i + 3).join(',')}, not ${want.subarray(i, i + 3).join(',')}`;
                }
            }
            assert.strictEqual(differ, 0, `${differ} pixels of the menu differ on the canvas${example}`);
            await page.close();
        });
    } finally {
        await close(browser);
        server.close();
    }
});
