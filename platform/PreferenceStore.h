#pragma once
// The persistent key-value preference store: text keys to 32-bit integers or texts. An absent
// integer reads 0 and an absent text reads empty. Every set is durable when it returns.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    virtual ~PreferenceStore() = default;

    virtual bool hasKey(const std::string& key) = 0;
    virtual std::int32_t getInt(const std::string& key) = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual std::string getString(const std::string& key) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // Stores every value in one commit: after a failure or a crash either all of them are kept or
    // none (a paid skip is the payment and the raised level together).
    virtual void setMany(const std::vector<std::pair<std::string, Value>>& values) = 0;

    // Every stored key with its value, by key (for the headless driver's dump).
    virtual std::vector<std::pair<std::string, Value>> entries() = 0;
    // Makes everything written so far survive a power loss too: the moments a phone may kill
    // the app (going to the background, quitting).
    virtual void syncFully() = 0;
};

} // namespace platform
