/*
 * Keeps a map of integers and texts in front of what the page has stored. The constructor fills
 * the map once from JSON handed over by the JavaScript side, dropping entries of other kinds, and
 * the getters read nothing but that map. Both single setters go through setMany, which updates the
 * map first and then, unless the store is read-only, passes just the given values to write. Values
 * cross between C++ and JavaScript as JSON text in both directions.
 */
#include "platform/web/WebPreferenceStore.h"

#include "base/Log.h"
#include "base/OutsideText.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>

namespace {

// What the page loaded for the store, as JSON ({"key": number or string, ...}); "{}" when nothing.
// The text is the C library's to free.
EM_JS(char*, tinctStoreLoaded, (const char* name), {
    const stores = Module['tinctStores'] || {};
    const text = JSON.stringify(stores[UTF8ToString(name)] || {});
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

// Puts the values ({"key": number or string, ...}) in one transaction of the store.
EM_JS(void, tinctStoreWrite, (const char* name, const char* valuesJson),
      { Module['tinctPage'].storeWrite(UTF8ToString(name), JSON.parse(UTF8ToString(valuesJson))); });

} // namespace

namespace platform {

WebPreferenceStore::WebPreferenceStore(std::string name, bool readOnly)
    : name_(std::move(name)), readOnly_(readOnly) {
    // The JavaScript side allocates this text with _malloc, so the pointer carries std::free as
    // its deleter, which also covers the early return below.
    const std::unique_ptr<char, decltype(&std::free)> text(tinctStoreLoaded(name_.c_str()), &std::free);
    // With exceptions turned off, malformed text parses to a discarded value, which is no object
    // either and so leads to the same empty start.
    const auto loaded = nlohmann::json::parse(text.get(), nullptr, false);
    if (!loaded.is_object()) {
        engine::log::info("web store ", name_, ": what the page loaded is no object; starting empty");
        return;
    }
    for (const auto& [key, value] : loaded.items()) {
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            // The range is tested in 64 bits before narrowing: 2147483647 is kept, while
            // 2147483648 drops through to the log line instead of wrapping to a negative number.
            if (number >= INT32_MIN && number <= INT32_MAX) {
                values_[key] = static_cast<std::int32_t>(number);
                continue;
            }
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
            continue;
        }
        engine::log::info("web store ", name_, ": ", engine::outsideText(key),
                          " holds neither a 32-bit integer nor a text; it is left out");
    }
}

bool WebPreferenceStore::hasKey(const std::string& key) {
    return values_.contains(key);
}

std::int32_t WebPreferenceStore::getInt(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // get_if gives null when the key holds a text, so a value of the wrong kind reads as 0, just
    // as a missing key does.
    const auto* number = std::get_if<std::int32_t>(&it->second);
    return number ? *number : 0;
}

std::string WebPreferenceStore::getString(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
}

void WebPreferenceStore::setInt(const std::string& key, std::int32_t value) {
    setMany({{key, value}});
}

void WebPreferenceStore::setString(const std::string& key, const std::string& value) {
    setMany({{key, value}});
}

// A key given twice ends with its later value, in the map and in the written JSON alike.
void WebPreferenceStore::setMany(const std::vector<std::pair<std::string, Value>>& values) {
    for (const auto& [key, value] : values)
        values_[key] = value;
    if (!readOnly_) write(values);
}

std::vector<std::pair<std::string, PreferenceStore::Value>> WebPreferenceStore::entries() {
    return {values_.begin(), values_.end()};
}

void WebPreferenceStore::write(const std::vector<std::pair<std::string, Value>>& values) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values)
        std::visit([&, &key = key](const auto& v) { out[key] = v; }, value);
    // The replace handler puts U+FFFD where a text has invalid UTF-8; the default strict handler
    // would throw there.
    tinctStoreWrite(name_.c_str(),
                    out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

} // namespace platform
