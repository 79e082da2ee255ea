#pragma once
// AppReviewRequester: opens the app's store page so the player can rate it,
// after asking through its Adapter (the "LayerReview" layer) unless told not
// to ask. The single instance lives on its own node "AppReviewRequester",
// outside every scene, so it survives scene changes; it is made on first use
// (or by CreateInstance at start) and needs no frame ticks.
//
// Whether to ask at all (the stage, the saved "asked" flag) is the caller's
// business: a second Request asks again.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ads/IAppReviewRequesterAdapter.h"

namespace game {

class AppReviewRequester : public engine::Component {
  public:
    static void CreateInstance();
    // The single instance (made here if CreateInstance has not run yet).
    static AppReviewRequester* Insntace();
    // Tests: forgets the instance and its node.
    static void DestroyInstance();

    // The confirmation layer; a component implementing the adapter, held by
    // handle (it reads null once that component is gone).
    IAppReviewRequesterAdapter* Adapter() const;
    void SetAdapter(IAppReviewRequesterAdapter* adapter);

    // forceShow has no effect on this platform.
    void Request(bool withOutConfirm, bool forceShow);
    void AndroidRequest(bool withOutConfirm);
    // Opens "market://details?id=" + the app's identifier. False (with a log
    // line from the opener) when the system could not open it.
    bool AndroidReview();

    // The store page's address.
    static std::string ReviewUrl();

  private:
    engine::Handle<engine::Component> adapter_;
};

}  // namespace game
