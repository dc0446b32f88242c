// SPDX-License-Identifier: MIT
// How frames reach the page: on a display faster than 60 Hz the page draws
// at most 60 frames a second and skips none on a 60 Hz one (a display of
// its own drives the page's animation frames, faster than real time); with
// WebGL, after its context was lost and given back, and without WebGL, what
// the canvas shows of the splash, the menu and How to Play's first page is
// the desktop's frame, widened as the desktop widens it. CARGOTTE_SITE is the built site, CARGOTTE_TOUR the folder where
// compare.sh left the desktop's frames.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {serve, launch, close, openGame, tourSteps} = require('./browser.js');

const site = process.env.CARGOTTE_SITE;
const tour = process.env.CARGOTTE_TOUR;

// In the page, before its scripts: a display of HZ frames a second whose
// frames come as fast as the page takes them, up to window.display.limit,
// once the test has taken it over (window.display.take()): until then the
// browser's own, which the test tools' waits use too.
function fakeDisplay(hz) {
    const display = {hz, time: 0, vsyncs: 0, limit: 0, queue: [], parked: true, scheduled: false,
                     taken: false};
    window.display = display;
    const own = window.requestAnimationFrame.bind(window);
    display.take = () => { display.taken = true; };
    const fire = () => {
        display.scheduled = false;
        if (display.vsyncs >= display.limit) {
            display.parked = true;
            return;
        }
        display.parked = false;
        display.vsyncs++;
        display.time = display.vsyncs * 1000 / display.hz;
        const waiting = display.queue;
        display.queue = [];
        waiting.forEach((callback) => callback(display.time));
    };
    display.run = (vsyncs) => {
        display.limit = display.vsyncs + vsyncs;
        display.parked = false;
        if (!display.scheduled) {
            display.scheduled = true;
            setTimeout(fire, 0);
        }
    };
    window.requestAnimationFrame = (callback) => {
        if (!display.taken) {
            return own(callback);
        }
        display.queue.push(callback);
        if (!display.scheduled) {
            display.scheduled = true;
            setTimeout(fire, 0);
        }
        return display.queue.length;
    };
}

const displays = [
    {hz: 30, most: 30, least: 30},
    {hz: 60, most: 60, least: 60},
    {hz: 75, most: 60, least: 58},
    {hz: 90, most: 60, least: 58},
    {hz: 120, most: 60, least: 58},
    {hz: 144, most: 60, least: 55},
    {hz: 240, most: 60, least: 58},
];
const SECONDS = 2;

test('the page draws at most 60 frames a second and every frame of a slower display', async (t) => {
    assert.ok(site, 'CARGOTTE_SITE must be set');
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        for (const display of displays) {
            await t.test(`${display.hz} Hz`, async () => {
                const page = await openGame(browser, url, {stepMode: false, init: fakeDisplay, initArg: display.hz});
                await page.evaluate(() => window.display.take());
                await page.touchscreen.tap(400, 300);
                const polling = {timeout: 60000, polling: 10};
                // The splash's first frame waits for the display.
                await page.waitForFunction(() => Module.cargotteStats.frames === 1 &&
                    window.display.queue.length === 1, polling);
                // A second to settle, then the count.
                await page.evaluate((n) => window.display.run(n), display.hz);
                await page.waitForFunction(() => window.display.parked, polling);
                const before = await page.evaluate(() => Module.cargotteStats.frames);
                await page.evaluate((n) => window.display.run(n), display.hz * SECONDS);
                await page.waitForFunction(() => window.display.parked, polling);
                const drawn = await page.evaluate(() => Module.cargotteStats.frames) - before;
                // One frame more than the rate allows: the count may start
                // and end at any phase of the display's frames.
                assert.ok(drawn <= display.most * SECONDS + 1, `${drawn} frames in ${SECONDS} s at ${display.hz} Hz`);
                assert.ok(drawn >= display.least * SECONDS, `only ${drawn} frames in ${SECONDS} s at ${display.hz} Hz`);
                assert.deepStrictEqual(page.cargotteErrors, []);
                await page.close();
            });
        }
    } finally {
        await close(browser);
        server.close();
    }
});

// In the page, before its scripts: a browser without WebGL.
function withoutWebgl() {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
        return /webgl/.test(type) ? null : getContext.call(this, type, ...rest);
    };
}

const LAST = 150; // frames: the splash, the menu and How to Play's first page

test('the canvas shows the desktop\'s frames with WebGL and without', async (t) => {
    assert.ok(site && tour, 'CARGOTTE_SITE and CARGOTTE_TOUR must be set');
    const wide = fs.readFileSync(path.join(tour, 'desktop.wide'), 'utf8').trim().split('\n')
        .map((line) => line.split(' ')[1]).slice(0, LAST);
    const steps = tourSteps(tour, LAST);
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        const cases = [
            {name: 'WebGL', init: null, context: 'webgl'},
            // As a phone may take it from a page in the background: the
            // frames drawn while it is gone are not compared.
            {name: 'WebGL, its context lost and given back', init: null, context: 'webgl', lost: [100, 110]},
            {name: 'no WebGL', init: withoutWebgl, context: '2d'},
        ];
        for (const {name, init, context, lost} of cases) {
            await t.test(name, async () => {
                const page = await openGame(browser, url, {seed: 7, init, readCanvas: true});
                await page.touchscreen.tap(400, 300);
                const box = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width / 320]; });
                const events = steps.slice();
                if (lost) {
                    events.push({at: lost[0], action: 'lose'}, {at: lost[1], action: 'restore'});
                    events.sort((a, b) => a.at - b.at);
                }
                for (const step of events) {
                    await page.evaluate((n) => window.cargotteTest.runTo(n), step.at);
                    if (step.action === 'lose' || step.action === 'restore') {
                        await page.evaluate((action) => {
                            const canvas = document.getElementById('canvas');
                            // A lost context hands out no extension: the one
                            // that lost it gives it back.
                            const extension = window.loser = window.loser ||
                                canvas.getContext('webgl').getExtension('WEBGL_lose_context');
                            window.contextEvent = null;
                            canvas.addEventListener(action === 'lose' ? 'webglcontextlost' : 'webglcontextrestored',
                                                    () => { window.contextEvent = action; }, {once: true});
                            if (action === 'lose') {
                                extension.loseContext();
                            } else {
                                extension.restoreContext();
                            }
                        }, step.action);
                        await page.waitForFunction((action) => window.contextEvent === action, {}, step.action);
                    } else if (step.action === 'down') {
                        await page.touchscreen.touchStart(box[0] + (step.x + 0.5) * box[2], box[1] + (step.y + 0.5) * box[2]);
                    } else {
                        await page.touchscreen.touchEnd();
                    }
                }
                await page.evaluate((n) => window.cargotteTest.runTo(n), LAST);
                // The canvas is drawn by the context the page was meant to use.
                const drawnBy = await page.$eval('#canvas', (c) => (c.getContext('webgl') ? 'webgl' : '') +
                                                                   (c.getContext('2d') ? '2d' : ''));
                assert.strictEqual(drawnBy, context);
                const shown = await page.evaluate(() => window.cargotteTest.shown.slice());
                for (let i = 0; i < LAST; i++) {
                    if (!lost || i < lost[0] || i >= lost[1]) {
                        assert.strictEqual(shown[i], wide[i], `frame ${i} shows otherwise than on the desktop`);
                    }
                }
                assert.deepStrictEqual(page.cargotteErrors, []);
                await page.close();
            });
        }
    } finally {
        await close(browser);
        server.close();
    }
});
