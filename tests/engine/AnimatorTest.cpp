// Animators playing controllers from animation files, driven through a real engine at 16 frames a
// second (exact in binary, so key and event times fall on frames): bool and trigger transitions,
// events, tracks relative to values set by code, the pulse switched off and on, and the faults of
// animation files and of scene files that name them.

#include "engine/components/Animator.h"
#include "base/Log.h"
#include "engine/AnimationFile.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/SceneFile.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using engine::Animator;
using engine::GameObject;
using engine::Vec3;

namespace {

// An animator's first frame starts its state at time 0 without advancing it, so after n frames a
// state begun on the first of them is at (n - 1) * 0.0625 s. That is why the tests run 3 frames to
// reach 0.125 s, 5 to reach 0.25 s and 9 to reach 0.5 s.
constexpr float dt = 1.0f / 16;

// Notes the operations that animation events call on it, as "<tag>.<Op>".
class AnimEventProbe : public engine::Component {
public:
    // One list shared by all probes in the process, so calls on different components appear in the
    // order they happened. It outlives each test, which is why the fixture's SetUp clears it.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    // The strings given here are the ones the scene text ("tag") and the events' "op" entries must
    // use. An op that is not listed, such as 'Vanish' in a test below, cannot be reached from an
    // animation.
    static void Describe(engine::ClassBuilder<AnimEventProbe>& c) {
        c.field("tag", &AnimEventProbe::tag)
            .op("Ping", &AnimEventProbe::Ping)
            .op("Pong", &AnimEventProbe::Pong)
            .op("Tick", &AnimEventProbe::Tick)
            .op("SelftDestory", &AnimEventProbe::SelftDestory);
    }
    // The Blank template gives no tag, so its notes read "p.Ping". FrameMask has two probes tagged
    // "a" and "b", to tell apart which component an event reached.
    std::string tag = "p";
    void Ping() { note("Ping"); }
    void Pong() { note("Pong"); }
    void Tick() { note("Tick"); }
    // The frame-mask pattern: the exit animation's last event removes the object.
    void SelftDestory() {
        // Noted before the object is marked for destruction. The second probe on the same object
        // still gets its call, because the object goes only at the end of the frame.
        note("SelftDestory");
        engine::Destroy(gameObject());
    }
    void note(const std::string& op) { journal().push_back(tag + "." + op); }
};

// No "default" is given, so play starts in the first state, Idle. Enter and Exit give no duration
// and last until their last key, 0.25 s. Exit has no transitions: once in it, nothing brings the
// mask back, and its event at 0.25 s removes the object.
const char* const frameMaskAnimation = R"({"states": [
  {"name": "Idle", "transitions": [{"to": "Enter", "bool": "IsStart"}]},
  {"name": "Enter", "tracks": {"scale": [[0, 0], [0.25, 1]]},
   "transitions": [{"to": "Shown", "atEnd": true}]},
  {"name": "Shown", "transitions": [{"to": "Exit", "bool": "IsStart", "is": false}]},
  {"name": "Exit", "tracks": {"scale": [[0, 1], [0.25, 0]], "alpha": [[0, 1], [0.25, 0]],
                              "offset": [[0, [0, 0]], [0.25, [0, -1]]]},
   "events": [{"time": 0.25, "op": "SelftDestory"}]}]})";

// In has no tracks and only waits out its 0.5 s. Shown and Out form a cycle: the trigger leads
// out, and the end of Out, 0.25 s later, leads back to Shown, where another trigger could be
// taken.
const char* const panelAnimation = R"({"default": "In", "states": [
  {"name": "In", "duration": 0.5, "transitions": [{"to": "Shown", "atEnd": true}]},
  {"name": "Shown", "transitions": [{"to": "Out", "trigger": "Out"}]},
  {"name": "Out", "tracks": {"offset": [[0, [0, 0]], [0.25, [0, -2]]]},
   "transitions": [{"to": "Shown", "atEnd": true}]}]})";

// The loop is as long as its last key, 0.5 s. The first and last keys are both 1, so one pass
// joins the next without a jump. Half way up or down, at 0.125 s or 0.375 s, the factor is 1.25.
const char* const pulseAnimation = R"({"states": [
  {"name": "Pulse", "loop": true, "tracks": {"scale": [[0, 1], [0.25, 1.5], [0.5, 1]]}}]})";

// Holder is the parent for spawned templates. Panel plays in every fixture test, but it has no
// probe and its controller no events, so it adds nothing to the journal. Blank's Animator names no
// controller; the playing() helper assigns one.
const char* const animScene = R"({
  "objects": [
    {"name": "Holder"},
    {"name": "ResetButton", "components": [
      {"type": "Animator", "enabled": false, "controller": "animations/pulse"}]},
    {"name": "Panel", "components": [{"type": "Animator", "controller": "animations/panel"}]}
  ],
  "templates": [
    {"name": "FrameMask", "components": [
      {"type": "SpriteRenderer", "color": [1, 1, 1, 0.5]},
      {"type": "Animator", "controller": "animations/frameMask"},
      {"type": "AnimEventProbe", "tag": "a"},
      {"type": "AnimEventProbe", "tag": "b"}]},
    {"name": "Blank", "components": [{"type": "Animator"}, {"type": "AnimEventProbe"},
      {"type": "SpriteRenderer"}, {"type": "Image"}, {"type": "Text"}]}
  ]
})";

