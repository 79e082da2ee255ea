#pragma once
// SlotList: the physics world's lists of bodies, colliders and joints. A list
// of pointers in a fixed order, with adding and removing in O(1): each item
// keeps its slot index in a member of its own (reached through Slot::Of), so
// removal finds its entry at once and leaves a hole there; Compact squeezes
// the holes out in one pass. Iteration skips holes.
//
// The order is kept rather than swapping the last item into the hole: the
// world walks these lists to move bodies, build shapes and write poses back,
// and Box2D's results depend on the order of those calls. With the order
// kept, a step is the same as if the removed items had never been added, and
// bodies stay parents first (see Add's key).
//
// Slot is a type with `static int& Of(T& item)`: -1 while the item is in no
// list of this kind. An item is in at most one list per slot member.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::physics_detail {

template <class T, class Slot>
class SlotList {
    struct Entry {
        T* item;
        int key;
    };

  public:
    class Iterator {
      public:
        Iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { Skip(); }
        T* operator*() const { return at_->item; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& o) const { return at_ != o.at_; }

      private:
        void Skip() {
            while (at_ != end_ && !at_->item) ++at_;
        }
        const Entry* at_;
        const Entry* end_;
    };

    Iterator begin() const { return {entries_.data(), entries_.data() + entries_.size()}; }
    Iterator end() const {
        const Entry* e = entries_.data() + entries_.size();
        return {e, e};
    }

    static bool Contains(T* item) { return Slot::Of(*item) >= 0; }
    size_t Size() const { return entries_.size() - holes_; }
    bool Empty() const { return Size() == 0; }
    size_t Holes() const { return holes_; }
    // By slot, holes included (null), for walks during which items may be
    // added: an iterator would not survive the vector growing.
    size_t SlotCount() const { return entries_.size(); }
    T* At(size_t slot) const { return entries_[slot].item; }

    // Adds the item after every entry whose key is <= key (holes keep theirs),
    // so a list added to with rising keys, or one key, stays in insertion
    // order; O(1) at the end, O(items after it) in the middle. No-op when the
    // item is in already.
    void Add(T* item, int key = 0) {
        if (Contains(item)) return;
        if (entries_.empty() || entries_.back().key <= key) {
            Slot::Of(*item) = int(entries_.size());
            entries_.push_back({item, key});
            return;
        }
        auto at = std::upper_bound(entries_.begin(), entries_.end(), key,
                                   [](int k, const Entry& e) { return k < e.key; });
        size_t from = size_t(at - entries_.begin());
        entries_.insert(at, {item, key});
        Renumber(from);
    }

    // No-op when the item is not in.
    void Remove(T* item) {
        int& slot = Slot::Of(*item);
        if (slot < 0) return;
        entries_[size_t(slot)].item = nullptr;
        slot = -1;
        holes_++;
    }

    // Drops the holes, keeping the order. Not while someone iterates.
    void Compact() {
        if (holes_ == 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.item; });
        holes_ = 0;
        Renumber(0);
    }

    // Empties the list; every item leaves it.
    void Clear() {
        for (Entry& e : entries_)
            if (e.item) Slot::Of(*e.item) = -1;
        entries_.clear();
        holes_ = 0;
    }

  private:
    void Renumber(size_t from) {
        for (size_t i = from; i < entries_.size(); ++i)
            if (entries_[i].item) Slot::Of(*entries_[i].item) = int(i);
    }

    std::vector<Entry> entries_;
    size_t holes_ = 0;
};

}  // namespace engine::physics_detail
