#pragma once
// The games of one kind of own ad, in feed order, one record each: what the display reads of a
// game (its package, colour, picture...) is one record, so no list of it can run ahead of or
// behind another. The feed downloads one picture at a time, and the game whose picture is on its
// way is listed already, last, as waiting: it counts among the games but not among the ready ones.

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

template <class Game> class GameList {
public:
    using value_type = Game;

    GameList() = default;
    // Ready games.
    GameList(std::initializer_list<Game> games) : games_(games) {}

    // Every game listed, the waiting one too.
    std::size_t size() const { return games_.size(); }
    bool empty() const { return games_.empty(); }
    // The games with all they need: all but a waiting one.
    std::size_t ready() const { return games_.size() - (lastWaits_ ? 1 : 0); }
    const Game& operator[](std::size_t k) const { return games_[k]; }

    // A ready game, listed before the one waiting if there is one.
    void push_back(Game game) { games_.insert(games_.end() - (lastWaits_ ? 1 : 0), std::move(game)); }
    // The game whose picture is on its way, last; one waiting game at a time, so one listed while
    // another waits takes its place.
    void pushWaiting(Game game) {
        takeBackWaiting();
        games_.push_back(std::move(game));
        lastWaits_ = true;
    }
    // The game waiting, to be given what it waits for; null when none waits.
    Game* waiting() { return lastWaits_ ? &games_.back() : nullptr; }
    const Game* waiting() const { return lastWaits_ ? &games_.back() : nullptr; }
    // What the waiting game waited for is in: it is ready.
    void stopWaiting() { lastWaits_ = false; }
    // Takes the waiting game off the list (its picture will not come).
    void takeBackWaiting() {
        if (!lastWaits_) return;
        games_.pop_back();
        lastWaits_ = false;
    }
    // Takes the game at a position off the list; false when there is none there.
    bool erase(std::size_t position) {
        if (position >= games_.size()) return false;
        if (position + 1 == games_.size()) lastWaits_ = false;
        games_.erase(games_.begin() + static_cast<std::ptrdiff_t>(position));
        return true;
    }
    void clear() {
        games_.clear();
        lastWaits_ = false;
    }

    bool operator==(const GameList&) const = default;

private:
    std::vector<Game> games_;
    bool lastWaits_ = false;
};