class AnimatorFixture : public ::testing::Test {
protected:
    // Must come before SetUp adds the scene, whose templates name this class. gtest runs it once
    // for each suite built on this fixture, so the same name is added again for every derived
    // suite.
    static void SetUpTestSuite() { engine::classes().add<AnimEventProbe>("AnimEventProbe"); }

    void SetUp() override {
        // The journal is static, so notes from an earlier test in the same process would otherwise
        // show up in this one.
        AnimEventProbe::journal().clear();
        e.setFrameSeconds(dt);
        for (auto [name, text] :
             {std::pair{"animations/frameMask", frameMaskAnimation},
              std::pair{"animations/panel", panelAnimation}, std::pair{"animations/pulse", pulseAnimation}})
            ASSERT_EQ(assets.addAnimationText(name, text), "");
        // The order matters: the animations go into the source first, then the engine gets the
        // source, and only then is the scene added. A scene that names an animation its assets
        // lack fails to parse.
        e.setAssets(&assets);
        ASSERT_EQ(e.addScene("Anim", animScene), "");
        ASSERT_EQ(e.loadSceneNow("Anim"), "");
    }

    // The template name must exist in the scene, as the lookup is used without a check. The new
    // object hangs under Holder, which is why a log line about it names the path "Holder/Blank".
    GameObject* spawn(const std::string& templateName) {
        return e.Instantiate(*e.prototype("Anim")->findTemplate(templateName), e.find("Holder"));
    }
    // A Blank object playing a controller given as text.
    GameObject* playing(const std::string& json) {
        // A fixed name is enough because each test has its own asset source. This is an EXPECT, as
        // ASSERT cannot be used in a function that returns a value; after a failure the object is
        // still returned.
        EXPECT_EQ(assets.addAnimationText("animations/case", json), "");
        GameObject* o = spawn("Blank");
        // Assigned before any frame runs, so the animator starts with this controller, and code
        // that sets a scale or place right after this call still does so ahead of the start.
        o->GetComponent<Animator>()->controller = assets.animation("animations/case");
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e.step();
    }
    static std::string stateOf(const GameObject* o) {
        // Null while the animator has not started a state, for instance when it was switched off
        // before its first frame. The "(none)" text turns that into a readable mismatch.
        const auto* s = o->GetComponent<Animator>()->currentState();
        return s ? s->name : "(none)";
    }

    // Declared before the engine because members are destroyed in reverse order: the engine holds
    // a pointer to this source and must go first.
    engine::MemoryAssetSource assets;
    engine::Engine e;
};

// --- bool parameters -------------------------------------------------------------------------

struct BoolStep {
    // An empty value leaves the parameter as the step before left it, or never set at all, which
    // reads as false.
    std::optional<bool> isStart; // set before the frames run
    int frames;
    std::string state; // after them
};
struct BoolCase {
    std::string name;
    std::vector<BoolStep> steps;
};

class FrameMaskBools : public AnimatorFixture, public ::testing::WithParamInterface<BoolCase> {};

