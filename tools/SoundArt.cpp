/*
 * Composes each sound as a list of timed tones and noise bursts added to a Mix, then takes the
 * finished samples from its normalised call. Each sound function is independent and returns its
 * own buffer, which SoundArt::write passes to WavFile. Start times and lengths are in seconds and
 * pitches are mostly MIDI note numbers turned into frequencies. The rate given to the Mix has to
 * be the one written to the file, or the sound would play at the wrong speed and pitch.
 */
#include "SoundArt.h"

#include "Mix.h"
#include "WavFile.h"

#include <array>
#include <vector>

namespace {

constexpr int effectRate = 44100;
constexpr int musicRate = 22050;

// Eight bars at 120 beats a minute, C - Am - F - G twice: bass, plucked arpeggios, a tune and a
// light beat. The last bar leads back into the first.
std::vector<float> music() {
    constexpr double beat = 0.5;
    constexpr int bars = 8;
    // 8 bars of 4 beats at 0.5 s make 16 s. The last tune note starts at 15.5 s and lasts 0.75 s,
    // so it runs 0.25 s past the end; this is the only mix built with true as its last argument.
    Mix mix(musicRate, bars * 4 * beat, true);
    struct Chord {
        int bass;
        std::array<int, 3> tones;
    };
    // One chord a bar, picked with bar % 4, so the eight bars run through the four chords twice.
    const std::array<Chord, 4> chords = {
        {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}}};
    struct TuneNote {
        double beats;
        int midi; // 0 is a rest
    };
    // The beats of each row must add up to 4, because every bar restarts its tune at the bar line:
    // a shorter row leaves a silence and a longer one overlaps the next bar.
    const std::array<std::vector<TuneNote>, bars> tune = {{
        {{1, 76}, {0.5, 74}, {0.5, 72}, {1, 76}, {1, 79}},
        {{1.5, 81}, {0.5, 79}, {2, 76}},
        {{1, 77}, {1, 81}, {1, 79}, {1, 77}},
        {{1, 76}, {1, 74}, {1, 71}, {1, 74}},
        {{1, 76}, {1, 79}, {1.5, 84}, {0.5, 83}},
        {{1, 81}, {1, 79}, {1, 76}, {1, 72}},
        {{1, 77}, {1, 81}, {1, 79}, {1, 76}},
        {{2, 74}, {1, 67}, {1, 71}},
    }};
    const std::array<int, 8> arpeggio = {0, 1, 2, 3, 2, 1, 0, 1}; // 3 is the root an octave up

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar % 4)];
        const double at = bar * 4 * beat;
        for (int b : {0, 2}) {
            // The bass plays the root on the first beat and the fifth, seven semitones up, on the
            // third: 48 and then 55 for the C chord.
            const int root = b == 0 ? chord.bass : chord.bass + 7;
            mix.add({.start = at + b * beat,
                     .length = 0.9,
                     .frequency = Mix::frequencyOf(root),
                     .amplitude = 0.3,
                     .attack = 0.01,
                     .decay = 0.5,
                     .release = 0.1,
                     .wave = Wave::triangle});
            // The drum beat: a short tone falling from 95 to 45 Hz, struck together with each bass
            // note.
            mix.add({.start = at + b * beat,
                     .length = 0.2,
                     .frequency = 95,
                     .endFrequency = 45,
                     .amplitude = 0.22,
                     .attack = 0.002,
                     .decay = 0.07,
                     .release = 0.02});
        }
        for (int step = 0; step < 8; ++step) {
            const int k = arpeggio[static_cast<std::size_t>(step)];
            // 3 is no index into tones, so it has to be caught before the lookup. Everything is
            // then raised an octave: over the C chord, 0, 1, 2, 3 give 72, 76, 79, 84.
            const int midi = (k == 3 ? chord.tones[0] + 12 : chord.tones[static_cast<std::size_t>(k)]) + 12;
            // Steps are 0.25 s apart but notes last 0.45 s, so each pluck rings on under the next.
            mix.add({.start = at + step * beat / 2,
                     .length = 0.45,
                     .frequency = Mix::frequencyOf(midi),
                     .amplitude = 0.08,
                     .attack = 0.003,
                     .decay = 0.18,
                     .release = 0.05});
            // The noise ticks fall between the beats. The seed differs for each tick, from 1235 to
            // 1297, yet stays the same from run to run.
            if (step % 2 == 1)
                mix.addNoise(at + step * beat / 2, 0.04, 0.05, 0.012, true,
                             1234u + static_cast<std::uint32_t>(bar * 8 + step));
        }
        double t = at;
        for (const TuneNote& n : tune[static_cast<std::size_t>(bar)]) {
            if (n.midi > 0)
                mix.add({.start = t,
                         .length = n.beats * beat + 0.25,
                         .frequency = Mix::frequencyOf(n.midi),
                         .amplitude = 0.16,
                         .attack = 0.02,
                         .decay = 0.7,
                         .release = 0.2,
                         .wave = Wave::soft});
            // Advances for rests too, or the notes after one would come early.
            t += n.beats * beat;
        }
    }
    return mix.normalised(0.6f);
}

