// SPDX-License-Identifier: MIT
// The browser build against the desktop's: the tour of every screen that
// tests/web/compare.sh plays on the desktop, touched in on the page's
// canvas in step mode, must draw the same pixels in every frame and show
// them on the canvas as the desktop widens them to 8 bits a colour (the level
// played by the level bot's touches, so it ends as it does headless); the
// name typed on the keyboard is still in the table after a reload; and no
// page error is thrown. CARGOTTE_SITE is the built site, CARGOTTE_TOUR the
// folder where compare.sh left the desktop's frames and the whole script.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {serve, launch, close, openGame} = require('./browser.js');

const site = process.env.CARGOTTE_SITE;
const tour = process.env.CARGOTTE_TOUR;

function readTour() {
    const frames = fs.readFileSync(path.join(tour, 'desktop.frames'), 'utf8').trim().split('\n')
        .map((line) => { const [frame, digest, scene] = line.split(' '); return {frame: +frame, digest, scene}; });
    const gameStart = frames.find((f) => f.scene === 'game').frame;
    const steps = [];
    for (const line of fs.readFileSync(path.join(tour, 'tour.script'), 'utf8').split('\n')) {
        const words = line.trim().split(/\s+/);
        if (!words[0] || words[0].startsWith('#') || words[1] === 'end') {
            continue;
        }
        const relative = words[0].startsWith('+');
        const at = relative ? gameStart + Math.floor(+words[0].slice(1) / 10) : +words[0];
        steps.push({at, action: words[1], x: +words[2], y: +words[3]});
    }
    steps.sort((a, b) => a.at - b.at);
    return {frames, steps};
}

async function touch(page, step, last) {
    const box = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width / 320]; });
    const [left, top, scale] = box;
    if (step.action === 'down') {
        last.x = step.x; last.y = step.y;
        await page.touchscreen.touchStart(left + (step.x + 0.5) * scale, top + (step.y + 0.5) * scale);
    } else {
        await page.touchscreen.touchEnd();
    }
}

test('the browser draws the desktop\'s frames through the whole tour and keeps the name', async () => {
    assert.ok(site && tour, 'CARGOTTE_SITE and CARGOTTE_TOUR must be set');
    const {frames, steps} = readTour();
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        const page = await openGame(browser, url, {seed: 7, stepMode: true, readCanvas: true});
        await page.evaluate(() => indexedDB.deleteDatabase('/save'));
        await page.reload({waitUntil: 'load'});
        await page.waitForFunction(() => window.Module && window.Module.cargotteReady, {timeout: 60000});
        // The desktop's tour has level 1 alone, and a table that the bot's
        // points beat.
        await page.evaluate(() => {
            for (const name of Module.FS.readdir('/game/levels')) {
                if (name.endsWith('.lvl') && name !== '1.lvl') {
                    Module.FS.unlink('/game/levels/' + name);
                }
            }
            Module.FS.writeFile('/game/highscores.ksv', '100=NOOB\n');
        });
        // Ten minutes away from the page in the middle of the level: the game
        // must take up where it was, not play those minutes without the
        // player.
        await page.evaluate((at) => { window.cargotteTest.hiddenAt = at; }, readTour().steps.find(
            (s) => s.at > frames.find((f) => f.scene === 'game').frame + 500).at - 5);
        await page.touchscreen.tap(400, 300);
        // Sound is allowed after the touch: the page's audio runs.
        await page.waitForFunction(() => window.Module.SDL2 && Module.SDL2.audioContext &&
            Module.SDL2.audioContext.state === 'running', {timeout: 10000});
        const last = {};
        for (const step of steps) {
            if (step.at >= frames.length) {
                break;
            }
            await page.evaluate((n) => window.cargotteTest.runTo(n), step.at);
            await touch(page, step, last);
        }
        await page.evaluate((n) => window.cargotteTest.runTo(n), frames.length);
        const drawn = await page.evaluate(() => window.cargotteTest.frames);
        let first = -1;
        for (let i = 0; i < frames.length && first < 0; i++) {
            if (drawn[i] !== frames[i].digest) {
                first = i;
            }
        }
        assert.strictEqual(first, -1, first < 0 ? '' :
            `frame ${first} (${frames[first].scene}) differs from the desktop's`);
        const wide = fs.readFileSync(path.join(tour, 'desktop.wide'), 'utf8').trim().split('\n')
            .map((line) => line.split(' ')[1]);
        assert.strictEqual(wide.length, frames.length);
        const shown = await page.evaluate(() => window.cargotteTest.shown);
        let firstShown = -1;
        for (let i = 0; i < wide.length && firstShown < 0; i++) {
            if (shown[i] !== wide[i]) {
                firstShown = i;
            }
        }
        assert.strictEqual(firstShown, -1, firstShown < 0 ? '' :
            `frame ${firstShown} (${frames[firstShown].scene}) shows otherwise on the canvas than on the desktop`);
        await page.waitForFunction(() => (window.Module.cargotteSaves || 0) >= 1, {timeout: 20000});
        // Quit in the credits ends the game; the page offers a new one.
        await page.evaluate(() => window.cargotteTest.release());
        await page.waitForFunction(() => window.Module.cargotteHasEnded === true, {timeout: 10000});
        assert.strictEqual(await page.$eval('#start', (e) => getComputedStyle(e).display), 'flex');
        assert.deepStrictEqual(page.cargotteErrors, []);

        // A fresh page, the same storage: the name is there.
        const again = await openGame(browser, url, {seed: 7, stepMode: false});
        const table = await again.evaluate(() => Module.FS.readFile('/game/highscores.ksv', {encoding: 'utf8'}));
        const score = fs.readFileSync(path.join(tour, 'score'), 'utf8').trim();
        assert.strictEqual(table, `${score}=WEB\n100=NOOB\n`);
        assert.deepStrictEqual(again.cargotteErrors, []);
    } finally {
        await close(browser);
        server.close();
    }
});