// The steps build on one another: each goes on from the state and time where the one before
// stopped, with the same object and parameters.
TEST_P(FrameMaskBools, StatesFollowIsStart) {
    GameObject* mask = spawn("FrameMask");
    auto* animator = mask->GetComponent<Animator>();
    int step = 0;
    for (const auto& s : GetParam().steps) {
        if (s.isStart) animator->SetBool("IsStart", *s.isStart);
        frames(s.frames);
        EXPECT_EQ(stateOf(mask), s.state) << "after step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameMaskBools,
    ::testing::Values(BoolCase{"never_started_stays_idle",
                               {{std::nullopt, 1, "Idle"}, {std::nullopt, 20, "Idle"}}},
                      BoolCase{"started_enters_at_once_then_shows_at_the_entrance_end",
                               {{true, 1, "Enter"}, {std::nullopt, 3, "Enter"}, {std::nullopt, 1, "Shown"}}},
                      BoolCase{"stopped_while_entering_finishes_the_entrance_then_exits_in_the_same_frame",
                               {{true, 2, "Enter"}, {false, 2, "Enter"}, {std::nullopt, 1, "Exit"}}},
                      BoolCase{"stopped_when_shown_exits",
                               {{true, 5, "Shown"}, {std::nullopt, 10, "Shown"}, {false, 1, "Exit"}}},
                      BoolCase{"started_again_while_exiting_does_not_come_back",
                               {{true, 5, "Shown"}, {false, 2, "Exit"}, {true, 1, "Exit"}}},
                      BoolCase{"a_bool_already_false_when_the_entrance_ends_goes_straight_on",
                               {{true, 1, "Enter"}, {false, 4, "Exit"}}}),
    [](const auto& info) { return info.param.name; });

// --- triggers --------------------------------------------------------------------------------

TEST_F(AnimatorFixture, TriggerIsTakenOnceByTheTransitionThatFires) {
    GameObject* panel = e.find("Panel");
    auto* animator = panel->GetComponent<Animator>();
    frames(9); // In for 0.5 s, then Shown
    ASSERT_EQ(stateOf(panel), "Shown");

    animator->SetTrigger("Out");
    std::vector<std::string> visited;
    // 16 frames are 1 s, four times the length of Out, so a second exit would have time to happen.
    for (int i = 0; i < 16; ++i) {
        frames(1);
        // Only changes are listed. Were the trigger not used up, the end of Out would pass through
        // Shown and back into Out within one frame, and the list would hold just "Out". Finding
        // "Shown" after it shows that the trigger was taken.
        if (visited.empty() || visited.back() != stateOf(panel)) visited.push_back(stateOf(panel));
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Out", "Shown"})) << "one trigger, one exit";
    EXPECT_FALSE(animator->isTriggerSet("Out"));
}

TEST_F(AnimatorFixture, TriggerWaitsForAStateThatUsesIt) {
    GameObject* panel = e.find("Panel");
    auto* animator = panel->GetComponent<Animator>();
    frames(1);
    animator->SetTrigger("Out");
    // Frame 8 in all, so In stands at 0.4375 s of its 0.5 s. The next frame ends it.
    frames(7);
    EXPECT_EQ(stateOf(panel), "In");
    EXPECT_TRUE(animator->isTriggerSet("Out")) << "In has no use for it";
    frames(1);
    EXPECT_EQ(stateOf(panel), "Out") << "In ends, Shown takes the trigger in the same frame";
    EXPECT_FALSE(animator->isTriggerSet("Out"));
}

TEST_F(AnimatorFixture, ResetTriggerCancelsIt) {
    GameObject* panel = e.find("Panel");
    auto* animator = panel->GetComponent<Animator>();
    frames(9);
    animator->SetTrigger("Out");
    // No frame runs between setting and resetting, so no transition can take the trigger first.
    // Left set, it would move Shown to Out on the very next frame.
    animator->ResetTrigger("Out");
    frames(4);
    EXPECT_EQ(stateOf(panel), "Shown");
}

// --- events ----------------------------------------------------------------------------------

TEST_F(AnimatorFixture, ExitEventDestroysTheFrameMaskOnceOnEveryComponentThatHasTheOp) {
    GameObject* mask = spawn("FrameMask");
    // The Ref reads as null once the object is destroyed. The raw pointer tells nothing about that
    // and must not be used after the exit has finished.
    engine::Ref<GameObject> ref(mask);
    mask->GetComponent<Animator>()->SetBool("IsStart", true);
    // Frame 5 ends the entrance at 0.25 s and reaches Shown. The next frame, with IsStart false
    // again, starts Exit at 0.
    frames(5);
    mask->GetComponent<Animator>()->SetBool("IsStart", false);
    frames(4); // Exit from 0 to 0.1875 s
    ASSERT_TRUE(ref.get());
    EXPECT_TRUE(AnimEventProbe::journal().empty());
    frames(1); // Exit reaches its end
    // One event calls the op on both probes, in the order the template lists them.
    EXPECT_EQ(AnimEventProbe::journal(), (std::vector<std::string>{"a.SelftDestory", "b.SelftDestory"}));
    EXPECT_EQ(ref.get(), nullptr) << "destroyed at the end of the frame of the event";
    frames(10);
    // Ten frames later the count is still two: the event did not fire again after the object was
    // gone.
    EXPECT_EQ(AnimEventProbe::journal().size(), 2u);
}

struct EventCase {
    std::string name;
    std::string controller;
    std::vector<float> steps; // frame times; the first frame starts the animator without advancing it
    std::vector<std::string> expected;
};

// Equal frames for the table below. With the default length, n frames give (n - 1) * 0.0625 s of
// play, so framesOf(17) is 1 s.
std::vector<float> framesOf(int n, float length = dt) {
    return std::vector<float>(static_cast<std::size_t>(n), length);
}

class EventTable : public AnimatorFixture, public ::testing::WithParamInterface<EventCase> {};

// The length is set before each step, so one case can mix short and long frames. The spawned
// object is not kept, since the journal alone holds what the case checks.
TEST_P(EventTable, EventsFireInTimeOrderOncePerPass) {
    playing(GetParam().controller);
    for (float step : GetParam().steps) {
        e.setFrameSeconds(step);
        e.step();
    }
    EXPECT_EQ(AnimEventProbe::journal(), GetParam().expected);
}

// Events at the same time keep their file order, hence Pong before Ping at 0.25 s in the first
// case. In 1 s the 0.5 s loop makes two full passes of three events and opens a third, which gives
// the seventh note. The 1 s frame spans four passes of 0.25 s, one Tick in each. In the last case
// Go was never set and reads as false, so A is left at once, although 20 frames would have reached
// its event at 1 s.
INSTANTIATE_TEST_SUITE_P(
    Table, EventTable,
    ::testing::Values(
        EventCase{
            "in_time_order_whatever_the_file_order",
            R"({"states": [{"name": "A", "events": [{"time": 0.25, "op": "Pong"}, {"time": 0, "op": "Ping"},
                      {"time": 0.125, "op": "Tick"}, {"time": 0.25, "op": "Ping"}]}]})",
            framesOf(12),
            {"p.Ping", "p.Tick", "p.Pong", "p.Ping"}},
        EventCase{
            "an_end_event_of_a_state_that_stays_fires_once",
            R"({"states": [{"name": "A", "duration": 0.25, "events": [{"time": 0.25, "op": "Pong"}]}]})",
            framesOf(30),
            {"p.Pong"}},
        EventCase{"a_loop_fires_each_event_once_per_pass_ends_included",
                  R"({"states": [{"name": "A", "loop": true, "duration": 0.5, "events": [
                      {"time": 0, "op": "Ping"}, {"time": 0.25, "op": "Tick"},
                      {"time": 0.5, "op": "Pong"}]}]})",
                  framesOf(17), // 1.0 s of play
                  {"p.Ping", "p.Tick", "p.Pong", "p.Ping", "p.Tick", "p.Pong", "p.Ping"}},
        EventCase{"a_long_frame_fires_the_events_of_every_pass_it_spans",
                  R"({"states": [{"name": "A", "loop": true, "duration": 0.25,
                            "events": [{"time": 0.125, "op": "Tick"}]}]})",
                  {dt, 1.0f},
                  {"p.Tick", "p.Tick", "p.Tick", "p.Tick"}},
        EventCase{"states_passed_through_in_one_frame_fire_their_events",
                  R"({"states": [{"name": "A", "events": [{"time": 0, "op": "Ping"}],
                            "transitions": [{"to": "B", "atEnd": true}]},
                                 {"name": "B", "events": [{"time": 0, "op": "Pong"}]}]})",
                  framesOf(1),
                  {"p.Ping", "p.Pong"}},
        EventCase{"a_state_left_before_its_event_never_fires_it",
                  R"({"states": [{"name": "A", "duration": 1, "events": [{"time": 1, "op": "Pong"}],
                                  "transitions": [{"to": "B", "bool": "Go", "is": false}]},
                                 {"name": "B", "duration": 0.25,
                                  "events": [{"time": 0.25, "op": "Tick"}]}]})",
                  framesOf(20),
                  {"p.Tick"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(AnimatorFixture, AnEventNoComponentHasLogsOneLine) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local list, so it has to be taken off before the test
    // returns. No ASSERT stands between here and that line, as one would return early and leave
    // the sink pointing at a dead list.
    engine::log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    playing(R"({"states": [{"name": "A", "duration": 0.125, "events": [{"time": 0.125, "op": "Vanish"}]}]})");
    // The event is due on frame 3. The other seven frames show that the line is not repeated while
    // the ended state stays current.
    frames(10);
    engine::log::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Vanish'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Holder/Blank"), std::string::npos) << lines[0];
}

