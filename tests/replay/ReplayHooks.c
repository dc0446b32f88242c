// SPDX-License-Identifier: MIT
/* Preloaded into the unchanged game for a replay in a real window (see
 * README.md here). It does two things:
 *
 * - time() returns CARGOTTE_FIXED_TIME, so that the game's srand(time(0))
 *   gets the seed of the headless run being replayed;
 * - it writes what the game did to CARGOTTE_REPLAY_LOG, one line each, with
 *   the wall-clock time in milliseconds first:
 *     <ms> open <path>                 a file opened (the level: the start)
 *     <ms> press | release             a touch as the game polled it
 *     <ms> sound <file> <rand calls>   a sound played, and how many random
 *                                      numbers the game drew since the last
 *                                      line (a delivery's stars draw three
 *                                      each, which gives the crate's value)
 * Everything else is passed on untouched to the real functions. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>

typedef struct Mix_Chunk Mix_Chunk;

static FILE* logFile;
static long randCalls;
static char lastOpened[256];
static struct {
    Mix_Chunk* chunk;
    char name[256];
} chunks[64];
static int chunkCount;

static void* next(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

static FILE* realFopen(const char* path, const char* mode) {
    static FILE* (*real)(const char*, const char*);
    if (!real) {
        real = (FILE * (*)(const char*, const char*)) next("fopen64");
    }
    return real(path, mode);
}

static void note(const char* format, const char* text, long number) {
    if (!logFile) {
        const char* path = getenv("CARGOTTE_REPLAY_LOG");
        if (!path || !*path) {
            return;
        }
        logFile = realFopen(path, "w");
        if (!logFile) {
            return;
        }
        setvbuf(logFile, NULL, _IOLBF, 0);
    }
    struct timeval now;
    gettimeofday(&now, NULL);
    fprintf(logFile, "%lld ", (long long)now.tv_sec * 1000 + now.tv_usec / 1000);
    fprintf(logFile, format, text, number);
    fputc('\n', logFile);
}

time_t time(time_t* out) {
    const char* fixed = getenv("CARGOTTE_FIXED_TIME");
    time_t value;
    if (fixed && *fixed) {
        value = (time_t)strtoll(fixed, NULL, 10);
    } else {
        struct timeval now;
        gettimeofday(&now, NULL);
        value = now.tv_sec;
    }
    if (out) {
        *out = value;
    }
    return value;
}

#if defined(__TIMESIZE) && __TIMESIZE == 32
/* Where time_t has 32 bits (armhf), a game built with 64-bit times
 * (_TIME_BITS=64) calls glibc's 64-bit name instead; this library itself is
 * built without, so that it can define both names. */
long long __time64(long long* out) {
    const long long value = (long long)time(NULL);
    if (out) {
        *out = value;
    }
    return value;
}
#endif

/* The game draws its numbers from a generator of its own, which a preloaded
 * library cannot wrap: the game exports its count of draws instead. */
static long randCallsSoFar(void) {
    static unsigned long (*draws)(void);
    if (!draws) {
        draws = (unsigned long (*)(void))dlsym(RTLD_DEFAULT, "cargotte_random_draws");
    }
    return draws ? (long)draws() : 0;
}

static void noteOpen(const char* path) {
    if (path && strstr(path, "/media/") == NULL && strncmp(path, "media/", 6) != 0 &&
        strncmp(path, "/", 1) != 0) {
        note("open %s", path, 0);
    }
}

FILE* fopen(const char* path, const char* mode) {
    noteOpen(path);
    return realFopen(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    noteOpen(path);
    return realFopen(path, mode);
}

/* The level reader opens its files with open(), not fopen(), so that a FIFO
 * cannot block it: both ways in are noted. */
typedef int (*OpenFunction)(const char*, int, ...);

static int openThrough(const char* name, const char* path, int flags, va_list arguments) {
    static OpenFunction real[2];
    const int which = strcmp(name, "open") == 0 ? 0 : 1;
    if (!real[which]) {
        real[which] = (OpenFunction)next(name);
    }
    noteOpen(path);
    if (flags & (O_CREAT | O_TMPFILE)) {
        const mode_t mode = (mode_t)va_arg(arguments, int);
        return real[which](path, flags, mode);
    }
    return real[which](path, flags);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openThrough("open", path, flags, arguments);
    va_end(arguments);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openThrough("open64", path, flags, arguments);
    va_end(arguments);
    return fd;
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    static SDL_RWops* (*real)(const char*, const char*);
    if (!real) {
        real = (SDL_RWops * (*)(const char*, const char*)) next("SDL_RWFromFile");
    }
    const char* base = file ? strrchr(file, '/') : NULL;
    snprintf(lastOpened, sizeof lastOpened, "%s", base ? base + 1 : file ? file : "");
    return real(file, mode);
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    static Mix_Chunk* (*real)(SDL_RWops*, int);
    if (!real) {
        real = (Mix_Chunk * (*)(SDL_RWops*, int)) next("Mix_LoadWAV_RW");
    }
    Mix_Chunk* chunk = real(src, freesrc);
    if (chunk && chunkCount < 64) {
        chunks[chunkCount].chunk = chunk;
        snprintf(chunks[chunkCount].name, sizeof chunks[chunkCount].name, "%s", lastOpened);
        ++chunkCount;
    }
    return chunk;
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    static int (*real)(int, Mix_Chunk*, int, int);
    if (!real) {
        real = (int (*)(int, Mix_Chunk*, int, int))next("Mix_PlayChannelTimed");
    }
    const char* name = "?";
    for (int i = 0; i < chunkCount; ++i) {
        if (chunks[i].chunk == chunk) {
            name = chunks[i].name;
        }
    }
    const long drawn = randCallsSoFar();
    note("sound %s %ld", name, drawn - randCalls);
    randCalls = drawn;
    return real(channel, chunk, loops, ticks);
}

int SDL_PollEvent(SDL_Event* event) {
    static int (*real)(SDL_Event*);
    if (!real) {
        real = (int (*)(SDL_Event*))next("SDL_PollEvent");
    }
    const int got = real(event);
    if (got && event) {
        if (event->type == SDL_MOUSEBUTTONDOWN) {
            note("press%s", "", 0);
        } else if (event->type == SDL_MOUSEBUTTONUP) {
            note("release%s", "", 0);
        }
    }
    return got;
}
