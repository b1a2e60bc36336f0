/*
 * Takes two copies of the VM's JNI function table: one is kept unchanged, to pass calls on to and
 * to put back, and the other gets its lookup entries replaced and is installed. Each replacement
 * hands its return address to countFrom, which decides whether the call counts, and then forwards
 * through passOn. JNI functions have no room for a pointer to the counter, so passOn and the count
 * are globals.
 */
#include "android/JniLookupCounter.h"

#include <atomic>

#include <dlfcn.h>

namespace test {
namespace {

// The functions the counting ones pass on to; set while a counter lives (one at a time).
const jniNativeInterface* passOn = nullptr;
// Atomic because the replaced table serves all threads of the VM.
std::atomic<int> counted{0};

// The JDK's own native code (libjava's) looks things up through the same table as it runs; only
// the lookups made by code of this program are counted.
void countFrom(void* caller) {
    // dladdr gives the load address of the program or library an address lies in. Equal bases mean
    // that the caller and this function belong to the same one.
    Dl_info program{}, calling{};
    if (dladdr(reinterpret_cast<void*>(&countFrom), &program) && dladdr(caller, &calling) &&
        calling.dli_fbase == program.dli_fbase)
        ++counted;
}

// The return address has to be taken here: inside countFrom it would point into this function, and
// every lookup would count as the program's own. The call goes on through passOn, since
// env->FindClass would lead back here without end.
jclass JNICALL countFindClass(JNIEnv* env, const char* name) {
    countFrom(__builtin_return_address(0));
    return passOn->FindClass(env, name);
}

jclass JNICALL countGetObjectClass(JNIEnv* env, jobject object) {
    countFrom(__builtin_return_address(0));
    return passOn->GetObjectClass(env, object);
}

jmethodID JNICALL countGetMethodID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    countFrom(__builtin_return_address(0));
    return passOn->GetMethodID(env, type, name, signature);
}

jmethodID JNICALL countGetStaticMethodID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    countFrom(__builtin_return_address(0));
    return passOn->GetStaticMethodID(env, type, name, signature);
}

jfieldID JNICALL countGetFieldID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    countFrom(__builtin_return_address(0));
    return passOn->GetFieldID(env, type, name, signature);
}

jfieldID JNICALL countGetStaticFieldID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    countFrom(__builtin_return_address(0));
    return passOn->GetStaticFieldID(env, type, name, signature);
}

} // namespace

JniLookupCounter::JniLookupCounter(JavaVM* vm) {
    // On this return original_ is still null, which is how counting() reports the failure.
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&jvmti_), JVMTI_VERSION_1_2) != JNI_OK) return;
    jniNativeInterface* counting = nullptr;
    // JVMTI hands out an allocated copy, so editing one does not touch the live table, and each
    // copy must be given back with Deallocate.
    if (jvmti_->GetJNIFunctionTable(&original_) != JVMTI_ERROR_NONE) {
        original_ = nullptr;
        return;
    }
    if (jvmti_->GetJNIFunctionTable(&counting) != JVMTI_ERROR_NONE) {
        jvmti_->Deallocate(reinterpret_cast<unsigned char*>(original_));
        original_ = nullptr;
        return;
    }
    // Set before the table is installed, because another thread may come through a counting
    // function at once.
    passOn = original_;
    counted = 0;
    counting->FindClass = countFindClass;
    counting->GetObjectClass = countGetObjectClass;
    counting->GetMethodID = countGetMethodID;
    counting->GetStaticMethodID = countGetStaticMethodID;
    counting->GetFieldID = countGetFieldID;
    counting->GetStaticFieldID = countGetStaticFieldID;
    if (jvmti_->SetJNIFunctionTable(counting) != JVMTI_ERROR_NONE) {
        jvmti_->Deallocate(reinterpret_cast<unsigned char*>(original_));
        original_ = nullptr;
    }
    // SetJNIFunctionTable copies the entries, so the edited table is not needed after it, whether
    // it was accepted or not.
    jvmti_->Deallocate(reinterpret_cast<unsigned char*>(counting));
}

JniLookupCounter::~JniLookupCounter() {
    if (!original_) return;
    // Put back before the memory is freed, since the counting functions read that memory through
    // passOn.
    jvmti_->SetJNIFunctionTable(original_);
    jvmti_->Deallocate(reinterpret_cast<unsigned char*>(original_));
    passOn = nullptr;
}

int JniLookupCounter::lookups() const {
    return counted.load();
}

} // namespace test