// --- tracks ----------------------------------------------------------------------------------

TEST_F(AnimatorFixture, FrameMaskTracksWorkAroundTheScaleAndPlaceSetByCode) {
    GameObject* mask = spawn("FrameMask");
    // Place and scale are set before the first frame, so the animator takes them as the base that
    // its tracks work on.
    mask->setLocalPosition({0.5f, -1, 0}); // its StartPos
    mask->setLocalScale({0.88f, 0.88f, 0.88f});
    auto* animator = mask->GetComponent<Animator>();
    animator->SetBool("IsStart", true);

    frames(1);
    EXPECT_EQ(mask->localScale(), (Vec3{0, 0, 0})) << "the entrance starts from nothing on its first frame";
    // Enter is at 0.125 s, where the track is half way at 0.5, and 0.5 * 0.88 = 0.44.
    frames(2);
    EXPECT_FLOAT_EQ(mask->localScale().x, 0.44f);
    // At 0.25 s the factor is exactly 1, so the base comes back without rounding and can be
    // compared exactly.
    frames(2);
    EXPECT_EQ(mask->localScale(), (Vec3{0.88f, 0.88f, 0.88f})) << "the entrance ends at the scale code set";
    EXPECT_EQ(mask->localPosition(), (Vec3{0.5f, -1, 0})) << "no position track yet";

    animator->SetBool("IsStart", false);
    // The first of these frames leaves Shown and starts Exit at 0; two more bring it half way.
    // Scale is 0.5 * 0.88, y is -1 + half of -1 = -1.5, and alpha is 0.5 times the template's own
    // 0.5.
    frames(3); // Exit at 0.125 s
    EXPECT_FLOAT_EQ(mask->localScale().x, 0.44f);
    EXPECT_FLOAT_EQ(mask->localPosition().y, -1.5f) << "the offset adds to the StartPos";
    EXPECT_FLOAT_EQ(mask->GetComponent<engine::SpriteRenderer>()->color.a, 0.25f) << "half of its own 0.5";
}

