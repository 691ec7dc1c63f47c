// A small cache that forgets the least recently used entry when full. Lookups go through a
// probe type comparable with the key, so a hit costs no allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zintra {

template <typename Key, typename Value>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {
    entries_.reserve(capacity_);
  }

  // The cached value for a key equal to the probe, marked as just used; null on a miss.
  template <typename Probe>
  [[nodiscard]] Value* find(const Probe& probe) {
    for (Entry& entry : entries_) {
      if (entry.key == probe) {
        entry.used = ++clock_;
        return &entry.value;
      }
    }
    return nullptr;
  }

  // Stores a value the caller found missing, in place of the stalest entry when full.
  Value& insert(Key key, Value value) {
    if (entries_.size() < capacity_) {
      entries_.push_back(Entry{std::move(key), std::move(value), ++clock_});
      return entries_.back().value;
    }
    Entry* stalest = &entries_.front();
    for (Entry& entry : entries_) {
      if (entry.used < stalest->used) stalest = &entry;
    }
    *stalest = Entry{std::move(key), std::move(value), ++clock_};
    return stalest->value;
  }

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    Key key;
    Value value;
    std::uint64_t used = 0;
  };

  std::size_t capacity_;
  std::vector<Entry> entries_;
  std::uint64_t clock_ = 0;
};

}  // namespace zintra
