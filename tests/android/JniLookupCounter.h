#pragma once
// Counts the class, method and field lookups (FindClass, GetObjectClass, Get[Static]MethodID,
// Get[Static]FieldID) that this program's code makes on any thread while it lives, by putting
// counting functions in the VM's JNI function table (JVMTI's SetJNIFunctionTable), each passing the
// call on. The table is put back as it was at the end.

#include <jni.h>
#include <jvmti.h>

namespace test {

class JniLookupCounter {
public:
    explicit JniLookupCounter(JavaVM* vm);
    ~JniLookupCounter();
    JniLookupCounter(const JniLookupCounter&) = delete;
    JniLookupCounter& operator=(const JniLookupCounter&) = delete;

    // False when the VM would not let the table be changed (the test then fails on its own).
    bool counting() const { return original_ != nullptr; }
    int lookups() const;

private:
    jvmtiEnv* jvmti_ = nullptr;
    jniNativeInterface* original_ = nullptr;
};

} // namespace test