TEST_F(AnimatorFixture, AStateThatHasEndedLeavesTheObjectToCode) {
    GameObject* o = playing(R"({"states": [{"name": "Grow", "tracks": {"scale": [[0, 1], [0.25, 2]]}}]})");
    // Frame 5 reaches the state's end at 0.25 s and still writes the last key's value, 2.
    frames(5);
    ASSERT_EQ(o->localScale(), (Vec3{2, 2, 2}));
    o->setLocalScale({3, 3, 3}); // a tween, say
    // Grow has no transitions and stays the current state, but after its end it writes nothing
    // more. If it went on holding its last key, these frames would put the scale back to 2.
    frames(5);
    EXPECT_EQ(o->localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(stateOf(o), "Grow");
}

struct TrackCase {
    std::string name;
    std::string tracks;                       // the one state's "tracks"
    std::function<void(GameObject&)> setBase; // what code sets before the first frame
    // Returns plain numbers in a fixed order, so that one comparison loop serves positions,
    // scales, rotations and colours alike.
    std::function<std::vector<float>(const GameObject&)> read;
    std::vector<float> atQuarter; // at 0.125 s of a 0.25 s state
};

class RelativeTracks : public AnimatorFixture, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(RelativeTracks, TrackApplyOverTheBaseTakenAtStart) {
    const auto& c = GetParam();
    // The case's text is pasted in as the whole "tracks" object. No duration is given, so the
    // state lasts until its last key.
    GameObject* o = playing(R"({"states": [{"name": "A", "tracks": )" + c.tracks + "}]}");
    // Has to run before the first frame: the animator takes its base when it starts.
    c.setBase(*o);
    frames(3);
    const auto got = c.read(*o);
    // An ASSERT, because the loop below indexes both lists by the same number.
    ASSERT_EQ(got.size(), c.atQuarter.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_FLOAT_EQ(got[i], c.atQuarter[i]) << "component " << i;
}

std::vector<float> positionOf(const GameObject& o) {
    return {o.localPosition().x, o.localPosition().y, o.localPosition().z};
}
std::vector<float> scaleOf(const GameObject& o) {
    return {o.localScale().x, o.localScale().y, o.localScale().z};
}
// Twelve numbers: red, green, blue and alpha of the SpriteRenderer, then of the Image, then of the
// Text. The object must have all three components, as Blank does.
std::vector<float> tintsOf(const GameObject& o) {
    std::vector<float> out;
    for (engine::Color c : {o.GetComponent<engine::SpriteRenderer>()->color,
                            o.GetComponent<engine::Image>()->color, o.GetComponent<engine::Text>()->color})
        out.insert(out.end(), {c.r, c.g, c.b, c.a});
    return out;
}

// In the colour case, half way from red to blue is (0.5, 0, 0.5) and alpha is half way from 1 to
// 0.5, so each of the three renderers reads 0.5, 0, 0.5, 0.75. In the last case the track ends at
// 0.0625 s, before the moment that is read, and its value 3 must stay.
INSTANTIATE_TEST_SUITE_P(
    Table, RelativeTracks,
    ::testing::Values(TrackCase{"scale_multiplies_the_scale_set_by_code",
                                R"({"scale": [[0, 0], [0.25, 1]]})",
                                [](GameObject& o) {
                                    // Half way from 0 to 1 the factor is 0.5, which takes 0.88 to
                                    // 0.44 on each axis.
                                    o.setLocalScale({0.88f, 0.88f, 0.88f});
                                },
                                scaleOf,
                                {0.44f, 0.44f, 0.44f}},
                      TrackCase{"a_scale_per_axis_leaves_depth_at_its_base",
                                R"({"scale": [[0, [1, 1]], [0.25, [3, 1]]]})",
                                [](GameObject& o) {
                                    // Half way the factors are 2 for x and 1 for y, giving 4 and
                                    // 2. The keys have no third number, and z stays at 2 instead
                                    // of being scaled or zeroed.
                                    o.setLocalScale({2, 2, 2});
                                },
                                scaleOf,
                                {4, 2, 2}},
                      TrackCase{"offset_adds_to_the_place_set_by_code",
                                R"({"offset": [[0, [0, 0]], [0.25, [0, -2]]]})",
                                [](GameObject& o) {
                                    // Half way the offset is (0, -1), so y goes from 1 to 0 while
                                    // x keeps its 0.5.
                                    o.setLocalPosition({0.5f, 1, 0});
                                },
                                positionOf,
                                {0.5f, 0, 0}},
                      TrackCase{"position_is_absolute",
                                R"({"position": [[0, [0, 0]], [0.25, [2, 2, 2]]]})",
                                [](GameObject& o) {
                                    // This base must leave no trace in the result. The first key's
                                    // missing z counts as 0, so half way to (2, 2, 2) is 1 on
                                    // every axis.
                                    o.setLocalPosition({5, 5, 5});
                                },
                                positionOf,
                                {1, 1, 1}},
                      TrackCase{"rotation_adds_to_the_rotation_set_by_code",
                                R"({"rotation": [[0, 0], [0.25, 90]]})",
                                [](GameObject& o) { o.setLocalRotation(30); },
                                [](const GameObject& o) { return std::vector<float>{o.localRotation()}; },
                                {75}},
                      TrackCase{
                          "colour_and_alpha_tint_every_renderer",
                          R"({"color": [[0, "#FF0000"], [0.25, "#0000FF"]], "alpha": [[0, 1], [0.25, 0.5]]})",
                          [](GameObject&) {},
                          tintsOf,
                          {0.5f, 0, 0.5f, 0.75f, 0.5f, 0, 0.5f, 0.75f, 0.5f, 0, 0.5f, 0.75f}},
                      TrackCase{"alpha_alone_keeps_each_renderers_own_colour",
                                R"({"alpha": [[0, 1], [0.25, 0]]})",
                                [](GameObject& o) {
                                    // Half way the alpha factor is 0.5. The sprite's alpha 1
                                    // becomes 0.5 and the text's 0.5 becomes 0.25, each in its own
                                    // colour. The image is not set here and is expected to stay
                                    // white.
                                    o.GetComponent<engine::SpriteRenderer>()->color = {1, 0, 0, 1};
                                    o.GetComponent<engine::Text>()->color = {0, 0, 1, 0.5f};
                                },
                                tintsOf,
                                {1, 0, 0, 0.5f, 1, 1, 1, 0.5f, 0, 0, 1, 0.25f}},
                      TrackCase{"keys_beyond_the_last_hold_it",
                                R"({"scale": [[0, 2], [0.0625, 3]]})",
                                [](GameObject&) {},
                                scaleOf,
                                {3, 3, 3}}),
    [](const auto& info) { return info.param.name; });

// --- switching on and off ----------------------------------------------------------------------

TEST_F(AnimatorFixture, PulseFreezesWhenSwitchedOffAndRestartsFromRestWhenSwitchedOn) {
    GameObject* button = e.find("ResetButton");
    auto* animator = button->GetComponent<Animator>();
    // Five frames would carry a running pulse to its peak of 1.5, so a scale of 1 shows that it
    // did not play.
    frames(5);
    EXPECT_EQ(button->localScale(), (Vec3{1, 1, 1})) << "off in the scene: no pulse";

    animator->setEnabled(true); // a wrong dip
    frames(3);                  // 0.125 s into the pulse
    EXPECT_FLOAT_EQ(button->localScale().x, 1.25f);

    animator->setEnabled(false);
    frames(6);
    EXPECT_FLOAT_EQ(button->localScale().x, 1.25f) << "switched off, it stays where it was";

    // The scale now differs from the one the animator wrote last, so the next start takes it as
    // the new base.
    button->setLocalScale({1, 1, 1}); // the reset puts it back
    animator->setEnabled(true);       // the next wrong dip
    frames(1);
    EXPECT_EQ(button->localScale(), (Vec3{1, 1, 1})) << "restarts from the rest pose";
    // Half way up, around a base of 1. Had the frozen 1.25 become the base, this would read 1.25 *
    // 1.25 = 1.5625.
    frames(2);
    EXPECT_FLOAT_EQ(button->localScale().x, 1.25f) << "around the scale the game set, not the frozen one";
    frames(12); // loops: 0.875 s is 0.375 into its second pass
    EXPECT_FLOAT_EQ(button->localScale().x, 1.25f);
}

TEST_F(AnimatorFixture, PulseSwitchedOnAgainWithoutTheGameResettingItKeepsItsBase) {
    GameObject* button = e.find("ResetButton");
    auto* animator = button->GetComponent<Animator>();
    animator->setEnabled(true);
    frames(3);
    // Frozen at 1.25, and unlike in the test above nobody changes the scale before the animator is
    // switched on again. A scale still as the animator left it does not replace the base, so
    // repeated switching cannot make the object grow.
    animator->setEnabled(false);
    frames(1);
    animator->setEnabled(true);
    frames(1);
    EXPECT_EQ(button->localScale(), (Vec3{1, 1, 1})) << "the scale it froze at is its own, not a new base";
    EXPECT_EQ(animator->pose().baseScale(), (Vec3{1, 1, 1}));
}

TEST_F(AnimatorFixture, PulseAroundAScaleTheGameChangedWhileItWasOff) {
    GameObject* button = e.find("ResetButton");
    auto* animator = button->GetComponent<Animator>();
    // The animator has not run yet, so 2 is the base from the start: 2 * 1.25 = 2.5 at 0.125 s.
    button->setLocalScale({2, 2, 2});
    animator->setEnabled(true);
    frames(3);
    EXPECT_FLOAT_EQ(button->localScale().x, 2.5f);
}

TEST_F(AnimatorFixture, ParametersSetWhileOffAreKept) {
    GameObject* mask = spawn("FrameMask");
    auto* animator = mask->GetComponent<Animator>();
    // Switched off before its first frame, so it never starts a state, and currentState() stays
    // null however many frames pass.
    animator->setEnabled(false);
    animator->SetBool("IsStart", true);
    frames(3);
    EXPECT_EQ(animator->currentState(), nullptr);
    animator->setEnabled(true);
    // The first frame after switching on starts Idle and finds the bool set earlier, so it moves
    // on to Enter within the same frame.
    frames(1);
    EXPECT_EQ(stateOf(mask), "Enter");
}

// --- faults ----------------------------------------------------------------------------------

struct ParseFault {
    std::string name;
    std::string json;
    std::string message; // the whole message starts with "anim.json: " and contains this
};

// Parsing works on text alone, so these cases use neither the engine nor the fixture.
class AnimationFileFaults : public ::testing::TestWithParam<ParseFault> {};

TEST_P(AnimationFileFaults, FailWithOneMessageNamingTheFileAndPlace) {
    const auto result = engine::parseAnimationController("anim.json", GetParam().json);
    EXPECT_EQ(result.controller, nullptr);
    // rfind with position 0 can match only at the very start, so this checks the prefix.
    EXPECT_EQ(result.error.rfind("anim.json: ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
}

// The body is a list of keys without outer braces. It must hold at least one, as a comma comes
// before it. The state is always named A, which the expected messages rely on.
std::string oneState(const std::string& body) {
    return R"({"states": [{"name": "A", )" + body + "}]}";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimationFileFaults,
    ::testing::Values(
        ParseFault{"syntax", "{\"states\": [\n  {\"name\": }]}", "JSON syntax error at line 2"},
        ParseFault{"not_an_object", "[]", "expected a JSON object with \"states\""},
        ParseFault{"no_states", "{}", "missing \"states\""},
        ParseFault{"empty_states", R"({"states": []})", "a controller needs at least one state"},
        ParseFault{"unknown_top_key", R"({"states": [{"name": "A"}], "state": 1})", "unknown key 'state'"},
        ParseFault{"state_without_name", R"({"states": [{"duration": 1}]})", "state 0: missing \"name\""},
        ParseFault{"duplicate_state", R"({"states": [{"name": "A"}, {"name": "A"}]})",
                   "two states named 'A'"},
        ParseFault{"unknown_default", R"({"default": "Nope", "states": [{"name": "A"}]})",
                   "the default state 'Nope' is not among the states"},
        ParseFault{"unknown_state_key", oneState(R"("loops": true)"), "state 'A': unknown key 'loops'"},
        ParseFault{"negative_duration", oneState(R"("duration": -1)"),
                   "state 'A': the duration must be 0 or more"},
        ParseFault{"loop_without_length", oneState(R"("loop": true)"),
                   "state 'A': a looping state needs a duration above 0"},
        ParseFault{"unknown_track", oneState(R"("tracks": {"wobble": [[0, 1]]})"),
                   "state 'A', track 'wobble': unknown track"},
        ParseFault{"track_without_keys", oneState(R"("tracks": {"scale": []})"),
                   "state 'A', track 'scale': expected a list of keys"},
        ParseFault{"key_not_a_pair", oneState(R"("tracks": {"scale": [[0, 1], [0.5]]})"),
                   "state 'A', track 'scale', key 1: expected a key [time, value], got an array of 1"},
        ParseFault{
            "key_value_of_the_wrong_kind", oneState(R"("tracks": {"offset": [[0, "up"]]})"),
            "state 'A', track 'offset', key 0, field 'value': expected [x, y, z] or [x, y], got \"up\""},
        ParseFault{"colour_channel_out_of_range", oneState(R"("tracks": {"color": [[0, [2, 0, 0, 1]]]})"),
                   "state 'A', track 'color', key 0, field 'value[0]': colour channel outside 0 to 1"},
        ParseFault{"event_op_not_a_text", oneState(R"("events": [{"time": 0, "op": 3}])"),
                   "state 'A', event 0, field 'op': expected a text, got 3"},
        ParseFault{"empty_state_name", R"({"states": [{"name": ""}]})",
                   "state 0, field 'name': a state name must not be empty"},
        ParseFault{"key_time_not_a_number", oneState(R"("tracks": {"alpha": [["soon", 1]]})"),
                   "state 'A', track 'alpha', key 0, field 'time': expected a number"},
        ParseFault{"keys_out_of_order", oneState(R"("tracks": {"scale": [[0.5, 1], [0.25, 2]]})"),
                   "state 'A', track 'scale', key 1: keys are out of time order"},
        ParseFault{"key_after_the_duration",
                   oneState(R"("duration": 0.25, "tracks": {"scale": [[0, 1], [0.5, 2]]})"),
                   "state 'A', track 'scale', key 1: time 0.5 s is outside the state's 0 to 0.25 s"},
        ParseFault{"event_without_op", oneState(R"("events": [{"time": 0}])"),
                   "state 'A', event 0: missing \"op\""},
        ParseFault{
            "event_after_the_duration",
            oneState(
                R"("duration": 0.5, "events": [{"time": 0.25, "op": "Ping"}, {"time": 1, "op": "Late"}])"),
            "state 'A', event 1 ('Late'): time 1 s is outside the state's 0 to 0.5 s"},
        ParseFault{"transition_to_nowhere", oneState(R"("transitions": [{"to": "B", "atEnd": true}])"),
                   "state 'A', transition 0: no state named 'B'"},
        ParseFault{"transition_with_two_conditions",
                   oneState(R"("transitions": [{"to": "A", "atEnd": true, "trigger": "Out"}])"),
                   "state 'A', transition 0: expected {\"to\", and one of"},
        ParseFault{"transition_without_target", oneState(R"("transitions": [{"trigger": "Out"}])"),
                   "state 'A', transition 0: missing \"to\""},
        ParseFault{"is_without_bool",
                   oneState(R"("transitions": [{"to": "A", "trigger": "Out", "is": true}])"),
                   "state 'A', transition 0: \"is\" goes with \"bool\""},
        ParseFault{"at_end_false", oneState(R"("transitions": [{"to": "A", "atEnd": false}])"),
                   "state 'A', transition 0, field 'atEnd': it can only be true"},
        ParseFault{"looping_state_left_at_its_end",
                   oneState(R"("loop": true, "duration": 1, "transitions": [{"to": "A", "atEnd": true}])"),
                   "state 'A', transition 0: a looping state never ends"}),
    [](const auto& info) { return info.param.name; });

// Keys as far apart as a file may write them: the value between them is where a straight line
// between the keys has it, never infinity (the difference of the two is more than a float holds).
struct FarKeys {
    // The keys sit at times 0 and 1, so u is both the time sampled and the fraction of the way
    // from one to the other.
    const char* name;
    float from, to, u;
    float expected;
};

class TrackBetweenFarKeys : public ::testing::TestWithParam<FarKeys> {};

TEST_P(TrackBetweenFarKeys, SamplesOnTheLineBetweenThem) {
    const FarKeys& c = GetParam();
    engine::AnimationTrack track;
    // Rotation has a single number per key, so the sample is read from element 0.
    track.property = engine::TrackProperty::Rotation;
    track.keys = {engine::AnimationKey::number(0, c.from), engine::AnimationKey::number(1, c.to)};
    EXPECT_FLOAT_EQ(track.sample(c.u)[0], c.expected);
}

// A float ends near 3.4e38, while the two keys lie up to twice that apart. Each expected value is
// from * (1 - u) + to * u: for 3e38 to -3e38 at 0.75 that is 0.75e38 - 2.25e38 = -1.5e38, and at
// 0.999 the rising pair gives 0.998 * 3e38 = 2.994e38. With both keys at FLT_MAX, rounding must
// not push the result over the limit.
INSTANTIATE_TEST_SUITE_P(
    Animation, TrackBetweenFarKeys,
    ::testing::Values(FarKeys{"up_across_every_float", -3e38f, 3e38f, 0.5f, 0},
                      FarKeys{"down_across_every_float", 3e38f, -3e38f, 0.75f, -1.5e38f},
                      FarKeys{"largest_floats_either_way", -FLT_MAX, FLT_MAX, 0.25f, -FLT_MAX / 2},
                      FarKeys{"at_the_largest_float", FLT_MAX, FLT_MAX, 0.3f, FLT_MAX},
                      FarKeys{"near_the_end_of_the_span", -3e38f, 3e38f, 0.999f, 2.994e38f}),
    [](const auto& info) { return info.param.name; });

TEST(AnimationFile, KeysAtEitherEndOfTheFloatsPlayWithoutInfinity) {
    const auto result = engine::parseAnimationController(
        "far.json", R"({"states": [{"name": "Far", "tracks": {"offset": [[0, [-3e38, 0]], [1, [3e38, 0]]],
                        "scale": [[0, 3e38], [0.5, -3e38], [1, 3e38]]}}]})");
    // An ASSERT, since the loops below read through the controller pointer.
    ASSERT_NE(result.controller, nullptr) << result.error;
    for (const auto& track : result.controller->states[0].tracks)
        for (float t = 0; t <= 1; t += 0.125f)
            for (float v : track.sample(t))
                EXPECT_TRUE(std::isfinite(v)) << engine::trackPropertyName(track.property) << " at " << t;
}

