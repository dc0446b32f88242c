// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_RECIPES_H
#define SOUNDGEN_RECIPES_H

#include "Signal.h"

#include <map>
#include <string>

// What the generator renders for each short name of the game's media table,
// levels included: the finished signal, ready to be written.
namespace soundgen {

using Recipe = Signal (*)();

const std::map<std::string, Recipe>& soundRecipes();
const std::map<std::string, Recipe>& musicRecipes();

} // namespace soundgen

#endif
