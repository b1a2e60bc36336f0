// The built-in player's choice of dips against the game's real match check: from any record that
// wrong dips can leave, dipping the chosen recipe layers always wins the level, and soon.

#include "app/play/DipChooser.h"
#include "app/program/GameComponents.h"
#include "core/Controller.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// A Controller alone, its recipe set and its dips recorded as DipColorApply records them; the
// check is its own CompareIfMatched.
class MatchCheck {
public:
    MatchCheck() {
        registerGameComponents(engine::classes());
        controller_ = engine_.CreateObject("Controller")->AddComponent<Controller>();
    }
    void setRecipe(const std::vector<Layer>& recipe) {
        std::array<IntList, 4> lists;
        for (auto& l : lists)
            l = std::make_shared<std::vector<int>>();
        for (const Layer& layer : recipe)
            for (std::size_t s = 0; s < 4; ++s)
                lists[s]->push_back(layer[s]);
        controller_->FetchLists_Refs(lists[0], lists[1], lists[2], lists[3]);
    }
    void dip(const Layer& layer) {
        controller_->Dip_ColorList->push_back(layer[0]);
        controller_->Dip_MaskList_One->push_back(layer[1]);
        controller_->Dip_MaskList_Two->push_back(layer[2]);
        controller_->Dip_MaskList_Three->push_back(layer[3]);
        controller_->CompareIfMatched();
    }
    std::vector<Layer> record() const {
        return layersOf(controller_->Dip_ColorList, controller_->Dip_MaskList_One,
                        controller_->Dip_MaskList_Two, controller_->Dip_MaskList_Three);
    }
    int i() const { return controller_->i; }
    bool won() const { return controller_->IsInvoking("ShowLevelComplete"); }

private:
    engine::Engine engine_;
    Controller* controller_ = nullptr;
};

TEST(DipChooser, FromTheWorkedExampleBackInStepAndWon) {
    const Layer a{0, -1, -1, -1}, b{1, 7, -1, -1}, x{2, -1, -1, -1};
    MatchCheck check;
    check.setRecipe({a, b});
    check.dip(a);
    check.dip(x); // wrong: the record is (X), i = 0
    ASSERT_EQ(check.record(), (std::vector<Layer>{x}));
    ASSERT_EQ(check.i(), 0);

    std::vector<Layer> chosen;
    while (!check.won() && chosen.size() < 10) {
        auto next = DipChooser::rightDip({a, b}, check.record(), check.i());
        ASSERT_TRUE(next);
        chosen.push_back(*next);
        check.dip(*next);
    }
    // X is compared with A and dropped; the next bottom layer starts the record over; then B.
    EXPECT_EQ(chosen, (std::vector<Layer>{a, a, b}));
    EXPECT_TRUE(check.won());
    EXPECT_EQ(DipChooser::rightDip({a, b}, check.record(), check.i()), std::nullopt)
        << "nothing to dip once won";
}

TEST(DipChooser, AfterAnyWrongDipsRecipeLayersWinTheLevel) {
    std::mt19937 rng(20240601); // fixed: the same states every run
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int layers = 1; layers <= 4; ++layers) {
        for (int trial = 0; trial < 300; ++trial) {
            // A recipe as the generator makes them: distinct colours, one distinct mask above the bottom.
            std::vector<int> colours = {0, 1, 2, 3, 4, 5};
            std::shuffle(colours.begin(), colours.end(), rng);
            std::vector<Layer> recipe;
            for (int k = 0; k < layers; ++k)
                recipe.push_back({colours[k], k == 0 ? -1 : 10 + k, -1, -1});
            // Wrong layers the player could make: other colours, missing or wrong masks.
            std::vector<Layer> wrong = {
                {colours[4], -1, -1, -1}, {colours[5], 11, -1, -1}, {recipe[0][0], 12, -1, -1}};
            if (layers > 1) wrong.push_back({recipe[1][0], -1, -1, -1});

            MatchCheck check;
            check.setRecipe(recipe);
            const int mistakes = pick(7);
            for (int d = 0; d < mistakes && !check.won(); ++d)
                check.dip(pick(2) ? recipe[static_cast<std::size_t>(pick(layers))]
                                  : wrong[static_cast<std::size_t>(pick(static_cast<int>(wrong.size())))]);

            const std::size_t bound = 2 * check.record().size() + 2 * recipe.size() + 4;
            std::size_t dips = 0;
            while (!check.won() && dips <= bound) {
                auto next = DipChooser::rightDip(recipe, check.record(), check.i());
                ASSERT_TRUE(next) << "nothing to dip before the level was won";
                ASSERT_NE(std::find(recipe.begin(), recipe.end(), *next), recipe.end())
                    << "a dip off the recipe";
                check.dip(*next);
                ++dips;
            }
            EXPECT_TRUE(check.won()) << layers << " layers, trial " << trial << ": not won after " << dips
                                     << " dips";
        }
    }
}

TEST(DipChooser, AWrongDipIsAnyOtherLayerTheButtonsCanMake) {
    engine::Random random(5);
    const Layer right{2, 9, -1, -1};
    const std::vector<int> colours{1, 2, 3, 4}, masks{9};
    std::vector<Layer> seen;
    for (int k = 0; k < 400; ++k) {
        const Layer w = DipChooser::wrongDip(right, colours, masks, random);
        EXPECT_NE(w, right);
        EXPECT_NE(std::find(colours.begin(), colours.end(), w[0]), colours.end());
        EXPECT_TRUE(w[1] == -1 || w[1] == 9);
        EXPECT_EQ(w[2], -1);
        EXPECT_EQ(w[3], -1);
        if (std::find(seen.begin(), seen.end(), w) == seen.end()) seen.push_back(w);
    }
    EXPECT_EQ(seen.size(), 7u) << "4 colours with or without the mask, less the right layer";
    // With only the right layer possible, it is what comes back.
    EXPECT_EQ(DipChooser::wrongDip({1, -1, -1, -1}, {1}, {}, random), (Layer{1, -1, -1, -1}));
}

} // namespace
