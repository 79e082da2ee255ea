#pragma once
// Internal to engine/web: libcurl's process-wide set-up, done once, on the
// main thread, before any worker thread exists.
namespace engine::web_detail {

void EnsureCurlGlobalInit();

}  // namespace engine::web_detail
