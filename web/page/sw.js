// SPDX-License-Identifier: MIT
// The game offline: every file of one release in a cache named after it,
// served cache-first whatever the host says about caching. The build fills
// in the release's name (a digest of its files) and its files.
'use strict';
var RELEASE = '@VERSION@';
var FILES = Object.keys({@FILES@});
var CACHE = 'cargotte-' + RELEASE;
// What the page needs before its loader runs. The loader's own downloads
// (the game, its gzip or plain form) are kept as they arrive, by this worker
// or, on a first visit, by the page itself: a first visit moves them once.
var SHELL = ['./', 'index.html', 'manifest.webmanifest', 'favicon.png', 'icon-192.png',
             'icon-512.png', 'icon-maskable-512.png'];
var GAME = FILES.filter(function(name) { return /^cargotte[.-]/.test(name); });

function fresh(name) {
    return fetch(new Request(name, {cache: 'no-store'})).then(function(response) {
        if (!response.ok) {
            throw new Error(name + ': ' + response.status);
        }
        return response;
    });
}

self.addEventListener('install', function(event) {
    event.waitUntil(caches.keys().then(function(names) {
        // A release after another one fetches its game now, the form this
        // browser loads, so that the old release stays whole until this one
        // is.
        var update = names.some(function(name) { return /^cargotte-/.test(name) && name !== CACHE; });
        var gz = typeof DecompressionStream === 'function';
        var wanted = SHELL.concat(update ? GAME.filter(function(name) {
            return /\.gz$/.test(name) === gz;
        }) : []);
        return caches.open(CACHE).then(function(cache) {
            return Promise.all(wanted.map(function(name) {
                return fresh(name).then(function(response) { return cache.put(name, response); });
            }));
        });
    }));
});

// The old release goes when this one takes over: only once every page of
// the old one has closed, so that no page ever runs on two releases.
self.addEventListener('activate', function(event) {
    event.waitUntil(caches.keys().then(function(names) {
        return Promise.all(names.filter(function(name) {
            return /^cargotte-/.test(name) && name !== CACHE;
        }).map(function(name) { return caches.delete(name); }));
    }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
    var request = event.request;
    var url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin) {
        return;
    }
    var scope = new URL(self.registration.scope);
    var name = url.pathname.slice(scope.pathname.length);
    if (name === '' || request.mode === 'navigate') {
        name = 'index.html';
    }
    if (FILES.indexOf(name) < 0 && SHELL.indexOf(name) < 0) {
        return;
    }
    event.respondWith(caches.open(CACHE).then(function(cache) {
        return cache.match(name).then(function(hit) {
            return hit || fresh(name).then(function(response) {
                // A full store must not keep the game from loading.
                return cache.put(name, response.clone()).catch(function() {}).then(function() {
                    return response;
                });
            });
        });
    }));
});
