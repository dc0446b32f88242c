// SPDX-License-Identifier: MIT
// The sound generator's level helpers: what the mix rests on.

#include "tools/generators/soundgen/Signal.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using soundgen::Signal;

// A loud tone with one much louder burst in it, as a music loop's drum hit
// or a clack's attack stands over the rest.
Signal toneWithBurst() {
    Signal s(4410);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<float>(0.3 * std::sin(0.05 * static_cast<double>(i)));
    }
    for (std::size_t i = 2000; i < 2050; ++i) {
        s[i] *= 6.0f;
    }
    return s;
}

} // namespace

// The target level is met although the peaks had to be rounded off, no
// sample passes the ceiling, and what lay under the knee keeps its shape.
TEST(SignalLevels, limitedNormaliseMeetsTheLevelUnderTheCeiling) {
    struct Case {
        double rms, knee, ceiling;
    };
    const Case cases[] = {{0.16, 0.6, 0.87}, {0.3, 0.5, 0.9}, {0.05, 0.6, 0.87}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rms);
        Signal source = toneWithBurst(), s = source;
        soundgen::normaliseLimited(s, c.rms, c.knee, c.ceiling);
        EXPECT_NEAR(soundgen::rms(s), c.rms, c.rms * 1e-3);
        EXPECT_LT(soundgen::peak(s), c.ceiling);
        // Away from the burst, the quiet part is scaled, not bent: one gain.
        const double gain = s[100] / source[100];
        for (std::size_t i = 0; i < 1900; ++i) {
            if (std::fabs(s[i]) < c.knee) {
                EXPECT_NEAR(s[i], source[i] * gain, 1e-4) << "sample " << i;
            }
        }
    }
    Signal silent(100, 0.0f);
    soundgen::normaliseLimited(silent, 0.2, 0.6, 0.87);
    EXPECT_EQ(soundgen::peak(silent), 0.0);
}

// The silence after a sound's last audible sample goes; a sound that is all
// silence keeps one sample, and one without a tail keeps every sample.
TEST(SignalLevels, trimTailCutsOnlyTheSilenceAtTheEnd) {
    Signal s = {0.0f, 0.5f, 0.0f, -0.2f, 0.001f, 0.0f, 0.0005f};
    soundgen::trimTail(s, 0.002);
    EXPECT_EQ(s, (Signal{0.0f, 0.5f, 0.0f, -0.2f}));
    Signal quiet(50, 0.0001f);
    soundgen::trimTail(quiet, 0.002);
    EXPECT_EQ(quiet.size(), 1u);
    Signal loud = {0.3f, -0.4f};
    soundgen::trimTail(loud, 0.002);
    EXPECT_EQ(loud.size(), 2u);
}
