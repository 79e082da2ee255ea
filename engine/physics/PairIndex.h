#pragma once
// PairIndex: the contact bookkeeping's map from a pair of colliders to the
// pair's slot, as one flat table (linear probing, at most half full, removal
// by shifting the run back, so no tombstones). A pile of drops begins and ends
// hundreds of contacts a step, each a lookup; a node-based hash map costs an
// allocation per insert and a cache miss per probe.
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class PairIndex {
  public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // The slot stored for (a, b), or kNone.
    uint32_t Find(const void* a, const void* b) const {
        if (entries_.empty()) return kNone;
        for (size_t i = Home(a, b);; i = (i + 1) & mask_) {
            const Entry& e = entries_[i];
            if (!e.a) return kNone;
            if (e.a == a && e.b == b) return e.value;
        }
    }

    // Sets the slot of (a, b), adding the pair when it is new. a is never null.
    void Set(const void* a, const void* b, uint32_t value) {
        if ((count_ + 1) * 2 > entries_.size()) Grow();
        for (size_t i = Home(a, b);; i = (i + 1) & mask_) {
            Entry& e = entries_[i];
            if (!e.a) {
                e = Entry{a, b, value};
                count_++;
                return;
            }
            if (e.a == a && e.b == b) {
                e.value = value;
                return;
            }
        }
    }

    void Erase(const void* a, const void* b) {
        if (entries_.empty()) return;
        size_t i = Home(a, b);
        for (;; i = (i + 1) & mask_) {
            const Entry& e = entries_[i];
            if (!e.a) return;
            if (e.a == a && e.b == b) break;
        }
        // Shift later entries of the run back into the hole when the hole
        // lies between their home and where they sit.
        for (size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
            Entry& e = entries_[j];
            if (!e.a) break;
            const size_t home = Home(e.a, e.b);
            const bool movable = ((j - home) & mask_) >= ((j - i) & mask_);
            if (movable) {
                entries_[i] = e;
                i = j;
            }
        }
        entries_[i] = Entry{};
        count_--;
    }

    size_t Size() const { return count_; }

  private:
    struct Entry {
        const void* a = nullptr;
        const void* b = nullptr;
        uint32_t value = kNone;
    };

    size_t Home(const void* a, const void* b) const {
        auto x = uint64_t(reinterpret_cast<uintptr_t>(a));
        auto y = uint64_t(reinterpret_cast<uintptr_t>(b));
        uint64_t h = x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull + (x << 6) + (x >> 2));
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return size_t(h ^ (h >> 32)) & mask_;
    }

    void Grow() {
        std::vector<Entry> old = std::move(entries_);
        entries_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
        mask_ = entries_.size() - 1;
        count_ = 0;
        for (const Entry& e : old)
            if (e.a) Set(e.a, e.b, e.value);
    }

    std::vector<Entry> entries_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace engine::physics_detail