TEST(AnimationAssets, ControllerBuiltInCodeIsCheckedAndItsEventsOrdered) {
    engine::MemoryAssetSource assets;
    engine::AnimationState state;
    state.name = "A";
    state.loop = true;
    auto bad = std::make_shared<engine::AnimationController>();
    bad->defaultState = "A";
    bad->states.push_back(state);
    // The same rule as for files applies, with the asset's name in front of the message. A refused
    // controller is not stored, as the null lookup below shows.
    EXPECT_EQ(assets.addAnimation("animations/bad", bad),
              "animations/bad: state 'A': a looping state needs a duration above 0");
    EXPECT_EQ(assets.animation("animations/bad"), nullptr);

    auto good = std::make_shared<engine::AnimationController>();
    good->defaultState = "A";
    // The state was copied into the first controller, so changing it here does not affect that
    // one.
    state.loop = false;
    state.duration = 1;
    // Put in the wrong time order on purpose, to see them sorted when the controller is added.
    state.events = {{0.5f, "Late"}, {0.25f, "Early"}};
    good->states.push_back(state);
    EXPECT_EQ(assets.addAnimation("animations/good", good), "");
    // The source hands back the very object it was given. Its name and event order were changed in
    // place, so the caller's pointer sees both.
    EXPECT_EQ(assets.animation("animations/good"), good);
    EXPECT_EQ(good->name, "animations/good");
    EXPECT_EQ(good->states[0].events[0].op, "Early");
}

