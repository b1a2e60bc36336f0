#pragma once
// A record of the last few things that happened, for looking at, not for acting on: it keeps the
// newest `capacity` items, oldest first, and counts every item ever added, so a run that goes on
// for hours holds no more than a short one. Adding to a full list drops its oldest item.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

template <typename T> class RecentList {
public:
    using value_type = T;
    using const_iterator = typename std::deque<T>::const_iterator;

    explicit RecentList(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

    void push(T item) {
        if (items_.size() == capacity_) items_.pop_front();
        items_.push_back(std::move(item));
        ++added_;
    }

    // The items kept: at most capacity(), the newest last.
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::size_t capacity() const { return capacity_; }
    // Every item added so far, kept or dropped; it only grows.
    std::size_t added() const { return added_; }
    std::size_t dropped() const { return added_ - items_.size(); }

    // The k-th item kept, 0 the oldest.
    const T& operator[](std::size_t k) const { return items_[k]; }
    const T& back() const { return items_.back(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::vector<T> items() const { return {items_.begin(), items_.end()}; }

private:
    std::size_t capacity_;
    std::deque<T> items_;
    std::size_t added_ = 0;
};

} // namespace engine
