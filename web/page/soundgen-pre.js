// SPDX-License-Identifier: MIT
// The sound generator in a worker: renders every sound and music file into
// its own memory file system and posts them to the page, path and bytes, as
// soon as it is loaded. The page writes them where the game reads them.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.print = function(text) { console.log(text); };
Module.printErr = function(text) { console.warn(text); };
Module.onRuntimeInitialized = function() {
    var started = performance.now();
    var status = callMain(['/out']);
    if (status !== 0) {
        postMessage({error: 'the sound generator failed (' + status + ')'});
        return;
    }
    var files = [];
    (function walk(dir) {
        FS.readdir(dir).forEach(function(name) {
            if (name === '.' || name === '..') {
                return;
            }
            var path = dir + '/' + name;
            if (FS.isDir(FS.stat(path).mode)) {
                walk(path);
            } else {
                files.push({path: path.slice('/out/'.length), bytes: FS.readFile(path)});
            }
        });
    })('/out');
    postMessage({files: files, ms: performance.now() - started},
                files.map(function(f) { return f.bytes.buffer; }));
};
