// SPDX-License-Identifier: MIT
// The page as a phone's game: installable, offline after one visit from a
// host that forbids caching, small on the first visit, the sounds made in
// the browser as the desktop's files, plain words for every start-up
// failure, a full store that never holds the game up, no sound from a
// hidden page, the screen kept on in play alone, and taps beside the canvas
// taken at its edge.
'use strict';
const assert = require('node:assert');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const {serve, launch, close, openGame} = require('./browser.js');

const site = process.env.CARGOTTE_SITE;
const media = process.env.CARGOTTE_MEDIA;
const tour = process.env.CARGOTTE_TOUR;
const FIRST_VISIT_LIMIT = 2.5e6; // bytes, up to the menu, offline copy included

const PHONE = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3};
const LANDSCAPE = {width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3};

// A touch on game pixel (x, y) of the canvas, at whatever scale it is shown.
async function tapGame(page, x, y) {
    const r = await page.$eval('#canvas', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width / 320]; });
    await page.touchscreen.tap(r[0] + (x + 0.5) * r[2], r[1] + (y + 0.5) * r[2]);
}
const frames = (page) => page.evaluate(() => Module.cargotteStats.frames);
async function framesGoOn(page) {
    const before = await frames(page);
    await page.waitForFunction((n) => Module.cargotteStats.frames > n + 10, {timeout: 20000}, before);
}
async function startGame(page) {
    await page.touchscreen.tap(100, 100);
    await framesGoOn(page);
}

test('the game offline after one visit from a no-store host, in few bytes', async (t) => {
    assert.ok(site && media, 'CARGOTTE_SITE and CARGOTTE_MEDIA must be set');
    const server = await serve(path.resolve(site), {headers: {'Cache-Control': 'no-store'}});
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        const page = await openGame(browser, url, {seed: null, stepMode: false, viewport: PHONE});
        await startGame(page);
        // Through the splash to the menu, and the offline copy complete.
        await tapGame(page, 160, 120);
        await framesGoOn(page);
        await page.evaluate(() => navigator.serviceWorker.ready);

        await t.test('the page is an installable app', async () => {
            const head = await page.evaluate(() => ({
                manifest: document.querySelector('link[rel=manifest]').href,
                theme: document.querySelector('meta[name=theme-color]').content,
                touchIcon: document.querySelector('link[rel=apple-touch-icon]').href}));
            assert.match(head.theme, /^#[0-9a-f]{6}$/i);
            const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
            for (const key of ['name', 'short_name', 'start_url', 'display', 'orientation', 'theme_color', 'background_color']) {
                assert.ok(manifest[key], `the manifest has no ${key}`);
            }
            assert.match(manifest.display, /^(fullscreen|standalone)$/);
            const sizes = new Set();
            for (const icon of manifest.icons) {
                const png = fs.readFileSync(path.join(site, icon.src));
                // The PNG's own width and height, as the manifest says.
                assert.strictEqual(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
                sizes.add(icon.sizes);
            }
            assert.ok(sizes.has('192x192') && sizes.has('512x512'));
            assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable'), 'no maskable icon');
            assert.ok(fs.existsSync(path.join(site, path.basename(new URL(head.touchIcon).pathname))));
            assert.match(head.manifest, /manifest\.webmanifest$/);
        });

        await t.test('a first visit moves at most 2.5 MB, each file once', async () => {
            const sent = server.cargotteSent.filter((name) => /^cargotte/.test(name));
            assert.deepStrictEqual(sent.filter((name, i) => sent.indexOf(name) !== i), [],
                                   'a file of the game was downloaded twice');
            assert.ok(server.cargotteBytes > 1e5, `only ${server.cargotteBytes} bytes counted`);
            assert.ok(server.cargotteBytes <= FIRST_VISIT_LIMIT, `${server.cargotteBytes} bytes`);
            assert.ok(!sent.includes('cargotte.wasm') && sent.includes('cargotte.wasm.gz'), 'the wasm came uncompressed');
        });

        await t.test('the sounds made in the browser are the desktop\'s files', async () => {
            const wavs = fs.readdirSync(media).filter((name) => name.endsWith('.wav')).sort();
            assert.ok(wavs.length > 3, 'no sounds in the desktop\'s media');
            const made = await page.evaluate((names) => Promise.all(names.map((name) =>
                crypto.subtle.digest('SHA-256', Module.FS.readFile('/game/media/' + name)).then((d) =>
                    Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, '0')).join('')))), wavs);
            wavs.forEach((name, i) => {
                const want = crypto.createHash('sha256').update(fs.readFileSync(path.join(media, name))).digest('hex');
                assert.strictEqual(made[i], want, `${name} differs from the desktop's`);
            });
            assert.ok(!server.cargotteSent.some((name) => name.endsWith('.wav')), 'a sound was downloaded');
        });

        await t.test('with the host gone, the game starts and plays', async () => {
            await page.close();
            await new Promise((resolve) => server.close(resolve));
            server.closeAllConnections();
            const again = await openGame(browser, url, {seed: null, stepMode: false, viewport: PHONE});
            await startGame(again);
            assert.strictEqual(await again.evaluate(() => window.cargotteFailure || null), null);
            assert.deepStrictEqual(again.cargotteErrors, []);
        });
    } finally {
        await close(browser);
        server.close();
    }
});

