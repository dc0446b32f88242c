// SPDX-License-Identifier: MIT
// Runs inside the game's module before anything else: where the canvas is,
// the player's table in the browser's storage, and the frame hook that the
// layer's flip waits on.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.canvas = Module.canvas || document.getElementById('canvas');

// The figures a benchmark or a test reads: frames drawn, script time spent
// between two waits for the page, and when the first frame was drawn.
Module.cargotteStats = {frames: 0, scriptMs: 0, firstFrameMs: 0, resumedAt: 0};

// The layer's flip calls this after every frame and the game goes on when
// the promise settles: at the page's next frame (present.js), or when a
// test says so (Module.cargotteStep, a function returning a promise).
Module.cargotteFrame = function(pixels, pitch, width, height) {
    var stats = Module.cargotteStats;
    var now = performance.now();
    if (stats.frames === 0) {
        stats.firstFrameMs = now;
    } else {
        stats.scriptMs += now - stats.resumedAt;
    }
    stats.frames++;
    var next = Module.cargotteStep
        ? Module.cargotteStep(pixels, pitch, width, height)
        : Module.cargotteNextFrame();
    return next.then(function() {
        stats.resumedAt = performance.now();
        if (Module.cargotteSetInPlay) {
            Module.cargotteSetInPlay(Module._cargotte_web_in_play() !== 0);
        }
    });
};

// The player's table. The game keeps it in /game/highscores.ksv and writes
// it through its own code (lock, temporary file, rename); the browser's
// storage is an IDBFS folder at /save. Each rename onto the table sends it
// there at once. A page opened twice has two copies of the table: each page
// adds only its own new results (what its table holds beyond the table it
// last loaded or stored) to the latest stored table, and two pages never
// store at the same moment (a lock of the browser's, where it has them).
(function() {
    var TABLE = '/game/highscores.ksv';
    var SAVED = '/save/highscores.ksv';
    // A store that has not finished by then has failed: a full store's
    // abort never reaches IDBFS's callback.
    var GIVE_UP_MS = 4000;
    var queue = Promise.resolve();
    var base = '';

    function sync(populate) {
        return new Promise(function(resolve, reject) {
            var timer = setTimeout(function() { reject(new Error('no answer from storage')); }, GIVE_UP_MS);
            FS.syncfs(populate, function(error) {
                clearTimeout(timer);
                if (error) {
                    reject(error);
                } else {
                    resolve();
                }
            });
        });
    }
    function read(path) {
        try {
            return FS.readFile(path, {encoding: 'utf8'});
        } catch (e) {
            return null;
        }
    }
    function entries(text) {
        var out = [];
        (text || '').split('\n').forEach(function(line) {
            var at = line.indexOf('=');
            if (at > 0 && /^-?[0-9]+$/.test(line.slice(0, at))) {
                out.push({score: parseInt(line.slice(0, at), 10), line: line});
            }
        });
        return out;
    }
    // The stored table with this page's new results added: those lines of
    // ours beyond what the table held when last loaded or stored (base), so
    // that an equal result of another page is never taken for our own. The
    // best ten, best score first; an equal score stays behind the one
    // already there, as in the game.
    Module.cargotteAddResults = function(stored, ours, base) {
        var before = {};
        entries(base).forEach(function(e) { before[e.line] = (before[e.line] || 0) + 1; });
        var added = entries(ours).filter(function(e) {
            if (before[e.line]) {
                before[e.line]--;
                return false;
            }
            return true;
        });
        var all = entries(stored).concat(added);
        all.forEach(function(e, i) { e.order = i; });
        all.sort(function(a, b) { return b.score - a.score || a.order - b.order; });
        return all.slice(0, 10).map(function(e) { return e.line + '\n'; }).join('');
    };
    function store() {
        var ours = read(TABLE);
        if (ours === null || Module.cargotteNoStorage) {
            return Promise.resolve();
        }
        var merged;
        return sync(true).then(function() {
            merged = Module.cargotteAddResults(read(SAVED), ours, base);
            FS.writeFile(SAVED, merged);
            return sync(false);
        }).then(function() {
            base = merged;
            if (merged !== ours) {
                FS.writeFile(TABLE, merged);
            }
            Module.cargotteSaves = (Module.cargotteSaves || 0) + 1;
        }, function(error) {
            console.warn('cargotte: the table was not stored', error);
            Module.cargotteSaveFailures = (Module.cargotteSaveFailures || 0) + 1;
            if (Module.cargotteNote) {
                Module.cargotteNote('The highscore table could not be kept: this browser\'s storage ' +
                                    'for the page is full or failing. The game goes on.');
            }
        });
    }
    function locked(work) {
        if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
            return navigator.locks.request('cargotte-table', work).catch(function() {});
        }
        return work();
    }

    // Without Web Audio SDL opens no sound device at all (the browser build
    // has no threads for its dummy device): a context that plays nothing
    // lets the game play silently, as the desktop does without a device.
    function SilentAudioContext() {
        this.sampleRate = 44100;
        this.currentTime = 0;
        this.state = 'suspended';
        this.destination = {};
    }
    SilentAudioContext.prototype = {
        createScriptProcessor: function() { return {connect: function() {}, disconnect: function() {}}; },
        resume: function() { return Promise.resolve(); },
        suspend: function() { return Promise.resolve(); },
        close: function() { return Promise.resolve(); }
    };

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function() {
        if (typeof AudioContext === 'undefined' && typeof webkitAudioContext === 'undefined') {
            window.AudioContext = SilentAudioContext;
            Module.cargotteSilent = true;
        }
        FS.mkdirTree('/game');
        FS.mkdirTree('/save');
        addRunDependency('cargotte-table');
        // IDBFS stops the whole program on a browser without IndexedDB.
        var storage = typeof indexedDB !== 'undefined' && indexedDB !== null;
        if (storage) {
            FS.mount(IDBFS, {}, '/save');
        }
        (storage ? sync(true) : Promise.reject(new Error('no IndexedDB'))).then(function() {
            var saved = read(SAVED);
            if (saved !== null) {
                FS.writeFile(TABLE, saved);
                base = saved;
            }
        }, function(error) {
            console.warn('cargotte: no storage', error);
            Module.cargotteNoStorage = true;
            if (Module.cargotteNote) {
                Module.cargotteNote('This browser keeps no storage for the page: the game plays, ' +
                                    'but the highscore table will not be kept once it closes.');
            }
        }).then(function() {
            var rename = FS.rename;
            FS.rename = function(from, to) {
                rename.call(FS, from, to);
                if (PATH.normalize(to) === TABLE || to === 'highscores.ksv') {
                    queue = queue.then(function() { return locked(store); });
                    Module.cargotteSaving = queue;
                }
            };
            removeRunDependency('cargotte-table');
        });
    });
})();
