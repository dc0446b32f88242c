// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_SEQUENCER_H
#define SOUNDGEN_SEQUENCER_H

#include "Chord.h"
#include "Instrument.h"
#include "Signal.h"

#include <string>
#include <vector>

namespace soundgen {

// Lays notes and drum hits into a signal on a grid of steps (a step is a
// sixteenth note). Positions and lengths are in steps and may be fractional;
// everything that rings past the end of the signal grows it, so the caller
// can fold the overhang back with foldLoop.
class Sequencer {
public:
    Sequencer(double bpm, int beatsPerBar);
    virtual ~Sequencer() = default;

    int stepsPerBar() const { return 4 * beatsPerBar; }
    double stepSeconds() const { return 15.0 / bpm; }
    std::size_t sampleAt(double step) const;

    // One note of length steps; the gate closes slightly early so that
    // repeated notes are heard apart.
    void note(Signal& out, double step, double pitch, double length, const Instrument& voice,
              double legato = 0.9) const;

    // A line of blank-separated tokens, each stepsPerToken long: a note name
    // ("C5", "F#4"), "." for a rest or "-" to hold the previous note on.
    // Unreadable tokens are rests.
    void line(Signal& out, double step, const std::string& tokens, double stepsPerToken,
              const Instrument& voice, int transpose = 0, double legato = 0.9) const;

    // Broken chords: one note per token of pattern (a chord tone index, see
    // Chord::tone, or -1 for a rest), one chord per bar, repeating the
    // pattern across the bar.
    void arpeggio(Signal& out, double step, const std::vector<std::string>& chords,
                  const std::vector<int>& pattern, double stepsPerNote, int octave,
                  const Instrument& voice, double legato = 0.9) const;

    // Drum hits: each token is stepsPerToken long and holds any of k (kick),
    // s (snare), h (closed hat), o (open hat); "." is silence.
    void drums(Signal& out, double step, const std::string& tokens, double stepsPerToken,
               float volume) const;

private:
    double bpm;
    int beatsPerBar;
};

} // namespace soundgen

#endif
