// SPDX-License-Identifier: MIT
// What the browser tests share: the site served on 127.0.0.1, Debian's
// Chromium started headless with a fresh profile, and the page driven to the
// game in step mode, where the game draws a frame only when told to and its
// clock moves 10 ms a frame (so one frame is one tick, as on the desktop's
// fixed runs).
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json', '.gz': 'application/gzip'};

// A plain static host: no compression. `headers` go with every answer, and
// `missing` names files it answers 404 for (server.cargotteMissing, which a
// test may change). server.cargotteBytes counts the bytes of the files sent,
// server.cargotteSent each file's name.
function serve(root, {headers = {}, missing = []} = {}) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
        if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
            server.cargotteMissing.includes(path.basename(file))) {
            response.writeHead(404).end();
            return;
        }
        const size = fs.statSync(file).size;
        server.cargotteBytes += size;
        server.cargotteSent.push(path.basename(file));
        response.writeHead(200, Object.assign({'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                                               'Content-Length': size}, headers));
        fs.createReadStream(file).pipe(response);
    });
    server.cargotteBytes = 0;
    server.cargotteSent = [];
    server.cargotteMissing = missing;
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
    const candidates = [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
    for (const candidate of candidates) {
        if (candidate && fs.existsSync(candidate)) {
            return candidate;
        }
    }
    throw new Error('no chromium: install Debian\'s chromium or set CHROMIUM');
}

async function launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cargotte-chromium-'));
    const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                  '--autoplay-policy=no-user-gesture-required', '--window-size=800,600'];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({executablePath: chromiumPath(), args, headless: true,
                                            defaultViewport: {width: 800, height: 600}});
    browser.cargotteProfile = profile;
    return browser;
}

async function close(browser) {
    await browser.close();
    fs.rmSync(browser.cargotteProfile, {recursive: true, force: true});
}

// In the page: what a canvas shows, read back as a page would (drawn onto a
// 2D canvas of its own), whatever context draws it. cargotteCanvasRgb gives
// its RGB bytes row by row, cargotteCanvasDigest the 32-bit FNV-1a of those
// bytes as eight hex digits, as cargotte-frames --wide writes it.
function canvasReader() {
    let reader = null;
    window.cargotteCanvasRgba = (canvas) => {
        if (!reader || reader.canvas.width !== canvas.width || reader.canvas.height !== canvas.height) {
            const copy = document.createElement('canvas');
            copy.width = canvas.width;
            copy.height = canvas.height;
            reader = copy.getContext('2d', {willReadFrequently: true});
        }
        reader.clearRect(0, 0, canvas.width, canvas.height);
        reader.drawImage(canvas, 0, 0);
        return reader.getImageData(0, 0, canvas.width, canvas.height).data;
    };
    window.cargotteCanvasRgb = (canvas) => {
        const rgba = window.cargotteCanvasRgba(canvas);
        const rgb = new Array(rgba.length / 4 * 3);
        for (let i = 0, o = 0; i < rgba.length; i += 4) {
            rgb[o++] = rgba[i]; rgb[o++] = rgba[i + 1]; rgb[o++] = rgba[i + 2];
        }
        return rgb;
    };
    window.cargotteCanvasDigest = (canvas) => {
        const rgba = window.cargotteCanvasRgba(canvas);
        let hash = 0x811c9dc5;
        for (let i = 0; i < rgba.length; i += 4) {
            hash = Math.imul(hash ^ rgba[i], 0x01000193);
            hash = Math.imul(hash ^ rgba[i + 1], 0x01000193);
            hash = Math.imul(hash ^ rgba[i + 2], 0x01000193);
        }
        return (hash >>> 0).toString(16).padStart(8, '0');
    };
}

