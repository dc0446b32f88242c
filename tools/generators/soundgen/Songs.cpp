// SPDX-License-Identifier: MIT
#include "Songs.h"

#include "Sequencer.h"

#include <string>
#include <vector>

namespace soundgen {

namespace {

// Every copy ends in a blank, the last one too, so the tokens of neighbouring copies stay apart
// and another pattern can be appended directly to the result.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text + " ";
    }
    return out;
}

// The vibrato waits 0.18 s, so an eighth at 120 BPM, whose gate is 0.225 s, is almost over before
// it starts to waver; held notes get it in full. Its rate stays at the Instrument default.
Instrument pulseLead(double duty, double volume) {
    Instrument lead;
    lead.wave = Wave::Square;
    lead.duty = duty;
    lead.envelope = Envelope(0.004, 0.09, 0.65, 0.07);
    lead.volume = volume;
    lead.vibratoDepth = 0.18;
    lead.vibratoDelay = 0.18;
    lead.cutoff = 5200.0;
    return lead;
}

// Depth and detune keep their zero defaults, so this voice is a single steady pulse. Songs that
// need a different colour change the returned copy.
Instrument arpVoice(double volume) {
    Instrument arp;
    arp.wave = Wave::Square;
    arp.duty = 0.125;
    arp.envelope = Envelope(0.002, 0.05, 0.35, 0.03);
    arp.volume = volume;
    arp.cutoff = 3500.0;
    return arp;
}

// The cutoff stays at 0, which leaves the triangle unfiltered. Duty has no effect on this wave.
Instrument triangleBass(double volume) {
    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.envelope = Envelope(0.003, 0.12, 0.8, 0.04);
    bass.volume = volume;
    return bass;
}

// The second oscillator, 0.08 semitones away, drifts slowly against the first and makes the held
// tone shimmer.
Instrument softPad(double volume) {
    Instrument pad;
    pad.wave = Wave::Square;
    pad.duty = 0.5;
    pad.detune = 0.08;
    pad.envelope = Envelope(0.12, 0.3, 0.7, 0.35);
    pad.volume = volume;
    pad.cutoff = 1400.0;
    return pad;
}

// Lays a section's melody, one string of tokens per bar, from bar on.
void melody(const Sequencer& seq, Signal& out, int bar, const std::vector<std::string>& bars,
            double stepsPerToken, const Instrument& voice, int transpose = 0) {
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Every bar is a separate line, so a string must fill its own bar: eight tokens of two
        // steps make the sixteen steps of a 4/4 bar. A hold can't reach over the bar line; a "-"
        // at the start of a string is silent.
        seq.line(out, (bar + static_cast<double>(i)) * seq.stepsPerBar(), bars[i], stepsPerToken,
                 voice, transpose);
    }
}

Signal finish(const Sequencer& seq, Signal& out, int bars) {
    // Folding has to come after the last layer, or tails laid later would stick out past the loop.
    // The length is taken from the bar count rather than from the signal, so the loop stays on the
    // beat however long the final notes ring.
    foldLoop(out, seq.sampleAt(static_cast<double>(bars) * seq.stepsPerBar()));
    return out;
}

} // namespace