// A drop into paint: a falling tone, a small bubble and a splash of noise.
std::vector<float> dip() {
    Mix mix(effectRate, 0.32, false);
    mix.add({.start = 0,
             .length = 0.22,
             .frequency = 520,
             .endFrequency = 130,
             .amplitude = 1,
             .attack = 0.002,
             .decay = 0.06});
    // The bubble rises while the main tone falls, and ends at 0.14 s, before that tone stops at
    // 0.22 s.
    mix.add({.start = 0.05,
             .length = 0.09,
             .frequency = 600,
             .endFrequency = 1200,
             .amplitude = 0.3,
             .attack = 0.004,
             .decay = 0.03});
    mix.addNoise(0, 0.05, 0.08, 0.015, true, 99);
    return mix.normalised(0.8f);
}

// Two bell strikes, a fourth apart.
std::vector<float> chime() {
    Mix mix(effectRate, 1.4, false);
    // Each row is a frequency ratio, an amplitude and a decay. Higher partials are quieter and die
    // sooner, and the last is not a whole multiple of the base, which gives the metallic colour of
    // a bell.
    constexpr std::array<std::array<double, 3>, 4> partials = {
        {{1, 1, 0.6}, {2, 0.5, 0.4}, {3, 0.25, 0.25}, {4.16, 0.15, 0.15}}};
    // The second strike ends at 0.11 + 1.25 = 1.36 s, just inside the 1.4 s mix; a later or longer
    // one needs a longer mix.
    for (const auto& [at, midi] : std::vector<std::pair<double, int>>{{0, 79}, {0.11, 84}})
        for (const auto& [ratio, amplitude, decay] : partials)
            mix.add({.start = at,
                     .length = 1.25,
                     .frequency = Mix::frequencyOf(midi) * ratio,
                     .amplitude = amplitude,
                     .attack = 0.002,
                     .decay = decay,
                     .release = 0.1});
    return mix.normalised(0.75f);
}

std::vector<float> levelComplete() {
    Mix mix(effectRate, 2.1, false);
    const std::array<int, 6> rising = {72, 76, 79, 84, 88, 91};
    for (std::size_t k = 0; k < rising.size(); ++k) {
        // The six notes start from 0 to 0.45 s, so the closing chord at 0.55 s follows as the next
        // step up while they still ring.
        const double at = 0.09 * static_cast<double>(k);
        const double f = Mix::frequencyOf(rising[k]);
        mix.add({.start = at,
                 .length = 0.6,
                 .frequency = f,
                 .amplitude = 0.4,
                 .attack = 0.003,
                 .decay = 0.3,
                 .wave = Wave::triangle});
        // Doubles the note an octave higher, quieter and fading faster, to brighten its start.
        mix.add({.start = at,
                 .length = 0.6,
                 .frequency = 2 * f,
                 .amplitude = 0.1,
                 .attack = 0.003,
                 .decay = 0.2});
    }
    for (int midi : {84, 88, 91, 96})
        mix.add({.start = 0.55,
                 .length = 1.5,
                 .frequency = Mix::frequencyOf(midi),
                 .amplitude = 0.22,
                 .attack = 0.01,
                 .decay = 0.7,
                 .release = 0.3,
                 .wave = Wave::soft});
    mix.addNoise(0.55, 0.6, 0.03, 0.25, true, 7);
    return mix.normalised(0.8f);
}

std::vector<float> click() {
    Mix mix(effectRate, 0.06, false);
    // The tone stops at 0.045 s, which leaves a short silent tail in the 0.06 s mix.
    mix.add({.start = 0,
             .length = 0.045,
             .frequency = 1800,
             .endFrequency = 1100,
             .amplitude = 1,
             .attack = 0.0005,
             .decay = 0.008,
             .release = 0.01});
    mix.addNoise(0, 0.01, 0.3, 0.003, true, 5);
    return mix.normalised(0.7f);
}

} // namespace

bool SoundArt::write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    bool ok = WavFile::write(folder / "music.wav", music(), musicRate);
    // The write comes before && ok so that an earlier failure does not short-circuit it: every
    // file is attempted and one failure still makes the result false.
    ok = WavFile::write(folder / "dip.wav", dip(), effectRate) && ok;
    ok = WavFile::write(folder / "continue.wav", chime(), effectRate) && ok;
    ok = WavFile::write(folder / "levelcomplete.wav", levelComplete(), effectRate) && ok;
    ok = WavFile::write(folder / "click.wav", click(), effectRate) && ok;
    return ok;
}
