#include "app/driver/LevelStartWatch.h"

#include "flow/GameManager.h"

std::string LevelStart::describe() const {
    return "level " + std::to_string(level) + " starts: " + census.describe() + ", " + memory.describe();
}

std::optional<LevelStart> LevelStartWatch::look(const engine::Engine& engine, int level) {
    GameManager* current = GameManager::instance.get();
    // The last one seen reads as null once it is freed, so a new one at the same address still counts.
    if (!current || current->isDestroyed() || current == seen_.get()) return std::nullopt;
    seen_ = current;
    ++starts_;
    LevelStart start{level, SceneCensus::take(engine), MemoryUse::now()};
    if (!first_) {
        first_ = start;
    } else if (mismatch_.empty() && start.census != first_->census) {
        mismatch_ = "level " + std::to_string(level) + " starts with " + start.census.describe() +
                    ", where level " + std::to_string(first_->level) + " started with " +
                    first_->census.describe();
    }
    return start;
}
