// SPDX-License-Identifier: MIT
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Smooths a step of the naive wave over the sample on either side of it, so
// that high notes do not fold back as whistles (band-limited steps).
double polyBlep(double t, double dt) {
    if (dt <= 0.0) {
        return 0.0;
    }
    // The correction stands near 1 just before the wrap and at -1 just after it, and dies out one
    // sample to either side. Added to a rise from -1 to 1, it brings both ends to 0 at the edge.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

float oscillate(Wave wave, double phase, double duty, double increment) {
    double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square: {
        // Shifted so that every duty averages to zero: a narrow pulse would
        // otherwise carry an offset that eats headroom.
        double fall = p - duty;
        // Phase counted from the falling edge: p = 0.1 with duty 0.25 gives -0.15, wrapped to
        // 0.85. That edge goes down, so its correction is subtracted.
        fall -= std::floor(fall);
        double s = (p < duty ? 1.0 : -1.0) + polyBlep(p, increment) - polyBlep(fall, increment);
        // At duty 0.25 the plain mean is -0.5, so the levels become 1.5 and -0.5: the result can
        // pass 1.
        return static_cast<float>(s - (2.0 * duty - 1.0));
    }
    case Wave::Triangle:
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw:
        return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, increment));
    case Wave::Sine:
        return static_cast<float>(std::sin(2.0 * M_PI * p));
    }
    return 0.0f;
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::size_t secondsToSamples(double seconds) {
    return seconds > 0.0 ? static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE)) : 0;
}

void mixInto(Signal& target, const Signal& source, std::size_t start, float gain) {
    // A start past the end leaves silence in between. source must be another signal than target,
    // since growing target would lengthen the loop below.
    if (target.size() < start + source.size()) {
        target.resize(start + source.size(), 0.0f);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[start + i] += gain * source[i];
    }
}

void foldLoop(Signal& signal, std::size_t loopLength) {
    if (loopLength == 0) {
        signal.clear();
        return;
    }
    for (std::size_t i = loopLength; i < signal.size(); ++i) {
        // The modulo wraps a long overhang more than once: with a loop of 100, sample 250 lands on
        // 50. Samples are read past the loop and written inside it, so none counts twice.
        signal[i % loopLength] += signal[i];
    }
    signal.resize(loopLength, 0.0f);
}

void fadeEdges(Signal& signal, double fadeIn, double fadeOut) {
    std::size_t n = signal.size();
    std::size_t in = std::min(secondsToSamples(fadeIn), n);
    std::size_t out = std::min(secondsToSamples(fadeOut), n);
    for (std::size_t i = 0; i < in; ++i) {
        signal[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    // The last sample lands exactly on zero.
    for (std::size_t i = 0; i < out; ++i) {
        signal[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

double rms(const Signal& signal) {
    if (signal.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (float s : signal) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(signal.size()));
}

double peak(const Signal& signal) {
    double p = 0.0;
    for (float s : signal) {
        p = std::max(p, static_cast<double>(std::fabs(s)));
    }
    return p;
}

void normalise(Signal& signal, double targetRms, double peakLimit) {
    double r = rms(signal);
    double p = peak(signal);
    if (r <= 0.0 || p <= 0.0) {
        return;
    }
    // The smaller gain wins. With both limits at 1, as the effect recipes pass them, the peak
    // decides, since the RMS cannot exceed it; trimTail's floor is then relative to that peak.
    float gain = static_cast<float>(std::min(targetRms / r, peakLimit / p));
    for (float& s : signal) {
        s *= gain;
    }
}

void trimTail(Signal& signal, double floor) {
    std::size_t end = signal.size();
    while (end > 1 && std::fabs(signal[end - 1]) <= floor) {
        --end;
    }
    signal.resize(end);
}

void normaliseLimited(Signal& signal, double targetRms, double knee, double ceiling) {
    const double room = ceiling - knee;
    auto bend = [&](double x) {
        double a = std::fabs(x);
        if (a <= knee) {
            return x;
        }
        // With knee 0.6 and ceiling 0.87, an input of 0.87 comes out near 0.81. The slope is 1 at
        // the knee, so the curve leaves the straight part without a corner.
        double y = knee + room * std::tanh((a - knee) / room);
        return x < 0 ? -y : y;
    };
    // Each pass bends this untouched copy; bending the result again would pile up the rounding.
    const Signal source = signal;
    double r = rms(source);
    if (r <= 0.0) {
        return;
    }
    // The rounding takes a little level off the loudest parts; raise the gain
    // until the rounded signal meets the target.
    double gain = targetRms / r;
    // Ends within 0.01 percent of the target or after eight passes, as with a target above the
    // ceiling, which no gain can reach.
    for (int pass = 0; pass < 8; ++pass) {
        for (std::size_t i = 0; i < source.size(); ++i) {
            signal[i] = static_cast<float>(bend(gain * source[i]));
        }
        double got = rms(signal);
        if (got <= 0.0 || std::fabs(got / targetRms - 1.0) < 1e-4) {
            break;
        }
        gain *= targetRms / got;
    }
}

} // namespace soundgen