Signal menuSong() {
    // A step lasts 0.125 s and a bar 2 s, so the sixteen bars loop after 32 s.
    Sequencer seq(120.0, 4);
    Signal out;
    // Must match the number of chords and of tune strings: the bass loop indexes chords by bar,
    // and anything laid beyond this count would be folded back over the start.
    const int bars = 16;
    const std::vector<std::string> chords = {"C", "Am", "F",  "G",  "C", "Am", "F", "G",
                                             "F", "G",  "Em", "Am", "F", "G",  "C", "G"};
    const std::vector<std::string> tune = {
        "G5 - E5 G5 C6 - G5 -",   "A5 - E5 A5 C6 - B5 A5", "F5 - A5 C6 D6 - C6 A5",
        "G5 - - - D5 - G5 -",     "G5 - E5 G5 C6 - E6 -",  "D6 C6 B5 A5 E5 - A5 -",
        "F5 A5 C6 A5 G5 - F5 E5", "D5 - G5 - B5 - D6 -",   "A5 - - C6 A5 - F5 -",
        "B5 - - D6 B5 - G5 -",    "G5 - E5 - B5 - G5 -",   "A5 - - - C6 - E6 -",
        "F6 - E6 - D6 - C6 -",    "D6 - C6 - B5 - A5 -",   "G5 - E5 - C5 - E5 G5",
        "B5 - - - D6 - - -"};
    melody(seq, out, 0, tune, 2.0, pulseLead(0.25, 0.42));

    // The six-note pattern doesn't divide the sixteen sixteenths evenly, so its accents shift
    // against the beat within a bar and fall back into place at the next one.
    seq.arpeggio(out, 0.0, chords, {0, 1, 2, 3, 2, 1}, 1.0, 4, arpVoice(0.13));
    // A second voice a sixth under the tune in the B section lifts it.
    Instrument echo = pulseLead(0.5, 0.16);
    echo.cutoff = 2500.0;
    // The start bar and the offset into tune have to agree, or the second voice would play against
    // the wrong bars. Nine semitones down turns A5 into C5.
    melody(seq, out, 8, std::vector<std::string>(tune.begin() + 8, tune.end()), 2.0, echo, -9);

    for (int bar = 0; bar < bars; ++bar) {
        Chord chord = Chord::parse(chords[static_cast<std::size_t>(bar)]);
        int root = chord.tone(0, 2);
        int fifth = chord.tone(2, 2);
        // Root, octave, fifth, octave in eighths; the eight notes of a bar go round this twice.
        std::vector<int> walk = {root, root + 12, fifth, root + 12};
        for (int i = 0; i < 8; ++i) {
            // A legato of 0.8 closes the gate after 0.2 s of each 0.25 s eighth, which keeps the
            // repeated bass notes distinct.
            seq.note(out, bar * 16 + i * 2, walk[static_cast<std::size_t>(i % 4)], 2.0,
                     triangleBass(0.5), 0.8);
        }
    }

    std::string beat = "kh . h . sh . h . kh . h k sh . h .";
    std::string busy = "kh . h h sh . h . kh . h k sh . h h";
    // Eight bars, seven busier ones and a closing fill make sixteen. Each pattern holds sixteen
    // tokens of one step; a missing token would pull all later hits forward.
    seq.drums(out, 0.0, repeat(beat, 8) + repeat(busy, 7) + "kh . h . sh . sh . kh . sh . sh s s s",
              1.0, 0.55f);
    return finish(seq, out, bars);
}

