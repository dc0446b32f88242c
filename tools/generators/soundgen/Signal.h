// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_SIGNAL_H
#define SOUNDGEN_SIGNAL_H

#include <cstddef>
#include <vector>

// Helpers on whole signals: float samples at SAMPLE_RATE, full scale at +-1.
namespace soundgen {

constexpr int SAMPLE_RATE = 22050;

using Signal = std::vector<float>;

enum class Wave { Square, Triangle, Saw, Sine };

// One sample of a waveform at phase (in cycles; only the fraction counts).
// duty is the high part of a square's cycle, from 0 to 1; other waves ignore it.
// increment is the phase step per sample: with it the steps of the square and
// the saw are band-limited; 0 gives the naive wave. Every wave averages to
// zero over a cycle.
float oscillate(Wave wave, double phase, double duty, double increment = 0.0);

double midiToHz(double note);
std::size_t secondsToSamples(double seconds);

// Adds source into target from sample start on, growing target as needed.
void mixInto(Signal& target, const Signal& source, std::size_t start, float gain = 1.0f);

// Turns a render longer than one pass into a seamless loop of loopLength
// samples: whatever rang on past the end (release tails, echoes) is added back
// onto the head, where the next pass would be sounding it. A render shorter
// than loopLength is padded with silence.
void foldLoop(Signal& signal, std::size_t loopLength);

// Linear fade of the first fadeIn and last fadeOut seconds, so that a sound
// starts and stops at zero. Fades longer than the signal are shortened.
void fadeEdges(Signal& signal, double fadeIn, double fadeOut);

double rms(const Signal& signal);
double peak(const Signal& signal);

// Scales the signal to the given RMS level, or less if its peak would then
// pass peakLimit. A silent signal is left alone.
void normalise(Signal& signal, double targetRms, double peakLimit);

// Cuts the silence a render leaves at its end: everything after the last
// sample louder than floor (full scale 1). Leaves at least one sample.
void trimTail(Signal& signal, double floor);

// Scales the signal to the given RMS level and rounds its peaks off so that
// none passes ceiling: samples below knee pass unchanged, louder ones bend
// smoothly towards the ceiling. Sample by sample, so a loop still joins; the
// RMS is met again after the rounding. knee < ceiling; a silent signal is
// left alone.
void normaliseLimited(Signal& signal, double targetRms, double knee, double ceiling);

} // namespace soundgen

#endif
