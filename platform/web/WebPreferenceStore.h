#pragma once
// A preference store of the page, kept in the browser's IndexedDB: one object store a
// PreferenceStore (the progress, the settings), a key for each key, its value a number (an
// integer) or a string (a text). The page loads every store into memory before the game starts
// (tinct-page.js), so reads are the in-memory copy's and never wait; every set updates the copy
// and goes to the database at once in a transaction of its own with strict durability (setMany:
// its values in one), never batched or delayed. A read-only store (another tab of the game holds
// the site's lock) keeps its sets in memory for this page only and writes nothing.

#include "platform/PreferenceStore.h"

#include <map>
#include <string>

namespace platform {

class WebPreferenceStore : public PreferenceStore {
public:
    // `name`: the object store's name; what the page loaded for it is read in here.
    WebPreferenceStore(std::string name, bool readOnly);

    bool hasKey(const std::string& key) override;
    std::int32_t getInt(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override;
    std::string getString(const std::string& key) override;
    void setString(const std::string& key, const std::string& value) override;
    void setMany(const std::vector<std::pair<std::string, Value>>& values) override;
    std::vector<std::pair<std::string, Value>> entries() override;
    // Each set has gone to the database as it was made: nothing is left to hand over.
    void syncFully() override {}

    bool readOnly() const { return readOnly_; }

private:
    void write(const std::vector<std::pair<std::string, Value>>& values);

    std::string name_;
    bool readOnly_;
    std::map<std::string, Value> values_;
};

} // namespace platform
