#pragma once
// AdEvent: a multicast event of an ad object. Handlers are added and removed on
// the main thread; the network raises the event on its own thread while the
// main thread waits in MobileAds::Pump, so the two never run at once.
// A handler may add or remove handlers; changes apply from the next raise.
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ads {

template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove: never 0, and unique across all events, so a
    // stale id removes nothing.
    int Add(Handler handler) {
        static std::atomic<int> lastId{0};
        int id = ++lastId;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }

    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (auto& [id, handler] : snapshot)
            if (handler) handler(args...);
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
};

}  // namespace engine::ads
