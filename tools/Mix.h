#pragma once
// A sound being synthesised: notes and noise bursts added into one buffer of samples. A looping
// mix wraps what runs past its end round to its start, so the loop has no seam.

#include <cstdint>
#include <vector>

enum class Wave { sine, triangle, soft }; // soft: a sine with a little of its 2nd and 3rd harmonics

struct Note {
    double start = 0;    // seconds
    double length = 0.5; // seconds, release included
    double frequency = 440;
    double endFrequency = 0; // glides there over the length when > 0
    double amplitude = 0.3;
    double attack = 0.005; // seconds to full level
    double decay = 0.4;    // time constant of the exponential fall after the attack, seconds
    double release = 0.03; // seconds of fade at the end
    Wave wave = Wave::sine;
};

class Mix {
public:
    Mix(int sampleRate, double seconds, bool loops);

    int sampleRate() const { return sampleRate_; }
    void add(const Note& note);
    // White noise (from a fixed seed), optionally brightened by removing its low part.
    void addNoise(double start, double length, double amplitude, double decay, bool bright,
                  std::uint32_t seed);
    // Scaled so the loudest sample is at `peak`.
    std::vector<float> normalised(float peak) const;

    static double frequencyOf(int midiNote);

private:
    void put(long index, double value);

    int sampleRate_;
    bool loops_;
    std::vector<double> samples_;
};
