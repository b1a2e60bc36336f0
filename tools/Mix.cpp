/*
 * Synthesises sound by summing notes and noise bursts into one buffer of doubles. add() and
 * addNoise() turn seconds into sample indices and pass each value to put(), which alone decides
 * whether an index past the end wraps or is dropped. Sums may go beyond 1 while mixing;
 * normalised() scales a copy and leaves the buffer as it was.
 */
#include "Mix.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double twoPi = 6.28318530717958647692;

double waveAt(Wave wave, double phase) { // phase in cycles
    const double x = phase - std::floor(phase);
    switch (wave) {
    case Wave::sine:
        return std::sin(twoPi * x);
    case Wave::triangle:
        // Rises from 0 to 1 at x = 0.25, falls to -1 at 0.75 and returns to 0.
        return x < 0.25 ? 4 * x : x < 0.75 ? 2 - 4 * x : 4 * x - 4;
    case Wave::soft:
        // Dividing by 1.2 brings the peak of the sum, about 1.08, to roughly 0.9.
        return (std::sin(twoPi * x) + 0.25 * std::sin(2 * twoPi * x) + 0.1 * std::sin(3 * twoPi * x)) / 1.2;
    }
    return 0;
}
} // namespace

Mix::Mix(int sampleRate, double seconds, bool loops)
    : sampleRate_(sampleRate), loops_(loops),
      samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0) {}

double Mix::frequencyOf(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void Mix::put(long index, double value) {
    const long n = static_cast<long>(samples_.size());
    // % keeps the sign of a negative index, hence the second step: -1 with n = 10 gives 9.
    if (loops_) index = ((index % n) + n) % n;
    if (index < 0 || index >= n) return;
    samples_[static_cast<std::size_t>(index)] += value;
}

void Mix::add(const Note& note) {
    const long first = std::lround(note.start * sampleRate_);
    const long count = std::lround(note.length * sampleRate_);
    // An exponential glide covers equal musical intervals in equal times: 440 to 880 Hz passes 622
    // Hz halfway.
    const double glide =
        note.endFrequency > 0 ? std::log(note.endFrequency / note.frequency) / note.length : 0;
    // Phase is accumulated step by step, so the wave stays continuous while the frequency changes.
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        const double attack = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
        const double fall = t > note.attack ? std::exp(-(t - note.attack) / note.decay) : 1.0;
        const double tail = std::min(1.0, (note.length - t) / note.release);
        put(first + i, note.amplitude * attack * fall * tail * waveAt(note.wave, phase));
        phase += note.frequency * std::exp(glide * t) / sampleRate_;
    }
}

void Mix::addNoise(double start, double length, double amplitude, double decay, bool bright,
                   std::uint32_t seed) {
    const long first = std::lround(start * sampleRate_);
    const long count = std::lround(length * sampleRate_);
    // Xorshift never leaves a zero state, so seed 0 becomes 1.
    std::uint32_t state = seed ? seed : 1;
    double low = 0;
    for (long i = 0; i < count; ++i) {
        state ^= state << 13; // xorshift32: the same noise on every run
        state ^= state >> 17;
        state ^= state << 5;
        double v = static_cast<double>(state) / 4294967295.0 * 2 - 1;
        // A running average that follows the slow part of the noise; bright subtracts it.
        low += (v - low) * 0.15;
        if (bright) v -= low;
        const double t = static_cast<double>(i) / sampleRate_;
        const double fade = std::min({1.0, t / 0.001, (length - t) / 0.005}); // no click at either end
        put(first + i, amplitude * std::exp(-t / decay) * fade * v);
    }
}

std::vector<float> Mix::normalised(float peak) const {
    double loudest = 0;
    for (double s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // Silence gets gain 0 instead of a division by zero.
    const double gain = loudest > 0 ? peak / loudest : 0;
    std::vector<float> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(),
                   [gain](double s) { return static_cast<float>(s * gain); });
    return out;
}
