// NetManager: one request started per frame in queue order, requests in flight
// side by side, outcomes handed to the callbacks, against a loopback server.
#include "game/net/NetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/web/WebService.h"
#include "support/LoopbackServer.h"
#include "support/SceneFrame.h"

using namespace game;
using namespace std::chrono_literals;

namespace {

// Queues requests on a NetManager component, pumps frames, and compares what the callbacks, the
// log and the loopback server saw. Requests wait in connectionBuffer until a frame starts them,
// are then counted in connextionCount, and leave that count when their outcome has been delivered.
// A gate in the /echo handler can hold replies back, which lets a test look at requests while they
// are in flight. Server threads and the log listener write to members shared with the test,
// guarded by one mutex.
struct Outcome {
    std::optional<std::string> err;
    std::optional<std::string> response;
    // Starts at -1 because 0 is a real outcome, the code of a request that got no HTTP response.
    std::int64_t code = -1;
    int calls = 0;
};

class ConnectionRequestNetManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        auto& r = server.Routes();
        r.Get("/echo", [this](const httplib::Request& req, auto& res) {
            {
                std::lock_guard lock(mutex);
                // Recorded before the wait below, so a test can read the targets while the replies
                // are still held.
                targets.push_back(req.target);
            }
            // Only requests with a "hold" parameter wait, so other tests can use this route
            // without opening the gate.
            if (req.has_param("hold")) gate.Wait();
            res.set_content("got " + req.get_param_value("stage"), "text/plain");
        });
        r.Get("/missing", [](const auto&, auto& res) {
            res.status = 404;
            res.set_content("no", "text/plain");
        });
        r.Post("/Report", [this](const httplib::Request& req, auto& res) {
            std::lock_guard lock(mutex);
            postBody = req.body;
            res.set_content("thanks", "text/plain");
        });
        server.Start();
        engine::Time::Reset();
        net = scene.CreateRoot("Net")->AddComponent<NetManager>();
        logId = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) {
            // Logging takes this mutex too, so a test must not log or run frames while holding it.
            std::lock_guard lock(mutex);
            logLines.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(logId);
        // Opened even if a test stopped early, since a handler still waiting would keep its server
        // thread from finishing.
        gate.Open();
        engine::WebService::Shutdown();
        engine::MainThread::Clear();
    }

    void Frame() {
        testsupport::RunPostedWorkAndFrame(scene);
        std::this_thread::sleep_for(1ms);
    }
    void FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 10000 && !done(); ++i) Frame();
    }
    // The callback keeps a reference, so the Outcome has to outlive the request. Counting the
    // calls lets a test catch an outcome delivered twice.
    ConnectionRequest::Callback Record(Outcome& o) {
        return [&o](const std::optional<std::string>& err, ConnectionRequest& req) {
            o.err = err;
            o.response = req.response;
            o.code = req.responseCode;
            o.calls++;
        };
    }
    // Looks for the whole line, not a part of it, and takes the mutex, so the caller must not hold
    // it.
    bool Logged(const std::string& line) {
        std::lock_guard lock(mutex);
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }

    testsupport::Gate gate;
    engine::Scene scene{"net"};
    NetManager* net = nullptr;
    int logId = 0;
    std::mutex mutex;
    std::vector<std::string> targets, logLines;
    std::string postBody;
    // Last, so it stops before what its handlers use is gone.
    testsupport::LoopbackServer server;
};