Signal gameSong() {
    // A step lasts 15 / 130 s, about 0.115 s, so a bar takes roughly 1.85 s and the 24 bars about
    // 44 s.
    Sequencer seq(130.0, 4);
    Signal out;
    // A A' B A'' bridge A': 24 bars.
    const std::vector<std::string> a = {"Am", "F", "G", "Em"};
    const std::vector<std::string> a2 = {"Am", "F", "G", "E"};
    const std::vector<std::string> b = {"F", "G", "C", "E"};
    const std::vector<std::string> bridge = {"Dm", "Am", "Dm", "E"};
    std::vector<std::string> chords;
    // The order here fixes where the sections start: bars 0, 4, 8, 12, 16 and 20. The melody,
    // arpeggio and bass code below uses these numbers directly, so moving or resizing a section
    // means changing them too.
    for (const auto* part : {&a, &a2, &b, &a, &bridge, &a2}) {
        chords.insert(chords.end(), part->begin(), part->end());
    }
    const int bars = static_cast<int>(chords.size());

    const std::vector<std::string> tuneA = {"E5 - A5 - G5 E5 D5 E5", "C5 - F5 - E5 C5 A4 C5",
                                            "D5 - G5 - F5 D5 B4 D5", "E5 - B4 - E5 - G5 -"};
    const std::vector<std::string> tuneA2 = {"E5 - A5 - G5 E5 D5 E5", "C5 - F5 - E5 C5 A4 C5",
                                             "D5 - G5 - B5 - A5 G5", "E5 - D5 - B4 - G#4 -"};
    const std::vector<std::string> tuneB = {"A5 - C6 - A5 - F5 -", "B5 - D6 - B5 - G5 -",
                                            "C6 - E6 - D6 C6 B5 G5", "B5 - - - G#5 - E5 -"};
    const std::vector<std::string> tuneA3 = {"A5 - E5 A5 C6 B5 A5 G5", "F5 - C5 F5 A5 G5 F5 E5",
                                             "D5 G5 B5 G5 D6 - B5 G5", "B5 - G5 - E5 - B4 -"};
    const std::vector<std::string> tuneBridge = {"F5 - - - E5 - D5 -", "E5 - - - - - C5 -",
                                                 "D5 - F5 - A5 - G5 F5", "E5 - - - G#5 - B5 -"};

    Instrument lead = pulseLead(0.25, 0.38);
    Instrument brightLead = pulseLead(0.125, 0.36);
    Instrument slowLead = pulseLead(0.5, 0.3);
    // The bridge has longer notes, so a deeper vibrato has time to be heard; the lower cutoff
    // takes some edge off the tone.
    slowLead.vibratoDepth = 0.3;
    slowLead.cutoff = 3000.0;
    melody(seq, out, 0, tuneA, 2.0, lead);
    melody(seq, out, 4, tuneA2, 2.0, lead);
    melody(seq, out, 8, tuneB, 2.0, brightLead);
    // This variant plays over the chords of the first section, which return at bar 12.
    melody(seq, out, 12, tuneA3, 2.0, brightLead);
    melody(seq, out, 16, tuneBridge, 2.0, slowLead);
    melody(seq, out, 20, tuneA2, 2.0, lead);
    // Third under the tune when it comes back, so the repeat is not a copy.
    Instrument harmony = pulseLead(0.5, 0.14);
    harmony.cutoff = 2200.0;
    melody(seq, out, 20, tuneA2, 2.0, harmony, -3);

    // Arpeggio: sixteenths, rising then falling; quieter in the bridge.
    std::vector<std::string> busyChords(chords.begin(), chords.begin() + 16);
    // The first sixteen bars share one pattern. The bridge and the return are laid separately
    // because the bridge has its own pattern, speed and volume.
    seq.arpeggio(out, 0.0, busyChords, {0, 2, 3, 4, 3, 2}, 1.0, 4, arpVoice(0.11));
    // Positions are in steps, so bar 16 is step 256. Four entries of two steps each fill half a
    // bar and play twice.
    seq.arpeggio(out, 16.0 * 16, bridge, {0, 1, 2, 1}, 2.0, 4, arpVoice(0.09));
    seq.arpeggio(out, 20.0 * 16, a2, {0, 2, 3, 4, 3, 2}, 1.0, 4, arpVoice(0.11));

    // Pumping octave bass in eighths; long notes through the bridge.
    for (int bar = 0; bar < bars; ++bar) {
        Chord chord = Chord::parse(chords[static_cast<std::size_t>(bar)]);
        int root = chord.tone(0, 2);
        if (bar >= 16 && bar < 20) {
            // Two half-bar notes, root then fifth, replace the eight eighths.
            seq.note(out, bar * 16, root, 8.0, triangleBass(0.5));
            seq.note(out, bar * 16 + 8, chord.tone(2, 2), 8.0, triangleBass(0.5));
            continue;
        }
        for (int i = 0; i < 8; ++i) {
            // Odd eighths jump up an octave. At 0.7 the gate covers about 0.16 s of 0.23 s, and
            // the gap gives the line its pulse.
            seq.note(out, bar * 16 + i * 2, root + (i % 2 ? 12 : 0), 2.0, triangleBass(0.5), 0.7);
        }
    }
    Signal pad;
    // Each half bar holds one chord tone. A legato of 1.0 keeps the gate open until the next note,
    // so the release overlaps it without a hole.
    seq.arpeggio(pad, 16.0 * 16, bridge, {1, 2}, 8.0, 4, softPad(0.12), 1.0);
    // The pad was laid at its absolute steps, with silence before the bridge, so it goes in at
    // sample 0.
    mixInto(out, pad, 0);

    std::string beat = "kh . h . sh . h h kh . kh . sh . h .";
    std::string drive = "kh h h h sh h h h kh h kh h sh h h h";
    std::string fill = "kh . h . sh . h . s . s . s s s s";
    std::string half = "kh . . . h . . . o . . . h . . . ";
    std::string drums = repeat(beat, 3) + fill + repeat(beat, 3) + fill + repeat(drive, 3) + fill +
                        repeat(drive, 3) + fill + repeat(half, 3) +
                        "k . . . s . . . s . s . s s s s " + repeat(beat, 3) + fill;
    seq.drums(out, 0.0, drums, 1.0, 0.55f);
    return finish(seq, out, bars);
}

