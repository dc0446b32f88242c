/* SPDX-License-Identifier: MIT
 * What the browser build sets up before the game's main runs. */
#include <emscripten.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

/* Emscripten's C library starts with a umask of 0777, under which the
 * highscore table would be saved with mode 0000 and never read again; the
 * game's data lives in /game, where the page put media/ and levels/. */
__attribute__((constructor)) static void cargotteWebStart(void) {
    umask(022);
    if (chdir("/game") != 0) {
        emscripten_log(EM_LOG_ERROR, "cargotte: no /game folder");
    }
}

/* For the browser tests: the digest cargotte-frames takes of a desktop
 * frame (FNV-1a over the visible bytes), as sixteen hex digits. */
EMSCRIPTEN_KEEPALIVE const char* cargotte_web_frame_digest(const unsigned char* pixels, int pitch,
                                                           int width, int height) {
    static char text[17];
    uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = pixels + y * pitch;
        for (int i = 0; i < width * 2; ++i) {
            hash = (hash ^ row[i]) * 1099511628211ull;
        }
    }
    snprintf(text, sizeof text, "%016llx", (unsigned long long)hash);
    return text;
}
