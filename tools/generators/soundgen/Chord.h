// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_CHORD_H
#define SOUNDGEN_CHORD_H

#include <string>

namespace soundgen {

// A major or minor triad, named the usual way: "C", "Am", "F#", "Bbm".
struct Chord {
    int root = 0; // pitch class, 0 = C
    bool minor = false;

    // An unreadable name gives the C major triad.
    static Chord parse(const std::string& name);
    // MIDI pitch of chord tone index (0 root, 1 third, 2 fifth, 3 the root an
    // octave up, and so on) with the root in the given octave (C4 = 60).
    int tone(int index, int octave) const;
};

// MIDI pitch of a note name such as "C4", "F#3" or "Bb5"; -1 if unreadable.
int parseNote(const std::string& name);

} // namespace soundgen

#endif