TEST(AnimationAssets, SceneNamingAMissingAnimationFailsSayingWhere) {
    engine::classes(); // the engine's own classes
    // Left empty, so the controller named by the scene cannot be found. The message then leads
    // from the file to the object, the component and the field.
    engine::MemoryAssetSource assets;
    const auto result = engine::parseScene("menu.json", "Menu",
                                           R"({"objects": [{"name": "Panel",
                         "components": [{"type": "Animator", "controller": "animations/panelIn"}]}]})",
                                           assets);
    EXPECT_EQ(result.scene, nullptr);
    EXPECT_EQ(result.error, "menu.json: object 'Panel', component 'Animator', field 'controller': "
                            "no animation named 'animations/panelIn' among the assets");
}

TEST(AnimationAssets, AnAssetSourceWithoutAnimationsServesNone) {
    // Only the picture and sound lookups are overridden. The struct can still be created, so the
    // base class has its own animation lookup, and that one answers null.
    struct PicturesOnly : engine::AssetSource {
        std::shared_ptr<engine::Sprite> sprite(const std::string&) override { return nullptr; }
        std::shared_ptr<engine::AudioClip> clip(const std::string&) override { return nullptr; }
    } pictures;
    EXPECT_EQ(pictures.animation("animations/pulse"), nullptr);
}

} // namespace
