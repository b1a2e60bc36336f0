// The installed-app check through JNI, in a real Java VM over stand-ins for Android's activity and
// package manager: what each answer of "getLaunchIntentForPackage" becomes, exceptions from either
// call cleared and described, what never reaches Java, and calls from a thread the VM does not know.

#include "platform/android/JniAndroidBridge.h"
#include "android/AndroidFixture.h"
#include "android/JniLookupCounter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::LaunchIntentQuery;
using Outcome = platform::LaunchIntentQuery::Outcome;

// These strings are used in two ways: device.calls() takes one to say which method's calls to
// read, and device.failCalls() takes one to say which method shall throw.
const std::string getPackageManager = "Activity.getPackageManager";
const std::string getLaunchIntent = "PackageManager.getLaunchIntentForPackage";

class JniAndroidBridgeTest : public test::AndroidFixture {
protected:
    // The base's SetUp has to come first: it is what fills the activity that the bridge is built
    // on.
    void SetUp() override {
        test::AndroidFixture::SetUp();
        bridge.emplace(*activity);
    }
    // Empty until SetUp, since the activity it needs does not exist when the fixture is
    // constructed. As a member of the derived class it is destroyed before the base's activity.
    std::optional<platform::JniAndroidBridge> bridge;
};

TEST_F(JniAndroidBridgeTest, AnInstalledAppAnswersItsLaunchIntent) {
    device.install("com.maker.puzzle");
    const LaunchIntentQuery answer = bridge->launchIntentForPackage("com.maker.puzzle");
    EXPECT_EQ(answer.outcome, Outcome::Intent);
    EXPECT_TRUE(answer.launchable());
    // For an intent the text is its printed form. The package name in it shows that the answer
    // belongs to the name that was asked for.
    EXPECT_EQ(answer.text, "Intent { act=android.intent.action.MAIN cat=[android.intent.category.LAUNCHER] "
                           "pkg=com.maker.puzzle }");
    // One check costs one call of each method. The tests below use the same two counts to tell how
    // far a check got before it stopped.
    EXPECT_EQ(device.calls(getPackageManager), 1);
    EXPECT_EQ(device.calls(getLaunchIntent), 1);
}

TEST_F(JniAndroidBridgeTest, AnAppThatIsNotInstalledAnswersNull) {
    // Another app is installed, so the null comes from the name asked for and not from an empty
    // device.
    device.install("com.maker.other");
    const LaunchIntentQuery answer = bridge->launchIntentForPackage("com.maker.puzzle");
    EXPECT_EQ(answer.outcome, Outcome::NoIntent);
    EXPECT_FALSE(answer.launchable());
    // An app that is absent is a normal answer with nothing to explain. A failed check is also not
    // launchable, but its text gives the reason.
    EXPECT_EQ(answer.text, "");
    EXPECT_EQ(device.calls(getPackageManager), 1);
    EXPECT_EQ(device.calls(getLaunchIntent), 1);
}

// A call that throws: the exception is cleared (the VM takes the next call; the fixture checks
// nothing is pending), described by its toString() after the clear, logged, and the answer is
// "not installed". The next query goes through as if nothing had happened.
struct Throwing {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    std::string name; // of the case
    std::string method, message;
    std::string answer;     // the failure's text
    // 0 when getPackageManager throws, since there is then no package manager to ask; 1 when the
    // query itself throws.
    int queriesMade;        // how far the check got
    std::string loggedCall; // the call named in the log line
};

// GoogleTest finds this by its name and the argument's type and uses it to show the parameter in
// its messages, in place of a dump of the struct's bytes.
void PrintTo(const Throwing& c, std::ostream* out) {
    *out << c.method << " throwing \"" << c.message << "\"";
}

class JniAndroidBridgeThrowing : public JniAndroidBridgeTest,
                                 public ::testing::WithParamInterface<Throwing> {};

TEST_P(JniAndroidBridgeThrowing, IsClearedDescribedLoggedAndNotInstalled) {
    const Throwing& c = GetParam();
    // The app is installed, so without the exception the answer would be Intent. A negative answer
    // can only come from the failure.
    device.install("com.maker.puzzle");
    device.failCalls(c.method, c.message);
    const LaunchIntentQuery answer = bridge->launchIntentForPackage("com.maker.puzzle");
    EXPECT_EQ(answer.outcome, Outcome::Failed);
    EXPECT_FALSE(answer.launchable());
    EXPECT_EQ(answer.text, c.answer);
    EXPECT_EQ(device.calls(getPackageManager), 1);
    EXPECT_EQ(device.calls(getLaunchIntent), c.queriesMade);
    // For the second case the line looked for is "android: getPackageManager threw
    // java.lang.SecurityException: the activity is gone".
    EXPECT_TRUE(logged("android: " + c.loggedCall + " threw " + c.answer));

    // The reset ends the failure but also forgets the installed app, so it is installed again. The
    // bridge is the same one as before, which shows that the exception left nothing behind in it.
    device.reset();
    device.install("com.maker.puzzle");
    EXPECT_EQ(bridge->launchIntentForPackage("com.maker.puzzle").outcome, Outcome::Intent);
}

