// SPDX-License-Identifier: MIT
// Renders every sound and music file of the game's media table into the
// directory given on the command line (the game's working directory, which
// gets the table's "media/..." paths below it). Fails, writing nothing more,
// when a row of the table has no recipe or a recipe has no row.

#include "Recipes.h"
#include "WavWriter.h"

#include "engine/ResourceTable.h"

#include <filesystem>
#include <iostream>
#include <set>
#include <vector>

namespace {

bool renderAll(const std::filesystem::path& root, const std::vector<tamo::ResourceEntry>& table,
               const std::map<std::string, soundgen::Recipe>& recipes, const char* kind) {
    std::set<std::string> unused;
    for (const auto& recipe : recipes) {
        unused.insert(recipe.first);
    }
    for (const auto& row : table) {
        if (recipes.count(row.name) == 0) {
            std::cerr << "cargotte-soundgen: no recipe for " << kind << " \"" << row.name << "\"\n";
            return false;
        }
        unused.erase(row.name);
    }
    if (!unused.empty()) {
        std::cerr << "cargotte-soundgen: " << kind << " recipe \"" << *unused.begin()
                  << "\" is not in the media table\n";
        return false;
    }
    for (const auto& row : table) {
        std::filesystem::path path = root / row.file;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (!soundgen::writeWav(path.string(), recipes.at(row.name)())) {
            std::cerr << "cargotte-soundgen: cannot write " << path.string() << "\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: cargotte-soundgen OUTPUT_DIRECTORY\n";
        return 2;
    }
    std::filesystem::path root = argv[1];
    if (!renderAll(root, tamo::soundTable(), soundgen::soundRecipes(), "sound") ||
        !renderAll(root, tamo::musicTable(), soundgen::musicRecipes(), "music")) {
        return 1;
    }
    return 0;
}
