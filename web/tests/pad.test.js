// SPDX-License-Identifier: MIT
// A game pad in the browser is joystick 0 with the desktop's game-controller
// buttons: the pad's A (the browser's standard button 0) is the game's
// button 0, which leaves the splash for the menu, and its Guide (standard
// button 16) is the game's button 5, which shows the frame-rate overlay
// while held. The pad is a stand-in that the page's navigator reports.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {serve, launch, close, openGame} = require('./browser.js');

const site = process.env.CARGOTTE_SITE;
const tour = process.env.CARGOTTE_TOUR;

async function press(page, button, down) {
    await page.evaluate((button, down) => {
        const pad = window.cargottePad;
        pad.buttons[button] = {pressed: down, value: down ? 1 : 0, touched: down};
        pad.timestamp += 1;
    }, button, down);
}

test('a pad is joystick 0 with the game-controller buttons', async () => {
    assert.ok(site && tour, 'CARGOTTE_SITE and CARGOTTE_TOUR must be set');
    const desktop = fs.readFileSync(path.join(tour, 'desktop.frames'), 'utf8').trim().split('\n')
        .map((line) => line.split(' '));
    const splash = desktop[59][1];
    const menu = desktop[100][1];
    assert.strictEqual(desktop[59][2], 'splash');
    assert.strictEqual(desktop[100][2], 'menu');

    const server = await serve(path.resolve(site));
    const browser = await launch();
    try {
        const url = `http://127.0.0.1:${server.address().port}/`;
        const game = await openGame(browser, url, {seed: 7, init: () => {
            const buttons = [];
            for (let i = 0; i < 17; i++) {
                buttons.push({pressed: false, value: 0, touched: false});
            }
            window.cargottePad = {id: 'Stand-in pad (STANDARD GAMEPAD)', index: 0, connected: true,
                                  mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0], buttons};
            navigator.getGamepads = () => [window.cargottePad];
        }});
        await game.touchscreen.tap(400, 300);
        await game.evaluate(() => window.cargotteTest.runTo(60));
        let frames = await game.evaluate(() => window.cargotteTest.frames.slice());
        assert.strictEqual(frames[59], splash);

        await press(game, 0, true);
        await game.evaluate(() => window.cargotteTest.runTo(70));
        await press(game, 0, false);
        await game.evaluate(() => window.cargotteTest.runTo(100));
        frames = await game.evaluate(() => window.cargotteTest.frames.slice());
        assert.strictEqual(frames[99], menu, 'button A did not leave the splash');

        await press(game, 16, true);
        await game.evaluate(() => window.cargotteTest.runTo(110));
        frames = await game.evaluate(() => window.cargotteTest.frames.slice());
        assert.notStrictEqual(frames[109], menu, 'Guide held shows no overlay');
        await press(game, 16, false);
        await game.evaluate(() => window.cargotteTest.runTo(120));
        frames = await game.evaluate(() => window.cargotteTest.frames.slice());
        assert.strictEqual(frames[119], menu, 'the overlay stays after Guide is let go');
        assert.deepStrictEqual(game.cargotteErrors, []);
    } finally {
        await close(browser);
        server.close();
    }
});
