// SPDX-License-Identifier: MIT
#include "Sequencer.h"

#include "Drums.h"

#include <cmath>
#include <sstream>

namespace soundgen {

Sequencer::Sequencer(double bpmValue, int beats) : bpm(bpmValue), beatsPerBar(beats) {}

// Each position is rounded from its absolute step, so rounding errors don't add up along a song.
// At 120 BPM a step is 2756.25 samples, yet step 16 still lands on 44100.
std::size_t Sequencer::sampleAt(double step) const {
    return secondsToSamples(step * stepSeconds());
}

void Sequencer::note(Signal& out, double step, double pitch, double length, const Instrument& voice,
                     double legato) const {
    // legato shortens only the gate; the release rings on after it. At 120 BPM a two-step note at
    // 0.9 gets a gate of 0.225 s out of 0.25 s.
    mixInto(out, voice.render(pitch, length * stepSeconds() * legato), sampleAt(step));
}

void Sequencer::line(Signal& out, double step, const std::string& tokens, double stepsPerToken,
                     const Instrument& voice, int transpose, double legato) const {
    std::istringstream in(tokens);
    std::string token;
    int pitch = -1;
    double start = step;
    double length = 0.0;
    // A note can only be rendered once its end is known, since each "-" lengthens it. The rest
    // test looks at the untransposed pitch, so transpose can't turn a rest into a note.
    auto flush = [&]() {
        if (pitch >= 0 && length > 0.0) {
            note(out, start, pitch + transpose, length, voice, legato);
        }
        pitch = -1;
        length = 0.0;
    };
    double at = step;
    while (in >> token) {
        if (token == "-") {
            // With two steps per token, "C5 - -" becomes one note of six steps. After a rest, or
            // at the start of the line, the pitch is still negative and the hold stays silent.
            length += stepsPerToken;
        } else {
            flush();
            pitch = parseNote(token);
            start = at;
            length = stepsPerToken;
        }
        at += stepsPerToken;
    }
    // No later token follows to push out the last note.
    flush();
}

void Sequencer::arpeggio(Signal& out, double step, const std::vector<std::string>& chords,
                         const std::vector<int>& pattern, double stepsPerNote, int octave,
                         const Instrument& voice, double legato) const {
    if (pattern.empty() || stepsPerNote <= 0.0) {
        return;
    }
    // The pattern restarts with every bar: six entries over sixteen sixteenths give two full
    // passes and four more notes, then entry 0 again.
    int perBar = static_cast<int>(stepsPerBar() / stepsPerNote);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        Chord chord = Chord::parse(chords[bar]);
        for (int i = 0; i < perBar; ++i) {
            int index = pattern[static_cast<std::size_t>(i) % pattern.size()];
            if (index < 0) {
                continue;
            }
            double at = step + static_cast<double>(bar) * stepsPerBar() + i * stepsPerNote;
            note(out, at, chord.tone(index, octave), stepsPerNote, voice, legato);
        }
    }
}

void Sequencer::drums(Signal& out, double step, const std::string& tokens, double stepsPerToken,
                      float volume) const {
    std::istringstream in(tokens);
    std::string token;
    double at = step;
    while (in >> token) {
        std::size_t where = sampleAt(at);
        // Seeded by position, so a hit sounds the same whatever is laid first.
        auto seed = static_cast<std::uint32_t>(where * 2654435761u + 12345u);
        // Letters in one token share a position, so "kh" lays kick and hat together. The seed
        // offsets give the different drums different seeds there.
        for (char c : token) {
            switch (c) {
            case 'k':
                mixInto(out, kickDrum(seed), where, volume);
                break;
            case 's':
                mixInto(out, snareDrum(seed + 1), where, volume * 0.8f);
                break;
            case 'h':
                mixInto(out, hiHat(seed + 2, false), where, volume * 0.35f);
                break;
            case 'o':
                mixInto(out, hiHat(seed + 3, true), where, volume * 0.3f);
                break;
            default:
                break;
            }
        }
        at += stepsPerToken;
    }
}

} // namespace soundgen
