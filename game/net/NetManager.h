#pragma once
// NetManager: runs queued ConnectionRequests. One request starts per frame,
// in queue order; started requests run side by side, each as a coroutine on
// this component that waits for its web request (engine/web) and then calls
// the request's callback on the main thread. No retry, no cancellation; a
// request whose coroutine ends with this component (disabled or destroyed)
// never calls back.
//
// Time limits are the web layer's defaults (see engine/web/WebRequest.h): a
// host that never answers ends in an error instead of holding a request for
// ever.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/net/ConnectionRequest.h"

namespace game {

class NetManager : public engine::Component {
  public:
    std::deque<std::shared_ptr<ConnectionRequest>> connectionBuffer;  // waiting to start
    int connextionCount = 0;  // started and not yet finished

    void AddRequest(std::shared_ptr<ConnectionRequest> request);

    // "?k=v&k2=v2" with keys and values percent-encoded; an empty key gives the
    // value alone; "" for an empty map.
    static std::string Input2Arg(const ConnectionRequest::StringMap& request_input);

    void Update() override { ExecuteConnection(); }

    // Starts the first queued request, if any.
    void ExecuteConnection();

  private:
    engine::Coroutine _ExecuteConnection(std::shared_ptr<ConnectionRequest> request);
    engine::Coroutine _ExecuteConnection_Sub(std::shared_ptr<ConnectionRequest> request);
};

}  // namespace game
