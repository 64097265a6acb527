// Synthesises the calculator's sounds as 16-bit mono PCM WAV files, at build
// time, into the folder given as the only argument. Everything is computed
// from fixed formulas and a fixed noise seed, so every build makes the same
// bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

using Samples = std::vector<double>;

// A small xorshift generator: noise that is the same on every machine.
struct Noise {
    uint32_t state = 0x9e3779b9u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

Samples Make(double seconds, const std::function<double(double t, int i)>& f) {
    const int n = static_cast<int>(seconds * kRate);
    Samples s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = f(static_cast<double>(i) / kRate, i);
    return s;
}

// Short fades at both ends keep every sound free of clicks of its own.
void Fade(Samples& s, double inSeconds, double outSeconds) {
    const size_t in = static_cast<size_t>(inSeconds * kRate), out = static_cast<size_t>(outSeconds * kRate);
    for (size_t i = 0; i < s.size(); ++i) {
        double g = 1.0;
        if (i < in) g = static_cast<double>(i) / static_cast<double>(in);
        if (s.size() - i < out) g = std::min(g, static_cast<double>(s.size() - i) / static_cast<double>(out));
        s[i] *= g;
    }
}

void Write(const std::string& path, const Samples& s) {
    std::vector<uint8_t> bytes;
    auto put16 = [&bytes](uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v & 0xff));
        bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
    };
    auto put32 = [&put16](uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    auto tag = [&bytes](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    const uint32_t dataSize = static_cast<uint32_t>(s.size() * 2);
    tag("RIFF");
    put32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataSize);
    for (double v : s) {
        const double c = std::clamp(v, -1.0, 1.0);
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32000.0))));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// A key going down: a dry tick of noise over a short high knock.
Samples Click(double level, double pitch, double length) {
    Noise noise;
    Samples s = Make(length, [&](double t, int) {
        const double knock = std::sin(kTau * pitch * t) * std::exp(-t * 260.0);
        const double tick = noise.Next() * std::exp(-t * 900.0);
        return level * (0.55 * knock + 0.6 * tick);
    });
    Fade(s, 0.0004, 0.004);
    return s;
}

// A glass chime: a few inharmonic partials ringing out.
Samples Glass() {
    const double partials[][3] = {{1318.5, 0.50, 3.2}, {2637.0, 0.22, 4.5}, {3520.0, 0.14, 6.0}, {5274.0, 0.07, 8.0}};
    Samples s = Make(1.1, [&](double t, int) {
        double v = 0;
        for (const auto& p : partials) v += p[1] * std::sin(kTau * p[0] * t) * std::exp(-t * p[2]);
        return 0.8 * v * std::min(1.0, t * 400.0);
    });
    Fade(s, 0.001, 0.05);
    return s;
}

// Run and stop: two soft beeps, a fifth apart and falling.
Samples RunStop() {
    Samples s = Make(0.26, [](double t, int) {
        const double f = t < 0.12 ? 880.0 : 587.3;
        const double local = t < 0.12 ? t : t - 0.13;
        const double env = (t >= 0.12 && t < 0.13) ? 0.0 : std::exp(-local * 14.0) * std::min(1.0, local * 300.0);
        return 0.45 * env * (std::sin(kTau * f * t) + 0.2 * std::sin(kTau * 2 * f * t));
    });
    Fade(s, 0.001, 0.01);
    return s;
}

// A thunk: a low body that drops in pitch, with a hard edge at the start.
Samples Thunk() {
    Noise noise;
    double phase = 0;
    Samples s = Make(0.2, [&](double t, int) {
        const double f = 70.0 + 110.0 * std::exp(-t * 40.0);
        phase += kTau * f / kRate;
        const double body = std::sin(phase) * std::exp(-t * 22.0);
        const double edge = noise.Next() * std::exp(-t * 400.0);
        return 0.75 * body + 0.35 * edge;
    });
    Fade(s, 0.0005, 0.02);
    return s;
}

// A swoosh: noise through a low-pass whose corner sweeps up and back down.
Samples Swoosh() {
    Noise noise;
    double low = 0, lower = 0;
    const double length = 0.38;
    Samples s = Make(length, [&](double t, int) {
        const double x = t / length;
        const double corner = 300.0 + 4200.0 * std::sin(3.14159265 * x);
        const double a = 1.0 - std::exp(-kTau * corner / kRate);
        low += a * (noise.Next() - low);
        lower += a * (low - lower);
        return 1.4 * lower * std::sin(3.14159265 * x);
    });
    Fade(s, 0.005, 0.03);
    return s;
}

// A typewriter carriage return: a run of ratchet ticks that speeds up, then
// the bell.
Samples TypeReturn() {
    Noise noise;
    const double tickTimes[] = {0.0, 0.055, 0.1, 0.14, 0.175, 0.205, 0.232, 0.256};
    Samples s = Make(0.75, [&](double t, int) {
        double v = 0;
        for (double at : tickTimes) {
            if (t >= at && t < at + 0.03) {
                const double u = t - at;
                v += 0.5 * (noise.Next() * std::exp(-u * 700.0) + std::sin(kTau * 2300.0 * u) * std::exp(-u * 300.0));
            }
        }
        if (t >= 0.3) {
            const double u = t - 0.3;
            v += 0.35 * std::exp(-u * 6.0) * (std::sin(kTau * 2093.0 * u) + 0.4 * std::sin(kTau * 4186.0 * u));
        }
        return v;
    });
    Fade(s, 0.0005, 0.04);
    return s;
}

// A refusal: a short, rough low buzz.
Samples Buzz() {
    Samples s = Make(0.22, [](double t, int) {
        const double square = std::sin(kTau * 140.0 * t) >= 0 ? 1.0 : -1.0;
        const double second = std::sin(kTau * 211.0 * t) >= 0 ? 1.0 : -1.0;
        const double env = std::min(1.0, t * 200.0) * (t > 0.17 ? std::max(0.0, 1.0 - (t - 0.17) / 0.05) : 1.0);
        return 0.22 * env * (square + 0.5 * second);
    });
    Fade(s, 0.001, 0.01);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    Write(dir + "/Click.wav", Click(0.9, 2400.0, 0.03));
    Write(dir + "/ClickUp.wav", Click(0.45, 3100.0, 0.022));
    Write(dir + "/Glass.wav", Glass());
    Write(dir + "/RunStop.wav", RunStop());
    Write(dir + "/StaplerDown.wav", Thunk());
    Write(dir + "/Swift.wav", Swoosh());
    Write(dir + "/TypeReturn.wav", TypeReturn());
    Write(dir + "/Error.wav", Buzz());
    return 0;
}