// Two throwing methods, each with an exception that can describe itself and one that cannot. The
// values stand in the order of the struct's fields. The second text and the call in the log line
// differ: the answer describes the exception, the log also says where it came from.
INSTANTIATE_TEST_SUITE_P(
    Calls, JniAndroidBridgeThrowing,
    ::testing::Values(Throwing{"LaunchIntentQuery", getLaunchIntent, "package visibility: com.maker.puzzle",
                               "java.lang.SecurityException: package visibility: com.maker.puzzle", 1,
                               "getLaunchIntentForPackage"},
                      Throwing{"PackageManager", getPackageManager, "the activity is gone",
                               "java.lang.SecurityException: the activity is gone", 0, "getPackageManager"},
                      // An exception whose own toString() throws: that one is cleared too.
                      Throwing{"UnprintableFromLaunchIntentQuery", getLaunchIntent,
                               test::StandInDevice::unprintable,
                               "an exception that could not describe itself", 1, "getLaunchIntentForPackage"},
                      Throwing{"UnprintableFromPackageManager", getPackageManager,
                               test::StandInDevice::unprintable,
                               "an exception that could not describe itself", 0, "getPackageManager"}),
    [](const ::testing::TestParamInfo<Throwing>& info) { return info.param.name; });

TEST_F(JniAndroidBridgeTest, OnePackagesFailureLeavesTheOthersAnswers) {
    device.install("com.maker.puzzle");
    device.install("com.maker.broken");
    // This failure is tied to a package name, unlike failCalls, which makes the method throw
    // whatever it is asked. The queries for other names still work.
    device.failQueriesFor("com.maker.broken", "dead object");
    EXPECT_EQ(bridge->launchIntentForPackage("com.maker.broken").outcome, Outcome::Failed);
    EXPECT_EQ(bridge->launchIntentForPackage("com.maker.puzzle").outcome, Outcome::Intent);
    EXPECT_EQ(bridge->launchIntentForPackage("com.maker.absent").outcome, Outcome::NoIntent);
    // One query for each of the three names; the one that threw is counted too.
    EXPECT_EQ(device.calls(getLaunchIntent), 3);
}

TEST_F(JniAndroidBridgeTest, WithoutAnActivityNothingIsCalled) {
    device.install("com.maker.puzzle");
    // The VM is there and only the activity is null, so the check gets past the VM and stops at
    // the activity.
    const platform::CurrentActivity none(test::TestJavaVm::vm(), nullptr);
    platform::JniAndroidBridge noActivity(none);
    const LaunchIntentQuery answer = noActivity.launchIntentForPackage("com.maker.puzzle");
    EXPECT_EQ(answer.outcome, Outcome::Failed);
    EXPECT_EQ(answer.text, "no current activity");
    EXPECT_EQ(device.calls(getPackageManager), 0);
    EXPECT_EQ(device.calls(getLaunchIntent), 0);
}

TEST_F(JniAndroidBridgeTest, WithoutAVmNothingIsCalled) {
    const platform::CurrentActivity none(nullptr, nullptr);
    platform::JniAndroidBridge noVm(none);
    const LaunchIntentQuery answer = noVm.launchIntentForPackage("com.maker.puzzle");
    EXPECT_EQ(answer.outcome, Outcome::Failed);
    // Both the VM and the activity are null here, and the answer names the VM: the bridge must
    // look at the VM first.
    EXPECT_EQ(answer.text, "no Java VM");
    EXPECT_EQ(device.calls(getPackageManager), 0);
}

// Names from the feed that are not Android package names: refused before any call into Java.
class JniAndroidBridgeRefused : public JniAndroidBridgeTest,
                                public ::testing::WithParamInterface<std::string> {};

TEST_P(JniAndroidBridgeRefused, NeverReachesJava) {
    const std::string& name = GetParam();
    // Installed under the refused name itself, so a bridge that let the name through could not
    // pass by the app merely being absent.
    device.install(name);
    const LaunchIntentQuery answer = bridge->launchIntentForPackage(name);
    EXPECT_EQ(answer.outcome, Outcome::Failed);
    // Both sides are compared over their full length, so a line break or a zero byte in the name
    // has to come back in the text unchanged.
    EXPECT_EQ(answer.text, "'" + name + "' is not a package name");
    EXPECT_EQ(device.calls(getPackageManager), 0);
    EXPECT_EQ(device.calls(getLaunchIntent), 0);
}

// Among these are a name with no dot, empty parts, and parts that begin with a digit. The one
// given with length 11 is "com.maker" (9 bytes), a zero byte and "x": a check that stopped at the
// zero would see a valid name, and install(), which passes c_str(), has registered just that name.
// "\xc3\xa4" is one letter outside ASCII, in UTF-8.
INSTANTIATE_TEST_SUITE_P(Names, JniAndroidBridgeRefused,
                         ::testing::Values("", "puzzle", "com.", ".com.maker", "com..maker", "1com.maker",
                                           "com.1maker", "com.maker-puzzle", "com.maker puzzle",
                                           "com.maker\n", "com.maker;rm", "com.maker/../x",
                                           std::string("com.maker\0x", 11), "com.m\xc3\xa4ker",
                                           "com.maker&referrer=x"),
                         test::numberedCase);

