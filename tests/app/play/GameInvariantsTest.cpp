// The rules random play checks after every frame, each broken on purpose on a small scene of a
// painting controller over a real in-memory store: each fault is named, and a sound state passes.

#include "app/play/GameInvariants.h"
#include "app/play/PlayLedger.h"
#include "app/program/GameComponents.h"
#include "core/Controller.h"
#include "engine/Engine.h"
#include "platform/Services.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starts every test from a small state the rules accept, changes it through the controller, the
// store or the ledger, and reads the text rules.check returns: empty for a sound state, otherwise
// a report. The fixture publishes its in-memory store as the process-wide preference service, so
// tests and game code share one set of values. A GameInvariants object carries memory from check
// to check, so a fallen level can only be seen after a check at the higher level.
class GameInvariantsTest : public ::testing::Test {
public:
    GameInvariantsTest() {
        platform::services() = platform::Services{};
        platform::services().prefs = store.get();
        store->setInt("Level", 3);
        store->setInt("Diamonds", 100);
        registerGameComponents(engine::classes());
        controller = engine.CreateObject("Painter")->AddComponent<Controller>();
        *controller->Ref_ColorList = {1, 2};
        *controller->Ref_MaskList_One = {-1, 4};
        *controller->Ref_MaskList_Two = {-1, -1};
        *controller->Ref_MaskList_Three = {-1, -1};
    }
    // The service table is global and holds a plain pointer to the store. This body runs before
    // the members are destroyed, so the pointer is gone before the store is.
    ~GameInvariantsTest() override { platform::services() = platform::Services{}; }

    std::unique_ptr<platform::SqlitePreferenceStore> store = platform::SqlitePreferenceStore::openInMemory();
    engine::Engine engine;
    Controller* controller = nullptr;
    // Must equal the "Diamonds" stored by the constructor, or the first check would already find
    // the balance off the ledger.
    PlayLedger ledger{100};
    GameInvariants rules;
};

TEST_F(GameInvariantsTest, ASoundStateHoldsEveryRule) {
    EXPECT_EQ(rules.check(engine, ledger), "");
    // The upper end is inclusive: with two layers, i may be 0, 1 or 2, and 3 is the first value
    // reported.
    controller->i = 2; // the whole recipe matched
    EXPECT_EQ(rules.check(engine, ledger), "");
    EXPECT_EQ(rules.highestLevel(), 3);
}

struct Fault {
    const char* what;
    // Reaches the fixture through a base reference, which is why the fixture's members are public:
    // a test class derived from it could not use protected ones this way.
    std::function<void(GameInvariantsTest&)> make;
    std::string named; // the report says this
};

TEST_F(GameInvariantsTest, EachBrokenRuleIsNamed) {
    const std::vector<Fault> faults = {
        {"a record list longer than the others", [](auto& t) { t.controller->Dip_ColorList->push_back(1); },
         "the record's lists of Painter differ in length: 1, 0, 0, 0"},
        {"a recipe list shorter than the others",
         [](auto& t) { t.controller->Ref_MaskList_Three->pop_back(); },
         "the recipe's lists of Painter differ in length: 2, 2, 2, 1"},
        {"i past the recipe", [](auto& t) { t.controller->i = 3; },
         "i of Painter is 3, outside a recipe of 2 layers"},
        {"i below 0", [](auto& t) { t.controller->i = -1; }, "i of Painter is -1"},
        {"a balance below 0", [](auto& t) { t.store->setInt("Diamonds", -1); },
         "\"Diamonds\" is below 0: -1"},
        {"a balance off the ledger", [](auto& t) { t.store->setInt("Diamonds", 150); },
         "\"Diamonds\" is 150, but 100 at the start + 0 earned - 0 paid = 100"},
        {"a level that fell", [](auto& t) { t.store->setInt("Level", 2); }, "\"Level\" fell from 3 to 2"},
        {"a destroyed object left in the graph",
         [](auto& t) { t.engine.Destroy(t.engine.CreateObject("Gone", t.controller->gameObject())); },
         "the destroyed object Painter/Gone is still in the scene graph"},
    };
    for (const Fault& f : faults) {
        ASSERT_EQ(rules.check(engine, ledger), "") << f.what << ": the state before it is sound";
        f.make(*this);
        const std::string found = rules.check(engine, ledger);
        EXPECT_NE(found.find(f.named), std::string::npos) << f.what << ": " << found;
        // Back to the sound state for the next case.
        *controller->Dip_ColorList = {};
        *controller->Ref_MaskList_Three = {-1, -1};
        // Every value the cases touch is put back, whichever one this case changed, since the next
        // case asserts a sound state first.
        controller->i = 0;
        store->setInt("Diamonds", 100);
        store->setInt("Level", 3);
        engine.step();
    }
}

TEST_F(GameInvariantsTest, AVideoRewardMayReachTheBalanceInTheFrameAfterItIsTold) {
    // From here two balances pass, 100 (unpaid) and 250 (100 + 150 paid). The empty frame ended
    // below closes that choice, leaving only 250.
    ledger.frameEnded({"150 Rewarded Video Completed"});
    EXPECT_EQ(rules.check(engine, ledger), "") << "not paid yet: the next frame pays it";
    store->setInt("Diamonds", 250);
    EXPECT_EQ(rules.check(engine, ledger), "") << "paid in the frame that was told";
    ledger.frameEnded({});
    EXPECT_EQ(rules.check(engine, ledger), "");
    store->setInt("Diamonds", 100);
    EXPECT_NE(rules.check(engine, ledger), "") << "a frame later it must be paid";
    EXPECT_EQ(ledger.earned(), 150);
}

} // namespace
