// SPDX-License-Identifier: MIT
#include "SoundEffects.h"

#include "Instrument.h"
#include "LowPass.h"
#include "Noise.h"

#include <cmath>

namespace soundgen {

namespace {

// A sine that rings down exponentially: the building block of knocks and bells.
void ping(Signal& out, double at, double hz, double decay, double gain) {
    // Six decay times take the ring down to about 0.25 percent of its start, so cutting it there
    // leaves hardly a step.
    Signal s(secondsToSamples(decay * 6.0));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double attack = std::min(1.0, t / 0.0008);
        s[i] = static_cast<float>(gain * attack * std::sin(2.0 * M_PI * hz * t) *
                                  std::exp(-t / decay));
    }
    mixInto(out, s, secondsToSamples(at));
}

// Filtered noise that dies away; lowCut removes the rumble below it.
void burst(Signal& out, double at, double decay, double highCut, double lowCut, double gain,
           std::uint32_t seed) {
    Signal s(secondsToSamples(decay * 6.0));
    Noise noise(seed);
    LowPass high(highCut, SAMPLE_RATE);
    LowPass low(lowCut, SAMPLE_RATE);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // The first filter takes off what lies above highCut; subtracting a further low-pass of
        // the result leaves the band down to lowCut. Both must be fed every sample in order.
        float n = high.process(noise.next());
        if (lowCut > 0.0) {
            n -= low.process(n);
        }
        // Noise does not begin at zero as a sine does, so it is this ramp of about 11 samples that
        // makes the start silent.
        double attack = std::min(1.0, t / 0.0005);
        s[i] = static_cast<float>(gain * attack * n * std::exp(-t / decay));
    }
    mixInto(out, s, secondsToSamples(at));
}

void tone(Signal& out, double at, const Instrument& voice, double note, double gate) {
    mixInto(out, voice.render(note, gate), secondsToSamples(at));
}

Instrument chipVoice(Wave wave, double duty, double volume, double cutoff) {
    Instrument voice;
    voice.wave = wave;
    voice.duty = duty;
    voice.volume = volume;
    voice.cutoff = cutoff;
    voice.envelope = Envelope(0.004, 0.06, 0.75, 0.05);
    return voice;
}

} // namespace

Signal switchSound() {
    Signal out;
    // The latch lets go, then the plate lands a moment later and its body
    // rings briefly: enough body for the clack to carry at the effects'
    // level without its attack having to be squashed.
    burst(out, 0.0, 0.003, 6000.0, 1500.0, 0.3, 11);
    // The noise and the two upper rings start together, the lower rings 1 and 3 ms later. The 170
    // Hz ring sets the length: 0.023 + 6 * 0.05 = 0.323 s.
    burst(out, 0.022, 0.02, 3000.0, 300.0, 0.45, 12);
    ping(out, 0.022, 880.0, 0.02, 0.3);
    ping(out, 0.022, 1870.0, 0.006, 0.15);
    ping(out, 0.023, 170.0, 0.05, 0.5);
    ping(out, 0.025, 330.0, 0.035, 0.3);
    return out;
}

Signal clickSound() {
    Signal out;
    ping(out, 0.0, 2100.0, 0.005, 0.7);
    ping(out, 0.0, 1050.0, 0.009, 0.4);
    burst(out, 0.0, 0.002, 5000.0, 2000.0, 0.25, 21);
    return out;
}

Signal backSound() {
    Signal out;
    Instrument beep = chipVoice(Wave::Square, 0.5, 0.55, 2800.0);
    beep.envelope = Envelope(0.006, 0.02, 0.9, 0.015);
    for (int i = 0; i < 3; ++i) {
        tone(out, 0.22 * i, beep, 84.0, 0.11); // about 1050 Hz
    }
    // The idling engine under the beeps.
    Instrument idle = chipVoice(Wave::Saw, 0.5, 0.12, 300.0);
    idle.envelope = Envelope(0.05, 0.1, 0.9, 0.2);
    // Note 31 is about 49 Hz. tone adds to what is there, so the engine starts with the first beep
    // although it is laid last.
    tone(out, 0.0, idle, 31.0, 0.5);
    return out;
}

Signal driveSound() {
    const double length = 0.8;
    Signal out(secondsToSamples(length));
    Noise noise(31);
    LowPass body(500.0, SAMPLE_RATE);
    LowPass rumble(250.0, SAMPLE_RATE);
    double phase = 0.0;
    double firing = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // Revs climb, drop at the gear change and climb again.
        double revs = t < 0.4 ? 22.0 + 40.0 * t / 0.4 : 40.0 + 30.0 * (t - 0.4) / 0.4;
        // The phases are summed step by step because the revs change: at 0.4 s they fall from 62
        // to 40, and multiplying revs by t would make the wave jump there. The saw runs at twice
        // the revs, from 44 to 124 Hz before the change.
        firing += revs / SAMPLE_RATE;
        phase += 2.0 * revs / SAMPLE_RATE;
        // Squared below, the pulse swings the engine's volume between 0.4 and 1, so it throbs
        // without falling silent.
        double pulse = 0.5 + 0.5 * std::cos(2.0 * M_PI * firing);
        double engine =
            body.process(oscillate(Wave::Saw, phase, 0.5)) * (0.4 + 0.6 * pulse * pulse);
        double growl = rumble.process(noise.next()) * 2.0;
        // Swells in as it pulls off, fades as it drives away.
        double level = std::min(1.0, t / 0.1) * std::min(1.0, (length - t) / 0.3);
        out[i] = static_cast<float>(level * (0.9 * engine + 0.5 * growl));
    }
    return out;
}