test('on a slow network the progress moves as the bytes arrive', async () => {
    assert.ok(site, 'CARGOTTE_SITE must be set');
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        const page = await browser.newPage();
        await page.setViewport(PHONE);
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 150,
            downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
        await page.evaluateOnNewDocument(() => {
            window.cargotteSeen = [];
            const look = () => {
                const bar = document.getElementById('bar');
                if (bar) {
                    window.cargotteSeen.push(parseFloat(bar.style.width) || 0);
                }
                if (!(window.Module && Module.cargotteReady)) {
                    setTimeout(look, 100);
                }
            };
            document.addEventListener('DOMContentLoaded', look);
        });
        await page.goto(url);
        await page.waitForFunction(() => window.Module && Module.cargotteReady, {timeout: 120000});
        const seen = await page.evaluate(() => window.cargotteSeen);
        const steps = seen.filter((v, i) => i > 0 && v > seen[i - 1]);
        // At this speed a first visit takes seconds: the bar must have moved
        // many times on the way, never back.
        assert.ok(steps.length >= 10, `the bar moved ${steps.length} times: ${seen.join(' ')}`);
        assert.ok(seen.every((v, i) => i === 0 || v >= seen[i - 1]), 'the bar went back');
        assert.ok(seen[seen.length - 1] > 99, 'the bar did not reach the end');
        assert.match(await page.$eval('#start-text', (e) => e.textContent), /^Tap to play$/);
    } finally {
        await close(browser);
        server.close();
    }
});

test('every start-up failure says what happened', async (t) => {
    assert.ok(site, 'CARGOTTE_SITE must be set');
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    const shown = (page) => page.evaluate(() => {
        const visible = (e) => e && !e.hidden && getComputedStyle(e).display !== 'none';
        return {text: document.getElementById('start').innerText.replace(/\s+/g, ' ').trim(),
                retry: visible(document.getElementById('retry')),
                note: visible(document.getElementById('note')) ? document.getElementById('note').textContent : ''};
    });
    try {
        const failures = [
            {name: 'no WebAssembly', init: () => { delete window.WebAssembly; },
             text: /this browser cannot run the game/i, retry: false},
            {name: 'the data did not arrive', missing: ['cargotte.data.gz'],
             text: /could not be downloaded: cargotte\.data\.gz/, retry: true},
            {name: 'the sound generator did not arrive', missing: ['cargotte-soundgen.wasm.gz'],
             text: /could not be downloaded: cargotte-soundgen\.wasm\.gz/, retry: true},
        ];
        for (const failure of failures) {
            await t.test(failure.name, async () => {
                server.cargotteMissing = failure.missing || [];
                // A profile of its own: no offline copy from the case before.
                const context = await browser.createBrowserContext();
                const page = await context.newPage();
                if (failure.init) {
                    await page.evaluateOnNewDocument(failure.init);
                }
                await page.goto(url);
                await page.waitForFunction(() => window.cargotteFailure, {timeout: 30000});
                const what = await shown(page);
                assert.match(what.text, failure.text);
                assert.strictEqual(what.retry, failure.retry);
                if (failure.retry) {
                    // The host mended: "Try again" starts the game.
                    server.cargotteMissing = [];
                    await Promise.all([page.waitForNavigation(), page.click('#retry')]);
                    await page.waitForFunction(() => window.Module && Module.cargotteReady, {timeout: 60000});
                }
                await context.close();
            });
        }
        server.cargotteMissing = [];

        await t.test('JavaScript off', async () => {
            const page = await browser.newPage();
            await page.setJavaScriptEnabled(false);
            await page.goto(url);
            const text = await page.evaluate(() => document.body.innerText);
            assert.match(text, /needs JavaScript/);
            await page.close();
        });

        const plays = [
            {name: 'no IndexedDB: the game plays, the table is not kept',
             init: () => { Object.defineProperty(window, 'indexedDB', {value: undefined}); },
             note: /highscore table will not be kept/},
            {name: 'no Web Audio: the game plays silently',
             init: () => { delete window.AudioContext; delete window.webkitAudioContext; }, note: /^$/},
        ];
        for (const play of plays) {
            await t.test(play.name, async () => {
                const page = await openGame(browser, url, {seed: null, stepMode: false, viewport: PHONE, init: play.init});
                await startGame(page);
                assert.match((await shown(page)).note, play.note);
                assert.deepStrictEqual(page.cargotteErrors, []);
                await page.close();
            });
        }
    } finally {
        await close(browser);
        server.close();
    }
});

