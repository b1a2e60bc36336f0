#include "base/RunState.h"

namespace engine {

namespace {

// Made on first use: slots register themselves while the program's statics are initialised, in
// an order between files that nothing fixes.
std::vector<RunStateRegistry::Entry*>& registered() {
    static std::vector<RunStateRegistry::Entry*> entries;
    return entries;
}

} // namespace

const std::vector<RunStateRegistry::Entry*>& RunStateRegistry::entries() {
    return registered();
}

void RunStateRegistry::makeAllFresh() {
    for (Entry* entry : registered())
        entry->makeFresh();
}

std::vector<std::string> RunStateRegistry::notFresh() {
    std::vector<std::string> names;
    for (const Entry* entry : registered())
        if (!entry->isFresh()) names.push_back(entry->name());
    return names;
}

void RunStateRegistry::add(Entry& entry) {
    registered().push_back(&entry);
}

} // namespace engine