Signal crateSound() {
    Signal out;
    Signal body(secondsToSamples(0.25));
    double phase = 0.0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // The pitch drops from 120 Hz towards 70, passing 88 after 20 ms; summing the phase keeps
        // the glide smooth.
        phase += (70.0 + 50.0 * std::exp(-t / 0.02)) / SAMPLE_RATE;
        double attack = std::min(1.0, t / 0.001);
        body[i] = static_cast<float>(attack * std::sin(2.0 * M_PI * phase) * std::exp(-t / 0.05));
    }
    mixInto(out, body, 0, 0.9f);
    // A lowCut of 0 leaves the rumble in. This and the rings end within the body's 0.25 s, so the
    // body sets the length.
    burst(out, 0.0, 0.01, 1400.0, 0.0, 0.8, 41);
    ping(out, 0.0, 420.0, 0.025, 0.35);
    ping(out, 0.0, 690.0, 0.017, 0.25);
    return out;
}

Signal pointSound() {
    Signal out;
    Instrument bell = chipVoice(Wave::Square, 0.25, 0.22, 6000.0);
    bell.envelope = Envelope(0.002, 0.2, 0.0, 0.05);
    const double notes[] = {88.0, 92.0, 95.0, 100.0}; // E6 G#6 B6 E7
    for (int i = 0; i < 4; ++i) {
        double at = 0.06 * i;
        tone(out, at, bell, notes[i], 0.25);
        // ping wants hertz where tone takes a note number. Later notes ring longer, and the last
        // ends at 0.18 + 6 * 0.19 = 1.32 s.
        ping(out, at, midiToHz(notes[i]), 0.1 + 0.03 * i, 0.35);
    }
    return out;
}

Signal lifeSound() {
    const double length = 0.55;
    Signal out(secondsToSamples(length));
    LowPass filter(900.0, SAMPLE_RATE);
    double a = 0.0;
    double b = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        a += 82.0 / SAMPLE_RATE;
        b += 86.0 / SAMPLE_RATE;
        // The two waves are 4 Hz apart and so beat four times a second, under a faster tremolo
        // between half and full volume.
        double buzz = 0.5 * (oscillate(Wave::Square, a, 0.5) + oscillate(Wave::Saw, b, 0.5));
        double tremolo = 0.75 + 0.25 * std::sin(2.0 * M_PI * 14.0 * t);
        // t stays below length, so the level never turns negative; it is full from 0.01 to 0.45 s.
        double level = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.1);
        out[i] = static_cast<float>(level * tremolo * filter.process(static_cast<float>(buzz)));
    }
    return out;
}

Signal failSound() {
    Signal out;
    Instrument voice = chipVoice(Wave::Square, 0.5, 0.5, 2400.0);
    const double notes[] = {67.0, 66.0, 65.0}; // G4 F#4 F4
    for (int i = 0; i < 3; ++i) {
        tone(out, 0.27 * i, voice, notes[i], 0.22);
    }
    // Set after the loop, so the three short notes stay steady. The held note starts at 3 * 0.27 =
    // 0.81 s, in step with them.
    voice.vibratoDepth = 0.4;
    voice.vibratoRate = 6.0;
    voice.vibratoDelay = 0.1;
    voice.envelope = Envelope(0.004, 0.1, 0.8, 0.25);
    tone(out, 0.81, voice, 64.0, 0.55); // E4, wavering
    Instrument bass = chipVoice(Wave::Triangle, 0.5, 0.5, 0.0);
    bass.envelope = Envelope(0.004, 0.1, 0.8, 0.25);
    tone(out, 0.81, bass, 40.0, 0.55);
    return out;
}

Signal winSound() {
    Signal out;
    Instrument trumpet = chipVoice(Wave::Square, 0.25, 0.45, 4500.0);
    struct Step {
        double at;
        double note;
        double gate;
    };
    // Up the chord, a breath, then up again to the held top note.
    const Step run[] = {{0.0, 67.0, 0.09}, {0.11, 72.0, 0.09}, {0.22, 76.0, 0.09},
                        {0.33, 79.0, 0.2}, {0.58, 76.0, 0.09}, {0.69, 79.0, 0.09}};
    for (const Step& s : run) {
        tone(out, s.at, trumpet, s.note, s.gate);
    }
    Instrument top = trumpet;
    top.vibratoDepth = 0.2;
    top.vibratoDelay = 0.15;
    top.envelope = Envelope(0.004, 0.1, 0.7, 0.3);
    // The run's last notes lie 0.11 s apart, and 0.69 + 0.11 = 0.8 brings the top note in on time.
    // The chord and bass share its start and gate.
    tone(out, 0.8, top, 84.0, 0.6);
    Instrument chord = chipVoice(Wave::Triangle, 0.5, 0.3, 0.0);
    chord.envelope = Envelope(0.01, 0.1, 0.7, 0.3);
    // The notes add up and may pass full scale; samples are floats and the caller sets the level,
    // so nothing is clipped here.
    for (double note : {64.0, 67.0, 72.0}) {
        tone(out, 0.8, chord, note, 0.6);
    }
    // Raised once the chord's three notes are rendered, so only the bass gets it.
    chord.volume = 0.5;
    tone(out, 0.8, chord, 48.0, 0.6);
    return out;
}

} // namespace soundgen