test('a save to full storage gives up, says so, and holds nothing up', async () => {
    assert.ok(site, 'CARGOTTE_SITE must be set');
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        const page = await openGame(browser, url, {seed: null, stepMode: false, viewport: PHONE});
        const cdp = await page.createCDPSession();
        await cdp.send('Storage.overrideQuotaForOrigin', {origin: url.replace(/\/$/, ''), quotaSize: 1});
        await startGame(page);
        // Two saves as the game makes them (a temporary file renamed over the
        // table): each gives up in bounded time, the second not held up.
        for (const n of [1, 2]) {
            await page.evaluate((n) => {
                Module.FS.writeFile('/game/highscores.ksv.new', `${n * 100}=FULL\n`);
                Module.FS.rename('/game/highscores.ksv.new', '/game/highscores.ksv');
            }, n);
            await page.waitForFunction((n) => (Module.cargotteSaveFailures || 0) >= n, {timeout: 30000}, n);
        }
        assert.match(await page.$eval('#note', (e) => e.textContent), /highscore table could not be kept/);
        await framesGoOn(page);
        // Quit ends the game; the prompt starts a new one.
        await page.evaluate(() => Module.cargotteEnded());
        await Promise.all([page.waitForNavigation({timeout: 30000}), page.touchscreen.tap(100, 100)]);
        await page.waitForFunction(() => window.Module && Module.cargotteReady, {timeout: 60000});
        assert.deepStrictEqual(page.cargotteErrors, []);
    } finally {
        await close(browser);
        server.close();
    }
});

test('manners: the screen kept on in play alone, no sound from a hidden page', async () => {
    assert.ok(site, 'CARGOTTE_SITE must be set');
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        const page = await openGame(browser, url, {seed: null, stepMode: false, viewport: LANDSCAPE});
        const lock = () => page.evaluate(() => Module.cargotteWakeLock === true);
        const audio = () => page.evaluate(() => Module.SDL2.audioContext.state);
        const waitLock = (held) => page.waitForFunction((held) => (Module.cargotteWakeLock === true) === held,
                                                        {timeout: 20000}, held);
        assert.strictEqual(await page.$eval('#start-text', (e) => e.textContent), 'Tap to play');
        await startGame(page);
        await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: 10000});
        // The splash and the menu hold no lock.
        await tapGame(page, 160, 120);
        await framesGoOn(page);
        assert.strictEqual(await lock(), false);
        // Play: the level holds it; its pause button lets it go.
        await tapGame(page, 60, 97);
        await waitLock(true);
        await tapGame(page, 302, 18);
        await waitLock(false);
        await tapGame(page, 302, 18);
        await waitLock(true);
        // Another tab in front: this page's sound stops and the lock goes;
        // back in front, both come back.
        const other = await browser.newPage();
        await other.bringToFront();
        await page.waitForFunction(() => document.hidden && Module.SDL2.audioContext.state === 'suspended', {timeout: 10000});
        await waitLock(false);
        await page.bringToFront();
        await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: 10000});
        await waitLock(true);
        assert.strictEqual(await audio(), 'running');
        await other.close();
        assert.deepStrictEqual(page.cargotteErrors, []);
    } finally {
        await close(browser);
        server.close();
    }
});

