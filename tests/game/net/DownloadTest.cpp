// Start-up downloads: each failure is one warning with the URL and the cause,
// against a loopback server; log-safe URLs.
#include "game/net/Download.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebService.h"
#include "support/LoopbackServer.h"

using game::Download;
using namespace std::chrono_literals;

namespace {

// Runs real web requests against a loopback server whose routes succeed, break off or stall, and
// passes the finished request to Download::Result. A log listener collects the warnings, so a test
// can count them and look at their text. Requests complete through the main-thread queue, which
// Fetch pumps by hand because there is no scene here. The last test calls Download::Warn directly
// and needs no server.
class DownloadTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::MainThread::Clear();
        auto& r = server.Routes();
        r.Get("/ok", [](const auto&, auto& res) { res.set_content("{}", "application/json"); });
        r.Get("/truncated", [](const auto&, httplib::Response& res) {
            // Announces 4096 bytes but delivers four, so the client sees the connection close
            // before the promised length arrives.
            res.set_content_provider(4096, "application/json",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write("{\"mo", 4);
                                         return false;  // hangs up mid-body
                                     });
        });
        r.Get("/stalled", [this](const auto&, auto& res) {
            // Holds the reply until the gate opens in TearDown, so the client's timeout is what
            // ends this request.
            stall.Wait();
            res.set_content("{}", "application/json");
        });
        server.Start();
        listener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener);
        // Lets a /stalled handler that is still waiting return, so its server thread can finish.
        stall.Open();
        engine::WebService::Shutdown();
        engine::MainThread::Clear();
    }
    // Sends the request, waits for its outcome as a frame loop would, and reads it.
    std::optional<std::string> Fetch(std::shared_ptr<engine::WebRequest> request) {
        request->Send();
        // The deadline turns a request that never completes into a failed expectation below
        // instead of a hung test run.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            engine::MainThread::RunPending();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(request->IsDone());
        return Download::Result("test document", *request);
    }

    testsupport::LoopbackServer server;
    testsupport::Gate stall;
    int listener = 0;
    std::vector<std::string> warnings;
};

}  // namespace

TEST_F(DownloadTest, EachFailureIsOneWarningNamingTheUrlAndTheCause) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;  // 0: the web layer's own
        const char* cause;
    } cases[] = {
        {"not found", server.Url("/missing"), 0, "HTTP 404"},
        {"truncated", server.Url("/truncated"), 0, "transfer closed"},
        {"stalled", server.Url("/stalled"), 0.3, "timed out"},
        {"refused scheme", "gopher://127.0.0.1/doc", 0, "unsupported URL scheme 'gopher'"},
        {"nobody listening",
         "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/doc", 0,
         "connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        auto request = engine::WebRequest::Get(c.url);
        // The stalled case sets 0.3 s so that the test need not sit through the default timeout.
        if (c.timeout > 0) request->SetTimeout(c.timeout);
        EXPECT_FALSE(Fetch(request));
        // ASSERT rather than EXPECT, because the lines below index warnings[0].
        ASSERT_EQ(warnings.size(), 1u);
        // A find result of 0 means the warning starts with this text, so the document name and
        // full URL must come first.
        EXPECT_EQ(warnings[0].find("test document '" + c.url + "' failed: "), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find(c.cause), std::string::npos) << warnings[0];
    }

    warnings.clear();
    EXPECT_EQ(Fetch(engine::WebRequest::Get(server.Url("/ok"))), "{}");
    EXPECT_TRUE(warnings.empty());
}

TEST(DownloadWarn, OutsideTextCannotBreakALogLine) {
    std::vector<std::string> warnings;
    auto listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    // The URL carries a newline and an escape character, and the cause a line break followed by
    // 500 letters. Both arguments therefore have to be cleaned, not just one.
    Download::Warn("test document", "http://h/\nError: fake\x1b[2J",
                   "cause\r\n" + std::string(500, 'a'));
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find('\x1b'), std::string::npos) << warnings[0];
    // The cause alone is over 500 characters, so a line shorter than 450 proves that it was
    // shortened.
    EXPECT_LT(warnings[0].size(), 450u) << "the cause is cut";
}
