#pragma once
// The test's hold on the pretend phone behind the stand-in Android classes (tests/android/java):
// it sets up what is installed and what throws, reads how often each Android method was called, and
// makes the activity. Its classes and methods are looked up once, so a test can count the bridge's
// own lookups around it. Main thread only.

#include <jni.h>

#include <string>

namespace test {

class StandInDevice {
public:
    // What a failing call throws: a SecurityException with a message, or (with this) an exception
    // whose toString() throws too.
    static constexpr const char* unprintable = "unprintable";

    StandInDevice();
    ~StandInDevice();
    StandInDevice(const StandInDevice&) = delete;
    StandInDevice& operator=(const StandInDevice&) = delete;

    // Nothing installed, nothing failing, no app for any scheme, every count 0.
    void reset();
    void install(const std::string& packageName);
    void addViewerFor(const std::string& scheme);
    // "Activity.getPackageManager", "Activity.startActivity", "Activity.finish",
    // "PackageManager.getLaunchIntentForPackage" or "Uri.parse".
    void failCalls(const std::string& method, const std::string& message);
    void failQueriesFor(const std::string& packageName, const std::string& message);
    int calls(const std::string& method);
    // The URI of the last view intent an app took; empty when none did.
    std::string lastViewed();

    // A new stand-in activity, as a local reference of the main thread (the caller deletes it).
    jobject newActivity();

private:
    void callWithText(jmethodID method, const std::string& first, const std::string* second = nullptr);

    JNIEnv* env_;
    jclass device_ = nullptr, activity_ = nullptr;
    jmethodID reset_ = nullptr, install_ = nullptr, addViewer_ = nullptr, failCalls_ = nullptr,
              failQueries_ = nullptr, calls_ = nullptr, lastViewed_ = nullptr, newActivity_ = nullptr;
};

} // namespace test
