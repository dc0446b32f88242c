// SPDX-License-Identifier: MIT
#include "Chord.h"

#include <cctype>

namespace soundgen {

namespace {

// Gives semitones above C, for upper or lower case; -1 can't clash with a pitch class, which runs
// from 0 to 11.
int pitchClass(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return -1;
    }
}

// Reads a letter and an optional accidental from name at pos; -1 if none.
int readPitchClass(const std::string& name, std::size_t& pos) {
    if (pos >= name.size()) {
        return -1;
    }
    int pc = pitchClass(name[pos++]);
    if (pc < 0) {
        return -1;
    }
    if (pos < name.size() && name[pos] == '#') {
        ++pc;
        ++pos;
    } else if (pos < name.size() && name[pos] == 'b') {
        --pc;
        ++pos;
    }
    // Adding 12 first keeps the remainder from going negative: Cb is -1 and wraps to 11, B# is 12
    // and wraps to 0.
    return (pc + 12) % 12;
}

} // namespace

Chord Chord::parse(const std::string& name) {
    std::size_t pos = 0;
    Chord chord;
    int pc = readPitchClass(name, pos);
    if (pc < 0) {
        return chord;
    }
    chord.root = pc;
    chord.minor = pos < name.size() && name[pos] == 'm';
    return chord;
}

int Chord::tone(int index, int octave) const {
    static const int major[] = {0, 4, 7};
    static const int minorSteps[] = {0, 3, 7};
    const int* steps = minor ? minorSteps : major;
    // Three indices climb one octave. For Am, tone(4, 4) is 60 + 9 + 12 + 3 = 84: the A an octave
    // up, plus a minor third.
    return 12 * (octave + 1) + root + 12 * (index / 3) + steps[index % 3];
}

int parseNote(const std::string& name) {
    if (name.empty()) {
        return -1;
    }
    // Counted from the letter, so that B#4 and Cb4 keep the octave as written.
    int pitch = pitchClass(name[0]);
    std::size_t pos = 1;
    if (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
        pitch += name[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // The letter is tested again because pitch alone can't tell: Cb is a valid -1, while H# has
    // become 0. A single octave digit must end the name, so C10 is refused.
    if (pitchClass(name[0]) < 0 || pos + 1 != name.size() ||
        !std::isdigit(static_cast<unsigned char>(name[pos]))) {
        return -1;
    }
    return 12 * (name[pos] - '0' + 1) + pitch;
}

} // namespace soundgen