// The RGB bytes the game's canvas shows, read back through toDataURL, as a
// page or a screenshot tool sees them.
async function canvasPicture(page) {
    return Buffer.from(await page.evaluate(async () => {
        const canvas = document.getElementById('canvas');
        const picture = new Image();
        picture.src = canvas.toDataURL('image/png');
        await picture.decode();
        const copy = document.createElement('canvas');
        copy.width = picture.width;
        copy.height = picture.height;
        copy.getContext('2d').drawImage(picture, 0, 0);
        return window.cargotteCanvasRgb(copy);
    }));
}

// The touches of the tour (compare.sh's tour.script in TOUR) at the frames
// before LAST, in order: {at, action, x, y}.
function tourSteps(tour, last) {
    return fs.readFileSync(path.join(tour, 'tour.script'), 'utf8').split('\n')
        .map((line) => line.trim().split(/\s+/))
        .filter((w) => /^[0-9]+$/.test(w[0]) && w[1] !== 'end' && +w[0] < last)
        .map((w) => ({at: +w[0], action: w[1], x: +w[2], y: +w[3]}));
}

// Opens the page with time() fixed at SEED seconds (the game seeds its
// chance from it) and, in step mode, the page's frame hook replaced: each
// frame is hashed as cargotte-frames hashes the desktop's, and the game goes
// on only when the test calls step(). With readCanvas, what the canvas shows
// after each frame is hashed too (cargotteTest.shown), as cargotte-frames
// --wide hashes the desktop's frame widened to 8 bits a colour.
async function openGame(browser, url, {seed = 7, stepMode = true, viewport = null, init = null,
                                       initArg = null, readCanvas = false} = {}) {
    const page = await browser.newPage();
    if (viewport) {
        await page.setViewport(viewport);
    }
    if (init) {
        await page.evaluateOnNewDocument(init, initArg);
    }
    page.cargotteErrors = [];
    page.on('pageerror', (error) => page.cargotteErrors.push(String(error)));
    await page.evaluateOnNewDocument((seed, stepMode, readCanvas) => {
        if (seed !== null) {
            const fixed = seed * 1000;
            Date.now = () => fixed;
        }
        if (!stepMode) {
            return;
        }
        window.cargotteTest = {frames: [], shown: [], waiting: null, clock: 1000};
        performance.now = () => window.cargotteTest.clock;
        // Lets the game run on its own again, at the display's rate.
        window.cargotteTest.release = () => {
            const test = window.cargotteTest;
            test.free = true;
            if (test.waiting) {
                const waiting = test.waiting;
                test.waiting = null;
                waiting();
            }
        };
        // Lets the game draw until `count` frames are drawn in all.
        window.cargotteTest.runTo = (count) => new Promise((resolve) => {
            const test = window.cargotteTest;
            const go = () => {
                if (test.frames.length >= count) {
                    test.onFrame = null;
                    resolve(test.frames.length);
                    return;
                }
                const waiting = test.waiting;
                test.waiting = null;
                // A page hidden for ten minutes at the frame asked for.
                test.clock += test.frames.length === test.hiddenAt ? 600000 : 10;
                waiting();
            };
            test.onFrame = go;
            if (test.waiting) {
                go();
            }
        });
        Object.defineProperty(window, 'Module', {
            configurable: true,
            get() { return this._module; },
            set(module) {
                this._module = module;
                module.cargotteStep = (pixels, pitch, width, height) => {
                    const digest = module.UTF8ToString(
                        module._cargotte_web_frame_digest(pixels, pitch, width, height));
                    const test = window.cargotteTest;
                    test.frames.push(digest);
                    if (readCanvas) {
                        test.shown.push(window.cargotteCanvasDigest(module.canvas));
                    }
                    if (test.free) {
                        return new Promise((resolve) => requestAnimationFrame(resolve));
                    }
                    return new Promise((resolve) => {
                        test.waiting = resolve;
                        if (test.onFrame) {
                            test.onFrame();
                        }
                    });
                };
            },
        });
    }, seed, stepMode, readCanvas);
    await page.evaluateOnNewDocument(canvasReader);
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => window.Module && window.Module.cargotteReady, {timeout: 60000});
    return page;
}

module.exports = {serve, launch, close, openGame, canvasPicture, tourSteps};
