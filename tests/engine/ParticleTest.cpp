// Particle effects stepped through a real engine at 16 frames a second (exact in binary): how many
// particles live under each emission setting, how they move, the start colour taken at emission,
// stopping and switching off, and the same particles from the same seed.

#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

// With 0.0625 s a frame, ages and distances add up without rounding, so the frame counts below can
// sit exactly on a limit.
constexpr float dt = 1.0f / 16;

// effect() loads a scene holding one particle system and frames() steps the engine, after which
// tests read particles() or change the public settings directly between frames.
class ParticleFixture : public ::testing::Test {
protected:
    ParticleFixture() { e.setFrameSeconds(dt); }
    // A scene with one "Effect" object whose particle settings are the given JSON members.
    ParticleSystem* effect(const std::string& settings) {
        e.setAssets(&assets);
        // The comma is added only when there are settings, so that none at all still gives valid
        // JSON. Holder stands at x = 10 to tell world positions from local ones.
        const std::string scene = R"({"objects": [{"name": "Holder", "position": [10, 0], "children": [
            {"name": "Effect", "components": [{"type": "ParticleSystem")" +
                                  (settings.empty() ? "" : ", " + settings) + "}]}]}]}";
        // Both calls return a message, and comparing it with an empty text prints the reason when
        // loading fails.
        EXPECT_EQ(e.addScene("Particles", scene), "");
        EXPECT_EQ(e.loadSceneNow("Particles"), "");
        GameObject* o = e.find("Holder/Effect");
        return o ? o->GetComponent<ParticleSystem>() : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e.step();
    }

    // Declared before the engine, which is given a pointer to it, so it is destroyed after the
    // engine.
    engine::MemoryAssetSource assets;
    engine::Engine e;
};

struct CountCase {
    std::string name;
    std::string settings;
    int frames;
    std::size_t live;
    // Tells whether the effect is still playing, which is separate from having live particles: it
    // can be true with none left and false with eight in flight.
    bool playing;
};

class EmissionCounts : public ParticleFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(EmissionCounts, LiveParticlesAfterFrames) {
    auto* ps = effect(GetParam().settings);
    ASSERT_TRUE(ps);
    frames(GetParam().frames);
    EXPECT_EQ(ps->particles().size(), GetParam().live);
    EXPECT_EQ(ps->isPlaying(), GetParam().playing);
}

// Counts follow from 16 frames a second. A rate of 10 gives 30/16 = 1.875 after 3 frames, so 1 is
// out and the rest is carried on. A lifetime of 0.25 s is 4 frames, so a rate of 16 holds 4 alive.
// A duration of 0.5 s is 8 frames, hence 8. The burst is emitted on frame 1 and reaches age 0.5 on
// frame 9, where it is gone.
INSTANTIATE_TEST_SUITE_P(
    Table, EmissionCounts,
    ::testing::Values(
        CountCase{"rate_over_a_second", R"("emissionRate": 10, "lifetime": 5)", 16, 10, true},
        CountCase{"rate_carries_fractions_between_frames", R"("emissionRate": 10, "lifetime": 5)", 3, 1,
                  true},
        CountCase{"burst_comes_out_at_once", R"("emissionRate": 0, "burstCount": 5)", 1, 5, true},
        CountCase{"burst_then_rate", R"("emissionRate": 16, "burstCount": 5, "lifetime": 5)", 16, 21, true},
        CountCase{"burst_lives_out_its_lifetime", R"("emissionRate": 0, "burstCount": 5, "lifetime": 0.5)", 9,
                  0, true},
        CountCase{"lifetime_bounds_the_live_count", R"("emissionRate": 16, "lifetime": 0.25)", 20, 4, true},
        CountCase{"at_most_max_particles", R"("emissionRate": 16, "lifetime": 5, "maxParticles": 8)", 16, 8,
                  true},
        CountCase{"duration_ends_the_emission", R"("emissionRate": 16, "duration": 0.5, "lifetime": 5)", 16,
                  8, false},
        CountCase{"not_played_on_awake", R"("playOnAwake": false, "burstCount": 5)", 10, 0, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ParticleFixture, ParticlesFlyAtTheirSpeedAndFallWithGravity) {
    auto* ps = effect(R"("emissionRate": 0, "burstCount": 1, "spreadDegrees": 0, "speed": 2, "lifetime": 5)");
    // A particle does not move or age in the frame that emits it, so its flight is the 8 later
    // frames: 2 units/s for 0.5 s is 1 unit.
    frames(1 + 8); // emitted on the first frame, then half a second of flight
    ASSERT_EQ(ps->particles().size(), 1u);
    EXPECT_FLOAT_EQ(ps->particles()[0].position.y, 1.0f) << "straight up at 2 units a second";
    EXPECT_NEAR(ps->particles()[0].position.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.5f);

    ps->gravity = 16;
    ps->speed = 0;
    // Stopping and playing again starts the emission afresh, so the burst comes out a second time.
    // The first particle has most of its 5 s left and stays at index 0, which puts the new one at
    // index 1.
    ps->Stop();
    ps->Play();
    frames(1 + 4);
    ASSERT_EQ(ps->particles().size(), 2u);
    // Each frame the velocity drops by 1 unit/s before the particle moves: -(1 + 2 + 3 + 4) / 16.
    EXPECT_FLOAT_EQ(ps->particles()[1].position.y, -0.625f);
}

TEST_F(ParticleFixture, DirectionsStayInsideTheCone) {
    auto* ps = effect(R"("emissionRate": 0, "burstCount": 50, "spreadDegrees": 90, "speed": 1)");
    frames(1);
    ASSERT_EQ(ps->particles().size(), 50u);
    // Each starts at the opposite end of the range, so the first particle replaces both.
    float lowest = 180, highest = 0;
    for (const auto& p : ps->particles()) {
        // Straight up is 90 degrees, so a spread of 90 reaches 45 to either side: from 45 to 135.
        const float degrees = std::atan2(p.velocity.y, p.velocity.x) * 180 / std::numbers::pi_v<float>;
        lowest = std::min(lowest, degrees);
        highest = std::max(highest, degrees);
        EXPECT_NEAR(p.velocity.length(), 1.0f, 1e-5f);
    }
    EXPECT_GE(lowest, 45.0f - 1e-3f);
    EXPECT_LE(highest, 135.0f + 1e-3f);
    EXPECT_GT(highest - lowest, 45.0f) << "directions are spread, not all the same";
}

TEST_F(ParticleFixture, StartColourReachesOnlyParticlesEmittedAfterIt) {
    auto* ps = effect(R"("emissionRate": 16, "startColor": [1, 0, 0, 1], "lifetime": 5)");
    // A rate of 16 emits one particle a frame, oldest first in the list: indexes 0 and 1 come
    // before the colour change, 2 and 3 after it.
    frames(2);
    ps->startColor = {0, 0, 1, 1}; // the bucket's new paint
    frames(2);
    ASSERT_EQ(ps->particles().size(), 4u);
    EXPECT_EQ(ps->particles()[1].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(ps->particles()[2].color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(ParticleFixture, StopLetsLiveParticlesPlayOutAndSwitchingOffClearsThem) {
    auto* ps = effect(R"("emissionRate": 16, "lifetime": 0.5)");
    frames(4);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // The oldest particle is now 4 frames old, 0.25 s, so none of the four has reached its
    // lifetime.
    frames(1);
    EXPECT_EQ(ps->particles().size(), 4u) << "no new ones, the old ones fly on";
    // The youngest came out on frame 4 and this ends on frame 13: 9 frames are 0.5625 s, past the
    // 0.5 s lifetime.
    frames(8);
    EXPECT_TRUE(ps->particles().empty());

    ps->Play();
    frames(3);
    EXPECT_EQ(ps->particles().size(), 3u);
    // Unlike Stop, deactivation removes the live particles at once, before any further frame.
    ps->gameObject()->SetActive(false);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake again";
}

TEST_F(ParticleFixture, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    auto* ps = effect(R"("emissionRate": 0, "burstCount": 1, "speed": 0, "worldSpace": true)");
    frames(1);
    ASSERT_EQ(ps->particles().size(), 1u);
    EXPECT_EQ(ps->particles()[0].position, (Vec3{10, 0, 0})) << "the effect's world position";
    // Moving the holder after the emission must not drag the particle along.
    ps->gameObject()->parent()->setLocalPosition({-3, 0, 0});
    frames(1);
    EXPECT_EQ(ps->particles()[0].position, (Vec3{10, 0, 0}));
}

// Uses an engine of its own for each call, so nothing but the seed differs between runs.
std::vector<Vec3> velocitiesFromSeed(std::uint64_t seed) {
    engine::MemoryAssetSource assets;
    engine::Engine e;
    e.setFrameSeconds(dt);
    // Seeded before the component exists, so no direction can be drawn from an earlier state.
    e.effectsRandom().seed(seed);
    GameObject* o = e.CreateObject("Effect");
    auto* ps = o->AddComponent<ParticleSystem>();
    // The component is already playing once added. Stopping it, setting the burst and playing
    // again makes the burst of 6 belong to a fresh start.
    ps->Stop();
    ps->burstCount = 6;
    ps->Play();
    e.step();
    std::vector<Vec3> out;
    for (const auto& p : ps->particles())
        out.push_back(p.velocity);
    return out;
}

TEST(ParticleRuns, TheSameSeedGivesTheSameParticles) {
    const auto first = velocitiesFromSeed(42);
    // Guards the comparisons below: two empty lists would also be equal.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(velocitiesFromSeed(42), first);
    EXPECT_NE(velocitiesFromSeed(43), first);
}

// Looks must not steer the game: a level drawn with effects playing is the level drawn without.
TEST(ParticleRuns, EffectsLeaveTheGamesRandomDrawsAlone) {
    // Runs the same game twice, differing only in the effect, and returns the numbers drawn
    // afterwards.
    auto drawsAfterFrames = [](bool withEffect) {
        engine::Engine e;
        e.setFrameSeconds(dt);
        e.random().seed(5);
        if (withEffect) {
            auto* ps = e.CreateObject("Effect")->AddComponent<ParticleSystem>();
            // Over 30 frames this rate asks for 200 * 30 / 16 = 375 particles, so drawing their
            // directions from the game's generator would change the numbers that follow.
            ps->emissionRate = 200;
        }
        for (int i = 0; i < 30; ++i)
            e.step();
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i)
            draws.push_back(e.random().range(0, 1000));
        return draws;
    };
    EXPECT_EQ(drawsAfterFrames(true), drawsAfterFrames(false));
}

} // namespace
