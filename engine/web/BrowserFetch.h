#pragma once
// Internal to the engine, browser build only: what the page's fetch backend
// of WebService (FetchWebService.cpp) tells the frame loop.
namespace engine::web_detail {

// Transfers the browser is still running. A reproducible (headless) run in
// the page can't block for replies as the native one does, so its frame loop
// holds the next frame until this is 0: a request sent in frame N still
// completes in frame N+1.
int TransfersInFlight();

}  // namespace engine::web_detail
