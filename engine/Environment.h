// SPDX-License-Identifier: MIT
#ifndef TAMO_ENVIRONMENT_H
#define TAMO_ENVIRONMENT_H

#include <cstdlib>

namespace tamo {

// Sets the environment variable name to value unless it is set already: a
// caller's own choice (of SDL's drivers, say) is kept. POSIX's setenv, which
// Windows lacks. Needs no SDL.
inline void setEnvironmentDefault(const char* name, const char* value) {
#ifdef _WIN32
    if (std::getenv(name) == nullptr) {
        ::_putenv_s(name, value);
    }
#else
    ::setenv(name, value, 0);
#endif
}

} // namespace tamo

#endif
