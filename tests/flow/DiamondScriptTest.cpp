// One reward diamond's flight: a straight line at constant speed from the start anchor to 120
// units left of the end anchor, then removal and one counted landing.

#include "FlowFixture.h"

#include "flow/DiamondScript.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

using engine::Vec3;
using flowtest::FlowFixture;

// Notes where its object was when it went.
class LandingRecorder : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<LandingRecorder>&) {}
    static std::optional<Vec3>& landedAt() {
        static std::optional<Vec3> at;
        return at;
    }
    void OnDestroy() override { landedAt() = gameObject()->localPosition(); }
};

class DiamondFlight : public FlowFixture {
protected:
    DiamondFlight() {
        engine::classes().add<LandingRecorder>("LandingRecorder");
        LandingRecorder::landedAt().reset();
        loadGamePlay();
    }
    // A diamond where SpawnStars leaves one, under the anchors' parent.
    engine::Ref<engine::GameObject> diamond(Vec3 scatteredAt) {
        engine::GameObject* d = engine.CreateObject("Diamond", object("Canvas"));
        d->setLocalPosition(scatteredAt);
        d->AddComponent<DiamondScript>();
        d->AddComponent<LandingRecorder>();
        return d;
    }
};

TEST_F(DiamondFlight, AFrameLongerThanTheWholeFlightLandsAtTheDestinationInThatStep) {
    engine::Ref<engine::GameObject> d = diamond({40, -40, 0});
    d->GetComponent<DiamondScript>()->SetLerpPosAndStart({-100, -200}, {300, 500});
    engine.setFrameSeconds(1.5); // the start delay is at most 1 s
    engine.step();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->localPosition(), (Vec3{40, -40, 0})); // waits where it was scattered
    EXPECT_EQ(GameManager::diamondSpawned, 0);

    engine.setFrameSeconds(0.6); // a flight lasts at most 0.5 s
    engine.step();
    EXPECT_FALSE(d);
    ASSERT_TRUE(LandingRecorder::landedAt());
    EXPECT_EQ(*LandingRecorder::landedAt(), (Vec3{180, 500, 0}));
    EXPECT_EQ(GameManager::diamondSpawned, 1);
}

TEST_F(DiamondFlight, FliesInAStraightLineAtConstantSpeedStartingOneFrameAlong) {
    const Vec3 start{-100, -200, 0}, destination{180, 500, 0};
    engine::Ref<engine::GameObject> d = diamond({40, -40, 0});
    d->GetComponent<DiamondScript>()->SetLerpPosAndStart({start.x, start.y}, {300, 500});

    std::vector<Vec3> path;
    for (int f = 0; f < 120 && d; ++f) {
        frames(1);
        if (d && d->localPosition() != Vec3{40, -40, 0}) path.push_back(d->localPosition());
    }
    ASSERT_FALSE(d);
    ASSERT_TRUE(LandingRecorder::landedAt());
    EXPECT_EQ(*LandingRecorder::landedAt(), destination);
    ASSERT_GE(path.size(), 2u); // a flight of at least 0.1 s spans several frames
    const Vec3 step = path[1] - path[0];
    const Vec3 firstStep = path[0] - start;
    EXPECT_NEAR(firstStep.x, step.x, 1e-2f);
    EXPECT_NEAR(firstStep.y, step.y, 1e-2f);
    for (std::size_t k = 1; k < path.size(); ++k) {
        const Vec3 s = path[k] - path[k - 1];
        EXPECT_NEAR(s.x, step.x, 1e-2f) << "frame " << k;
        EXPECT_NEAR(s.y, step.y, 1e-2f) << "frame " << k;
        // On the line from the start to the destination.
        const Vec3 off = path[k] - start;
        EXPECT_NEAR(off.x * (destination.y - start.y), off.y * (destination.x - start.x), 1.0f)
            << "frame " << k;
    }
    EXPECT_EQ(GameManager::diamondSpawned, 1);
}

TEST_F(DiamondFlight, WaitsAtLeastATenthOfASecondAndAtMostASecondBeforeFlying) {
    std::vector<engine::Ref<engine::GameObject>> flock;
    for (int k = 0; k < 20; ++k) {
        flock.push_back(diamond({0, 0, 0}));
        flock.back()->GetComponent<DiamondScript>()->SetLerpPosAndStart({-100, -200}, {300, 500});
    }
    auto moved = [&] {
        int n = 0;
        for (auto& d : flock)
            if (!d || d->localPosition() != Vec3{0, 0, 0}) ++n;
        return n;
    };
    frames(6); // 0.1 s: the earliest start is due now, and flies from the next frame
    EXPECT_EQ(moved(), 0);
    frames(55); // just over 1 s: every one has set off
    EXPECT_EQ(moved(), 20);
}

} // namespace
