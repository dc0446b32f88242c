// SPDX-License-Identifier: MIT
// What the Windows game sets up before its main runs, as the Linux
// launcher does before it starts the game: the data (media/, levels/) is
// read from the program's own folder whatever folder it was started in, the
// highscore table lives in the player's application data
// (%APPDATA%\Cargotte\highscores.ksv), and without a sound device the game
// plays silently instead of stopping.
#include "highscore/HighscoreTable.h"

#include <SDL.h>
#include <cstdlib>
#include <string>
#include <windows.h>

namespace {

std::wstring wide(const char* utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(length > 0 ? static_cast<size_t>(length) : 1u, L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &out[0], length);
    }
    return out;
}

// Opens the sound device the game will ask for, and closes it again; when
// it can't be opened, SDL's dummy driver stands in, as the launcher does
// with SDL_AUDIODRIVER=dummy.
void chooseSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want;
        SDL_zero(want);
        want.freq = 22050;
        want.format = AUDIO_S16;
        want.channels = 1;
        want.samples = 512;
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (device != 0) {
            SDL_CloseAudioDevice(device);
            return;
        }
    }
    // The C library's own copy of the environment too, which SDL_setenv
    // leaves as it was.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ::_putenv_s("SDL_AUDIODRIVER", "dummy");
}

struct WindowsStart {
    std::string table;

    WindowsStart() {
        if (char* base = SDL_GetBasePath()) {
            SetCurrentDirectoryW(wide(base).c_str());
            SDL_free(base);
        }
        // SDL makes the folder if it is not there yet; the table itself is
        // made by the first save.
        if (char* pref = SDL_GetPrefPath(nullptr, "Cargotte")) {
            table = std::string(pref) + "highscores.ksv";
            SDL_free(pref);
            HighscoreTable::DEFAULT_PATH = table.c_str();
        }
        chooseSound();
    }
};

const WindowsStart start;

} // namespace