// A thread of the game's own (a download's, the ad network's) is attached for the call and
// detached after it; the test's main thread, attached before, stays attached.
TEST_F(JniAndroidBridgeTest, AnotherNativeThreadIsAttachedForTheCallOnly) {
    device.install("com.maker.puzzle");
    JavaVM* vm = test::TestJavaVm::vm();
    // Both start as JNI_OK, the value the checks below reject, so they pass only if the thread
    // really stored its results.
    jint before = JNI_OK, after = JNI_OK;
    LaunchIntentQuery answer;
    std::thread other([&] {
        void* env = nullptr;
        // GetEnv only reports whether the thread is attached and does not attach it, so asking
        // before and after the call changes nothing.
        before = vm->GetEnv(&env, JNI_VERSION_1_6);
        answer = bridge->launchIntentForPackage("com.maker.puzzle");
        after = vm->GetEnv(&env, JNI_VERSION_1_6);
    });
    // The results are read only after the join, which makes the other thread's writes visible here
    // without a lock.
    other.join();
    EXPECT_EQ(before, JNI_EDETACHED);
    EXPECT_EQ(answer.outcome, Outcome::Intent);
    EXPECT_EQ(after, JNI_EDETACHED);

    // Here the bridge finds the thread already attached and must leave it so. Detaching after
    // every call would make the GetEnv below return JNI_EDETACHED and leave the fixture with a
    // dead JNIEnv.
    EXPECT_EQ(bridge->launchIntentForPackage("com.maker.puzzle").outcome, Outcome::Intent);
    void* env = nullptr;
    EXPECT_EQ(vm->GetEnv(&env, JNI_VERSION_1_6), JNI_OK);
    EXPECT_EQ(device.calls(getLaunchIntent), 2);
}

TEST_F(JniAndroidBridgeTest, ManyThreadsAtOnceEachGetTheirAnswer) {
    device.install("com.maker.puzzle");
    // Each thread writes only its own element of the two vectors, so they need no lock. The index
    // is captured by value, since the loop goes on changing it while the threads run.
    std::vector<Outcome> installed(4), absent(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < installed.size(); ++t)
        threads.emplace_back([&, t] {
            // Many short rounds make the threads' attaching, calling and detaching overlap. A slot
            // keeps only the answer of the last round.
            for (int k = 0; k < 50; ++k) {
                installed[t] = bridge->launchIntentForPackage("com.maker.puzzle").outcome;
                absent[t] = bridge->launchIntentForPackage("com.maker.absent").outcome;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(installed, std::vector<Outcome>(4, Outcome::Intent));
    EXPECT_EQ(absent, std::vector<Outcome>(4, Outcome::NoIntent));
    // 4 threads, 50 rounds and 2 queries a round make 400, so no query was lost or made twice.
    EXPECT_EQ(device.calls(getLaunchIntent), 4 * 50 * 2);
}

// Classes and method ids are looked up when the activity is handed over, never in a call.
TEST_F(JniAndroidBridgeTest, LooksUpClassesAndMethodsOnceOnly) {
    // Three answers are prepared: installed, absent (by not being installed) and throwing. Each
    // takes its own path through the bridge, and none of them may look anything up.
    device.install("com.maker.puzzle");
    device.failQueriesFor("com.maker.broken", "dead object");
    jobject handedOver = device.newActivity();
    int atHandOver = 0;
    // Made after the fixture and the device have done their own lookups, which are code of this
    // program too and would be counted.
    test::JniLookupCounter counter(test::TestJavaVm::vm());
    ASSERT_TRUE(counter.counting());
    {
        const platform::CurrentActivity fresh(test::TestJavaVm::vm(), handedOver);
        // Read right after the constructor, so it holds the lookups of the hand-over alone and is
        // the figure that must not grow.
        atHandOver = counter.lookups();
        platform::JniAndroidBridge freshBridge(fresh);
        for (int k = 0; k < 100; ++k) {
            EXPECT_TRUE(freshBridge.launchIntentForPackage("com.maker.puzzle").launchable());
            EXPECT_FALSE(freshBridge.launchIntentForPackage("com.maker.absent").launchable());
            EXPECT_FALSE(freshBridge.launchIntentForPackage("com.maker.broken").launchable());
        }
        // A newly attached thread is tried as well, since it could be tempted to find its classes
        // anew.
        std::thread other(
            [&] { EXPECT_TRUE(freshBridge.launchIntentForPackage("com.maker.puzzle").launchable()); });
        other.join();
    }
    // Without a lower bound a counter that counted nothing would pass the next check with 0 equal
    // to 0.
    EXPECT_GE(atHandOver, 8) << "the lookups are counted";
    // Read after the inner block has ended, so lookups made while the bridge and the activity are
    // destroyed would show here too.
    EXPECT_EQ(counter.lookups(), atHandOver) << "a call looked something up";
    test::TestJavaVm::env()->DeleteLocalRef(handedOver);
}

} // namespace
