// SPDX-License-Identifier: MIT
// The player's table in the browser's storage, with the page open twice:
// each page keeps its own copy of the table while the game runs, and what
// one stores must not wipe out what the other stored before it, even an
// equal result, even at the same moment. A save is
// made as the game makes it, a temporary file renamed over the table.
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const test = require('node:test');
const {serve, launch, close, openGame} = require('./browser.js');

const site = process.env.CARGOTTE_SITE;

async function save(page, table) {
    const before = await page.evaluate(() => Module.cargotteSaves || 0);
    await page.evaluate((table) => {
        Module.FS.writeFile('/game/highscores.ksv.new', table);
        Module.FS.rename('/game/highscores.ksv.new', '/game/highscores.ksv');
    }, table);
    await page.waitForFunction((n) => (Module.cargotteSaves || 0) > n, {timeout: 20000, polling: 50}, before);
}

const table = (page) => page.evaluate(() => Module.FS.readFile('/game/highscores.ksv', {encoding: 'utf8'}));

test('two pages of the game keep both players\' names and equal results', async () => {
    assert.ok(site, 'CARGOTTE_SITE must be set');
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        const open = () => openGame(browser, url, {seed: null, stepMode: false});
        const before = await open();
        await save(before, '100=NOOB\n');
        await before.close();

        // Both pages start from the stored table; each adds its own result.
        const first = await open();
        const second = await open();
        await save(first, '300=ANNA\n100=NOOB\n');
        // The second page still holds the table from before the first saved.
        await save(second, '200=BEN\n100=NOOB\n');
        assert.strictEqual(await table(second), '300=ANNA\n200=BEN\n100=NOOB\n');

        // The same result on both pages, in separate games: both are kept,
        // as the desktop keeps both.
        await save(first, '3000=SAM\n300=ANNA\n100=NOOB\n');
        await save(second, '3000=SAM\n300=ANNA\n200=BEN\n100=NOOB\n');
        assert.strictEqual(await table(second), '3000=SAM\n3000=SAM\n300=ANNA\n200=BEN\n100=NOOB\n');
        // And when two pages save at the same moment.
        const [fourth, fifth] = [await open(), await open()];
        const now = await table(fourth);
        await Promise.all([save(fourth, `${now}50=ZED\n`), save(fifth, `${now}50=ZED\n`)]);

        const third = await open();
        assert.strictEqual(await table(third),
                           '3000=SAM\n3000=SAM\n300=ANNA\n200=BEN\n100=NOOB\n50=ZED\n50=ZED\n');
        // Ten entries at most, the best kept; an equal score stays behind
        // the one already there.
        const eleven = Array.from({length: 11}, (_, i) => `${(i + 1) * 10}=P${i + 1}\n`).reverse().join('');
        await save(third, eleven);
        const kept = (await table(third)).trim().split('\n');
        assert.strictEqual(kept.length, 10);
        assert.deepStrictEqual(kept.slice(0, 6), ['3000=SAM', '3000=SAM', '300=ANNA', '200=BEN', '110=P11', '100=NOOB']);
        for (const page of [first, second, third, fourth, fifth]) {
            assert.deepStrictEqual(page.cargotteErrors, []);
        }
    } finally {
        await close(browser);
        server.close();
    }
});
