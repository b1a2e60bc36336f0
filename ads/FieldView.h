#pragma once
// One field of every game of a GameList, read as a list of its own (the packages, the colours,
// the pictures...). It holds nothing: it reads the games' records, so it cannot drift from the
// other fields' views. It is read-only; a game is listed or taken off as a whole, on its GameList.
// A field the waiting game does not have yet (its picture) leaves the waiting game out.

#include "ads/GameList.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

// Whether a view shows the game still waiting: its package and colour are in, its picture is not.
enum class WaitingGame { shown, leftOut };

template <class Game, class Value> class FieldView {
public:
    using value_type = Value;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Value;
        using difference_type = std::ptrdiff_t;
        using pointer = const Value*;
        using reference = const Value&;

        const_iterator() = default;
        const_iterator(const FieldView* view, std::size_t k) : view_(view), k_(k) {}
        reference operator*() const { return (*view_)[k_]; }
        pointer operator->() const { return &(*view_)[k_]; }
        const_iterator& operator++() {
            ++k_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++k_;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const FieldView* view_ = nullptr;
        std::size_t k_ = 0;
    };
    using iterator = const_iterator;

    constexpr FieldView(const GameList<Game>& games, Value Game::*field, WaitingGame waiting)
        : games_(&games), field_(field), waiting_(waiting) {}

    std::size_t size() const { return waiting_ == WaitingGame::shown ? games_->size() : games_->ready(); }
    bool empty() const { return size() == 0; }
    const Value& operator[](std::size_t k) const { return (*games_)[k].*field_; }
    const Value& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    std::vector<Value> toVector() const { return {begin(), end()}; }

    friend bool operator==(const FieldView& view, const std::vector<Value>& values) {
        return view.size() == values.size() && std::equal(view.begin(), view.end(), values.begin());
    }

private:
    const GameList<Game>* games_;
    Value Game::*field_;
    WaitingGame waiting_;
};
