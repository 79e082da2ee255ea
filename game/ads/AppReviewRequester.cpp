/*
 * Holds one requester component on a node owned by a function-local static and routes each request
 * to the store page. A request without confirmation goes straight to AndroidReview; otherwise the
 * adapter gets a callback that leads there. With no adapter set, a request that wants confirmation
 * does nothing.
 */
#include "game/ads/AppReviewRequester.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"

namespace game {
namespace {

std::unique_ptr<engine::Node>& InstanceNode() {
    static std::unique_ptr<engine::Node> node;
    return node;
}

}  // namespace

void AppReviewRequester::CreateInstance() {
    auto& node = InstanceNode();
    // A node that has lost its component does not count as an instance; it is replaced by a new
    // node.
    if (node && node->GetComponent<AppReviewRequester>()) return;
    node = engine::Node::Create("AppReviewRequester");
    node->AddComponent<AppReviewRequester>();
}

AppReviewRequester* AppReviewRequester::Insntace() {
    CreateInstance();
    return InstanceNode()->GetComponent<AppReviewRequester>();
}

void AppReviewRequester::DestroyInstance() {
    InstanceNode().reset();
}

IAppReviewRequesterAdapter* AppReviewRequester::Adapter() const {
    // The handle stores a plain component, so the interface is recovered by a cross-cast; an empty
    // handle gives null.
    return dynamic_cast<IAppReviewRequesterAdapter*>(adapter_.Get());
}

void AppReviewRequester::SetAdapter(IAppReviewRequesterAdapter* adapter) {
    // An adapter that is not a component is logged and stored as null, which also drops the
    // previous adapter. Passing null clears it without an error line.
    auto* component = dynamic_cast<engine::Component*>(adapter);
    if (adapter && !component)
        engine::Log::Error("AppReviewRequester: the review adapter must be a component");
    adapter_ = component;
}

void AppReviewRequester::Request(bool withOutConfirm, bool /*forceShow*/) {
    AndroidRequest(withOutConfirm);
}

void AppReviewRequester::AndroidRequest(bool withOutConfirm) {
    if (withOutConfirm) {
        AndroidReview();
        return;
    }
    if (IAppReviewRequesterAdapter* adapter = Adapter()) {
        // The instance is never destroyed during a run; the handle guards tests.
        engine::Handle<engine::Component> self(this);
        adapter->ShowReviewConfirm([self] {
            if (auto* r = dynamic_cast<AppReviewRequester*>(self.Get())) r->AndroidReview();
        });
    }
}

std::string AppReviewRequester::ReviewUrl() {
    return "market://details?id=" + engine::AppInfo::Identifier();
}

bool AppReviewRequester::AndroidReview() {
    return engine::UrlOpener::Open(ReviewUrl());
}

}  // namespace game
