// SPDX-License-Identifier: MIT
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {

namespace {

// Builds the whole WAV file as bytes in memory, header first and samples after, and then writes it
// in one go; the helpers put the low byte first whatever the host's byte order.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

bool writeWav(const std::string& path, const Signal& signal) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
    std::string bytes = "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of the data
    // chunk's header make 36.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1); // PCM
    put16(bytes, 1); // mono
    put32(bytes, SAMPLE_RATE);
    put32(bytes, SAMPLE_RATE * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    bytes.reserve(bytes.size() + dataBytes);
    for (float s : signal) {
        // Without the clip, 1.5 would scale to about 49150 and not fit 16 bits.
        float clipped = std::clamp(s, -1.0f, 1.0f);
        auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        put16(bytes, static_cast<std::uint16_t>(value));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace soundgen
