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
    return next.then(function() { stats.resumedAt = performance.now(); });
};

// The player's table. The game keeps it in /game/highscores.ksv and writes
// it through its own code (lock, temporary file, rename); the browser's
// storage is an IDBFS folder at /save. Each rename onto the table sends it
// there at once. A page opened twice has two copies of the table: before it
// stores its own, a page reads what the other stored and keeps the best ten
// of both, so that no name is lost.
(function() {
    var TABLE = '/game/highscores.ksv';
    var SAVED = '/save/highscores.ksv';
    var queue = Promise.resolve();

    function sync(populate) {
        return new Promise(function(resolve) {
            FS.syncfs(populate, function(error) {
                if (error) {
                    console.warn('cargotte: storage sync failed', error);
                }
                resolve();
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
    // The best ten of both tables: every entry of ours, and those of theirs
    // that ours does not hold as often, best score first (ours first on a
    // tie, as the game keeps an older entry ahead of a new equal one).
    Module.cargotteMergeTables = function(ours, theirs) {
        var mine = entries(ours);
        var count = {};
        mine.forEach(function(e) { count[e.line] = (count[e.line] || 0) + 1; });
        var all = mine.slice();
        entries(theirs).forEach(function(e) {
            if (count[e.line]) {
                count[e.line]--;
            } else {
                all.push(e);
            }
        });
        all.forEach(function(e, i) { e.order = i; });
        all.sort(function(a, b) { return b.score - a.score || a.order - b.order; });
        return all.slice(0, 10).map(function(e) { return e.line + '\n'; }).join('');
    };
    function store() {
        var ours = read(TABLE);
        if (ours === null) {
            return Promise.resolve();
        }
        return sync(true).then(function() {
            var merged = Module.cargotteMergeTables(ours, read(SAVED));
            FS.writeFile(SAVED, merged);
            if (merged !== ours) {
                FS.writeFile(TABLE, merged);
            }
            return sync(false);
        }).then(function() {
            Module.cargotteSaves = (Module.cargotteSaves || 0) + 1;
        });
    }

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function() {
        FS.mkdirTree('/game');
        FS.mkdirTree('/save');
        FS.mount(IDBFS, {}, '/save');
        addRunDependency('cargotte-table');
        sync(true).then(function() {
            var saved = read(SAVED);
            if (saved !== null) {
                FS.writeFile(TABLE, saved);
            }
            var rename = FS.rename;
            FS.rename = function(from, to) {
                rename.call(FS, from, to);
                if (PATH.normalize(to) === TABLE || to === 'highscores.ksv') {
                    queue = queue.then(store);
                    Module.cargotteSaving = queue;
                }
            };
            removeRunDependency('cargotte-table');
        });
    });
})();