Signal gameOverSong() {
    // A step lasts 0.1875 s and a bar 3 s, which makes the twelve bars 36 s long.
    Sequencer seq(80.0, 4);
    Signal out;
    const std::vector<std::string> chords = {"Am", "F", "C", "G", "Dm", "Am",
                                             "E",  "E", "F", "G", "Dm", "E"};
    const int bars = static_cast<int>(chords.size());
    const std::vector<std::string> tune = {
        "E5 - - - C5 - D5 E5",  "C5 - - - A4 - - -",  "G4 - C5 - E5 - D5 C5", "D5 - - - - - B4 -",
        "A4 - D5 - F5 - E5 D5", "C5 - - - E5 - A4 -", "B4 - - - G#4 - B4 -",  "E5 - - - - - - -",
        "A5 - - - G5 - F5 -",   "G5 - - - F5 - D5 -", "F5 - - - E5 - D5 -",   "E5 - - - D5 - B4 -"};
    Instrument lead;
    lead.wave = Wave::Triangle;
    lead.envelope = Envelope(0.02, 0.25, 0.7, 0.25);
    lead.volume = 0.55;
    lead.vibratoDepth = 0.25;
    lead.vibratoRate = 4.5;
    lead.vibratoDelay = 0.3;
    melody(seq, out, 0, tune, 2.0, lead);
    Instrument shadow = pulseLead(0.25, 0.1);
    shadow.cutoff = 1800.0;
    shadow.envelope = Envelope(0.03, 0.3, 0.6, 0.3);
    // An octave above the lead in the last four bars only. The shadow keeps the vibrato from
    // pulseLead but has its own envelope and cutoff.
    melody(seq, out, 8, std::vector<std::string>(tune.begin() + 8, tune.end()), 2.0, shadow, 12);

    Instrument arp = arpVoice(0.09);
    arp.duty = 0.25;
    arp.envelope = Envelope(0.005, 0.2, 0.3, 0.2);
    arp.cutoff = 2200.0;
    // Eight entries of two steps fill a bar exactly, so here each bar is one pass of the pattern.
    seq.arpeggio(out, 0.0, chords, {0, 2, 3, 4, 3, 2, 3, 2}, 2.0, 3, arp);
    seq.arpeggio(out, 0.0, chords, {1, 2}, 8.0, 4, softPad(0.11), 1.0);

    for (int bar = 0; bar < bars; ++bar) {
        Chord chord = Chord::parse(chords[static_cast<std::size_t>(bar)]);
        seq.note(out, bar * 16, chord.tone(0, 2), 6.0, triangleBass(0.5));
        // Six, two and eight steps fill the bar. The short middle note is taken from octave 1,
        // below its neighbours, and leads back to the root.
        seq.note(out, bar * 16 + 6, chord.tone(2, 1), 2.0, triangleBass(0.45));
        seq.note(out, bar * 16 + 8, chord.tone(0, 2), 8.0, triangleBass(0.5));
    }
    seq.drums(out, 0.0, repeat("k . h . . . h . s . h . . . h k", bars), 1.0, 0.35f);
    return finish(seq, out, bars);
}

} // namespace soundgen