test('a tap beside the canvas reaches the game at the nearest edge pixel', async () => {
    assert.ok(site && tour, 'CARGOTTE_SITE and CARGOTTE_TOUR must be set');
    const desktop = fs.readFileSync(path.join(tour, 'desktop.frames'), 'utf8').trim().split('\n')
        .map((line) => line.split(' ')[1]);
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        // Portrait: the bands are above and below the canvas. The tour's
        // first touch, on the splash (which takes one anywhere), is made
        // in the band below, under the canvas's middle.
        const page = await openGame(browser, url, {seed: 7, viewport: PHONE});
        await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
        await page.evaluate(() => window.cargotteTest.runTo(60));
        const r = await page.$eval('#canvas', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.bottom, b.width]; });
        await page.touchscreen.touchStart(r[0] + r[2] / 2, (r[1] + PHONE.height) / 2);
        await page.evaluate(() => window.cargotteTest.runTo(70));
        await page.touchscreen.touchEnd();
        await page.evaluate(() => window.cargotteTest.runTo(125));
        const drawn = await page.evaluate(() => window.cargotteTest.frames.slice());
        assert.notStrictEqual(desktop[120], desktop[59], 'the desktop\'s splash did not end');
        for (let i = 0; i < 125; i++) {
            assert.strictEqual(drawn[i], desktop[i], `frame ${i} differs from the desktop's`);
        }
    } finally {
        await close(browser);
        server.close();
    }
});

test('the prompt says "Click to play" with a mouse, and a click starts the game', async () => {
    assert.ok(site, 'CARGOTTE_SITE must be set');
    const server = await serve(path.resolve(site));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    try {
        const page = await openGame(browser, url, {seed: null, stepMode: false,
                                                   viewport: {width: 1024, height: 768, hasTouch: false}});
        assert.strictEqual(await page.$eval('#start-text', (e) => e.textContent), 'Click to play');
        await page.mouse.click(512, 384);
        await framesGoOn(page);
        assert.deepStrictEqual(page.cargotteErrors, []);
    } finally {
        await close(browser);
        server.close();
    }
});

test('a new release replaces the offline copy whole, once the old pages are closed', async () => {
    assert.ok(site, 'CARGOTTE_SITE must be set');
    // Two releases in a folder of their own: the second differs in its
    // service worker's and page's release name, as every new build does.
    const root = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'cargotte-release-'));
    for (const name of fs.readdirSync(site)) {
        fs.copyFileSync(path.join(site, name), path.join(root, name));
    }
    const first = fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/RELEASE = '([0-9a-f]+)'/)[1];
    const server = await serve(root, {headers: {'Cache-Control': 'no-store'}});
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await launch();
    const caches = (page) => page.evaluate(async () => {
        const names = await window.caches.keys();
        const out = {};
        for (const name of names) {
            out[name] = (await (await window.caches.open(name)).keys()).map((r) => new URL(r.url).pathname).sort();
        }
        return out;
    });
    try {
        let page = await openGame(browser, url, {seed: null, stepMode: false});
        await page.evaluate(() => navigator.serviceWorker.ready);
        for (const name of ['sw.js', 'index.html']) {
            const file = path.join(root, name);
            fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(first, 'feedfacefeedface'));
        }
        // The old release's page is open: the new one waits, the old copy
        // stays whole.
        const second = await openGame(browser, url, {seed: null, stepMode: false});
        await second.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await second.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting),
                                     {timeout: 30000});
        assert.ok(Object.keys(await caches(second)).includes(`cargotte-${first}`));
        await page.close();
        await second.close();
        // Every old page closed: the next visit runs the new release alone.
        page = await openGame(browser, url, {seed: null, stepMode: false});
        await page.waitForFunction(() => navigator.serviceWorker.controller &&
            navigator.serviceWorker.getRegistration().then((r) => r.active && !r.waiting), {timeout: 30000});
        await page.reload({waitUntil: 'load'});
        await page.waitForFunction(() => window.Module && Module.cargotteReady, {timeout: 60000});
        assert.strictEqual(await page.evaluate(() => RELEASE.version), 'feedfacefeedface');
        const kept = await caches(page);
        assert.deepStrictEqual(Object.keys(kept), ['cargotte-feedfacefeedface']);
        const held = kept['cargotte-feedfacefeedface'];
        for (const name of ['/index.html', '/cargotte.wasm.gz', '/cargotte.data.gz', '/cargotte.js.gz',
                            '/cargotte-soundgen.wasm.gz']) {
            assert.ok(held.includes(name), `the new release's copy has no ${name}`);
        }
    } finally {
        await close(browser);
        server.close();
        fs.rmSync(root, {recursive: true, force: true});
    }
});
