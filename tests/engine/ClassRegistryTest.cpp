// The table of component classes: the same class again is harmless, a clash of names is kept so
// the program can refuse to start on it.

#include "engine/ClassInfo.h"
#include "engine/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Plain : engine::Component {
    static void Describe(engine::ClassBuilder<Plain>&) {}
};
struct Other : engine::Component {
    static void Describe(engine::ClassBuilder<Other>&) {}
};

TEST(ClassRegistry, TheSameClassUnderTheSameNameAgainIsNoClash) {
    engine::ClassRegistry r;
    const engine::ClassInfo& first = r.add<Plain>("Plain");
    EXPECT_EQ(&r.add<Plain>("Plain"), &first);
    EXPECT_TRUE(r.clashes().empty());
    EXPECT_EQ(r.all().size(), 1u);
}

TEST(ClassRegistry, OneNameForTwoClassesOrTwoNamesForOneAreClashes) {
    engine::ClassRegistry r;
    r.add<Plain>("Plain");
    r.add<Other>("Plain");
    r.add<Plain>("Again");
    EXPECT_EQ(r.clashes(),
              (std::vector<std::string>{"the component name \"Plain\" is given to two classes",
                                        "one component class is registered as \"Plain\" and \"Again\""}));
    ASSERT_TRUE(r.find("Plain"));
    EXPECT_EQ(r.find("Plain")->type, std::type_index(typeid(Plain)));
    EXPECT_FALSE(r.find("Again"));
}

} // namespace