TEST_F(ConnectionRequestNetManagerTest, QueuedRequestsStartOnePerFrameAndRunSideBySide) {
    Outcome first, second;
    using M = ConnectionRequest::StringMap;
    net->AddRequest(ConnectionRequest::CreateGetRequest(server.Url("/echo"), Record(first),
                                                        M{{"stage", "1"}, {"hold", "1"}}));
    net->AddRequest(ConnectionRequest::CreateGetRequest(server.Url("/echo"), Record(second),
                                                        M{{"stage", "2"}, {"hold", "1"}}));
    // Adding a request does not start it. Each frame below moves one from the buffer to the
    // running count, so the pair goes from 2 and 0 to 1 and 1, then 0 and 2.
    EXPECT_EQ(net->connectionBuffer.size(), 2u);
    Frame();
    EXPECT_EQ(net->connectionBuffer.size(), 1u);
    EXPECT_EQ(net->connextionCount, 1);
    Frame();
    EXPECT_EQ(net->connectionBuffer.size(), 0u);
    EXPECT_EQ(net->connextionCount, 2);

    ASSERT_TRUE(gate.AwaitWaiters(2));  // both are at the server at once
    {
        // Started in queue order; their connections may reach the server either way round.
        std::lock_guard lock(mutex);
        // The log gives the order in which requests were started, which the server's arrival order
        // cannot.
        std::vector<std::string> starts;
        for (auto& line : logLines)
            if (line.rfind("START [GET] REQUEST:", 0) == 0) starts.push_back(line);
        std::string base = "START [GET] REQUEST:" + server.Url("/echo");
        EXPECT_EQ(starts,
                  (std::vector<std::string>{base + "?stage=1&hold=1", base + "?stage=2&hold=1"}));
        std::sort(targets.begin(), targets.end());
        EXPECT_EQ(targets,
                  (std::vector<std::string>{"/echo?stage=1&hold=1", "/echo?stage=2&hold=1"}));
    }
    // With the gate closed, more frames must neither finish a request nor call a callback.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(net->connextionCount, 2);
    EXPECT_EQ(first.calls + second.calls, 0);

    gate.Open();
    // The count reaching zero is enough to wait for, as both callbacks must have run by then.
    FramesUntil([&] { return net->connextionCount == 0; });
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(first.err, std::nullopt);
    EXPECT_EQ(first.response, "got 1");
    EXPECT_EQ(second.response, "got 2");
    EXPECT_EQ(first.code, 200);
    EXPECT_TRUE(Logged("RESPONSE REQUEST:SUCCESS:200"));
}

TEST_F(ConnectionRequestNetManagerTest, FailuresReachTheCallbackWithErrorTextAndNoResponse) {
    Outcome notFound, refused, emptyInput, unknown;
    std::string refusedUrl =
        "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/x";
    net->AddRequest(ConnectionRequest::CreateGetRequest(server.Url("/missing"), Record(notFound)));
    net->AddRequest(ConnectionRequest::CreateGetRequest(refusedUrl, Record(refused)));
    net->AddRequest(ConnectionRequest::CreateGetRequest(server.Url("/echo"), Record(emptyInput)));
    net->AddRequest(ConnectionRequest::CreateRequest(server.Url("/echo"), Record(unknown)));
    // Both conditions are needed: before the first frame nothing is running although four requests
    // are still waiting.
    FramesUntil([&] { return net->connectionBuffer.empty() && net->connextionCount == 0; });

    EXPECT_EQ(notFound.calls, 1);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(notFound.err.has_value());
    EXPECT_FALSE(notFound.err->empty());
    EXPECT_EQ(notFound.response, std::nullopt);
    EXPECT_EQ(notFound.code, 404);
    EXPECT_TRUE(Logged("RESPONSE REQUEST:ERROR:404"));

    EXPECT_EQ(refused.calls, 1);
    EXPECT_TRUE(refused.err.has_value());
    // Nobody answered, so there is no HTTP status and the code is 0, unlike the 404 above.
    EXPECT_EQ(refused.code, 0);
    EXPECT_TRUE(Logged("RESPONSE REQUEST:ERROR:0"));

    // No input: the URL goes out as given, with no "?".
    EXPECT_EQ(emptyInput.err, std::nullopt);
    EXPECT_TRUE(Logged("START [GET] REQUEST:" + server.Url("/echo")));

    // Neither GET nor POST: not sent, but the caller hears of it.
    EXPECT_EQ(unknown.calls, 1);
    EXPECT_TRUE(unknown.err.has_value());
    // Taken after the last Logged call, which locks the same mutex.
    std::lock_guard lock(mutex);
    // The single entry comes from the request without input. The one with no method has the same
    // URL, so a second entry would mean that it had been sent.
    EXPECT_EQ(targets, std::vector<std::string>{"/echo"});
}

TEST_F(ConnectionRequestNetManagerTest, PostSendsTheInputAsAFormInOrder) {
    Outcome posted;
    net->AddRequest(ConnectionRequest::CreatePostRequest(
        server.Url("/Report"), Record(posted),
        ConnectionRequest::StringMap{{"logType", "Error"}, {"log", "x = 1 & y"}, {"data", ""}}));
    FramesUntil([&] { return posted.calls > 0; });
    EXPECT_EQ(posted.err, std::nullopt);
    EXPECT_EQ(posted.response, "thanks");
    EXPECT_TRUE(Logged("START [POST] REQUEST:" + server.Url("/Report")));
    std::lock_guard lock(mutex);
    // Spaces become %20, "=" becomes %3D and "&" becomes %26 inside the value, and the empty
    // "data" still appears with its "=".
    EXPECT_EQ(postBody, "logType=Error&log=x%20%3D%201%20%26%20y&data=");
}

}  // namespace
