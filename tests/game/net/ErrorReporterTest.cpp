// ErrorReporter: which log lines become reports, the queue's cap, posts one at
// a time to a loopback collector with the form's fields in order, failed posts
// dropped, and no connection at all without an endpoint.
#include "game/net/ErrorReporter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebService.h"
#include "game/net/ErrorReporterAutoStarter.h"
#include "game/net/ErrorReporterEndpoint.h"
#include "support/AppStateTest.h"
#include "support/LoopbackServer.h"
#include "support/SceneFrame.h"

using namespace game;
using namespace std::chrono_literals;

namespace {

// Feeds log lines to an ErrorReporter in a small scene and inspects the form posts that reach a
// loopback collector. Log calls fill the reporter's queue at once, but posts start when frames
// run, so tests log first and then pump frames until the reporter is idle. The collector's handler
// runs on server threads and shares its results with the test through a mutex and atomics. The
// remaining tests cover the auto starter and the endpoint rules without using the collector.
struct Received {
    std::vector<std::pair<std::string, std::string>> fields;  // in body order
    // Gives a marker for a missing field, so that a field sent empty, such as "data", can be told
    // from one not sent at all.
    std::string Field(const std::string& name) const {
        for (auto& [k, v] : fields)
            if (k == name) return v;
        return "<absent>";
    }
};

class ErrorReporterTest : public testsupport::AppStateTest {
  protected:
    void SetUp() override {
        server.Routes().Post("/hook/Report", [this](const httplib::Request& req, auto& res) {
            const int now = ++inFlight;
            int seen = maxInFlight.load();
            // Raises the maximum without losing another thread's update. With now 2 and seen 1 it
            // stores 2; if another handler got there first, the failed exchange reloads seen and
            // the loop ends once seen is at least now.
            while (now > seen && !maxInFlight.compare_exchange_weak(seen, now)) {
            }
            // Long enough that a second post sent meanwhile would overlap.
            std::this_thread::sleep_for(15ms);
            Received r;
            // Splits before decoding, so an encoded "&" inside a value does not cut the value in
            // two.
            for (const std::string& pair : Split(req.body, '&')) {
                const size_t eq = pair.find('=');
                r.fields.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                                      httplib::detail::decode_url(pair.substr(eq + 1), true));
            }
            {
                // Handlers run on server threads while the test reads these members from its own.
                std::lock_guard lock(mutex);
                received.push_back(r);
                contentType = req.get_header_value("Content-Type");
            }
            // Read at reply time, so a test can choose the collector's answer before it starts
            // sending.
            res.status = status;
            --inFlight;
        });
        server.Start();
        engine::Time::Reset();
        reporter = scene.CreateRoot("SystemCore")->AddComponent<ErrorReporter>();
    }
    void TearDown() override {
        // Stopped before the queue is cleared, so that anything the web service posts while
        // stopping is cleared as well.
        engine::WebService::Shutdown();
        engine::MainThread::Clear();
    }

    // Keeps empty pieces: "a&&b" gives "a", "" and "b", and an empty text gives one empty piece.
    static std::vector<std::string> Split(const std::string& text, char by) {
        std::vector<std::string> out;
        size_t from = 0;
        for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1)
            out.push_back(text.substr(from, at - from));
        out.push_back(text.substr(from));
        return out;
    }
    // The short sleep gives the web worker and the server threads time to make progress between
    // frames.
    void Frame() {
        testsupport::RunPostedWorkAndFrame(scene);
        std::this_thread::sleep_for(1ms);
    }
    // Gives up quietly after 20000 frames, so callers have to check the result they were waiting
    // for.
    void FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000 && !done(); ++i) Frame();
    }
    // Takes the mutex, which is not recursive, so it must not be called by code already holding
    // it.
    size_t ReceivedCount() {
        std::lock_guard lock(mutex);
        return received.size();
    }
    // Both halves are needed: an entry leaves the queue when its post starts, so an empty queue
    // alone may still have a post in flight.
    bool Idle() { return reporter->QueuedCount() == 0 && !reporter->IsSending(); }

    engine::Scene scene{"report"};
    ErrorReporter* reporter = nullptr;
    std::mutex mutex;
    std::vector<Received> received;
    std::string contentType;
    std::atomic<int> inFlight{0}, maxInFlight{0};
    std::atomic<int> status{200};
    // Declared last and so destroyed first, which stops the handlers before the mutex and vectors
    // they use are gone.
    testsupport::LoopbackServer server;
};

TEST_F(ErrorReporterTest, OnlyErrorsAndExceptionsAreQueued) {
    struct Case {
        engine::LogLevel level;
        bool queued;
    };
    for (Case c : {Case{engine::LogLevel::Log, false}, Case{engine::LogLevel::Warning, false},
                   Case{engine::LogLevel::Assert, false}, Case{engine::LogLevel::Error, true},
                   Case{engine::LogLevel::Exception, true}}) {
        // Entries from earlier cases stay queued because no frame runs here, so the check is on
        // the increase and not on the total.
        const size_t before = reporter->QueuedCount();
        engine::Log::Write(c.level, "a line");
        EXPECT_EQ(reporter->QueuedCount() - before, c.queued ? 1u : 0u)
            << engine::LogLevelName(c.level);
    }
}

TEST_F(ErrorReporterTest, TwelveErrorsInOneFrameReachTheCollectorAsElevenReportsOneAtATime) {
    // Set so that the path in the later exception lies inside the data folder and has to be
    // replaced by "<data>".
    engine::Application::SetPersistentDataPath("/home/player/.local/share/hoseplay");
    // This base ends in a slash and the one in the next test does not; both have to lead to
    // /hook/Report.
    reporter->endpoint = server.Url("/hook/");
    for (int i = 1; i <= 12; ++i) engine::Log::Error("error " + std::to_string(i));
    engine::Log::Exception("thrown while the queue is full");
    // No frame has run, so nothing has left the queue and it stands at its cap of 11. The frame
    // below starts one post, leaving 10 queued and one in flight.
    EXPECT_EQ(reporter->QueuedCount(), ErrorReporter::kMaxQueued);

    Frame();
    EXPECT_TRUE(reporter->IsSending());
    EXPECT_EQ(reporter->QueuedCount(), 10u);
    // Arrives while the first post is in flight: queued behind the others.
    engine::Log::Exception("save of /home/player/.local/share/hoseplay/hgiaosh failed");
    FramesUntil([&] { return Idle(); });

    // Eleven queued errors plus the exception logged after the first post began make 12.
    ASSERT_EQ(ReceivedCount(), 12u);
    EXPECT_EQ(maxInFlight.load(), 1) << "posts overlapped";
    // Locked after ReceivedCount has returned, since that function takes the same mutex.
    std::lock_guard lock(mutex);
    EXPECT_EQ(contentType, engine::WebForm::kContentType);
    for (int i = 0; i < 11; ++i) {
        const Received& r = received[i];
        std::vector<std::string> names;
        for (auto& [k, v] : r.fields) names.push_back(k);
        EXPECT_EQ(names, (std::vector<std::string>{"identifier", "version", "logType", "log",
                                                   "stackTrace", "data", "system", "os"}));
        EXPECT_EQ(r.Field("log"), "error " + std::to_string(i + 1)) << "first in, first out";
        EXPECT_EQ(r.Field("logType"), "Error");
        EXPECT_EQ(r.Field("identifier"), engine::AppInfo::Identifier());
        EXPECT_EQ(r.Field("version"), engine::AppInfo::Version());
        EXPECT_EQ(r.Field("system"), engine::AppInfo::OperatingSystem());
        EXPECT_EQ(r.Field("data"), "");
        EXPECT_EQ(r.Field("os"), "android");
    }
    // The twelfth error and the exception that met a full queue were dropped;
    // the player's folder does not leave the device.
    EXPECT_EQ(received[11].Field("logType"), "Exception");
    EXPECT_EQ(received[11].Field("log"), "save of <data>/hgiaosh failed");
}

TEST_F(ErrorReporterTest, AFailedPostIsDroppedAndTheNextOneGoesOut) {
    status = 500;
    reporter->endpoint = server.Url("/hook");
    engine::Log::Error("first");
    engine::Log::Error("second");
    FramesUntil([&] { return Idle(); });
    // Extra frames after the reporter went idle give a retry, if there were one, time to show up
    // in the count.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(ReceivedCount(), 2u) << "each entry is posted once, never again";

    // A collector nobody listens on: the entry is dropped just the same.
    reporter->endpoint = "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort());
    engine::Log::Error("third");
    FramesUntil([&] { return Idle(); });
    // FramesUntil also returns when it runs out of frames, so idleness is checked again here.
    EXPECT_TRUE(Idle());
    EXPECT_EQ(ReceivedCount(), 2u);
}

TEST_F(ErrorReporterTest, WithoutAnEndpointNothingIsSentAndNoConnectionIsOpened) {
    // The service is stopped first, so finding it running at the end could only mean that the
    // reporter had started it.
    engine::WebService::Shutdown();
    ASSERT_FALSE(engine::WebService::IsRunning());
    for (int i = 0; i < 5; ++i) engine::Log::Error("nobody hears this");
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(reporter->QueuedCount(), 0u) << "entries are not kept for a later endpoint";
    EXPECT_FALSE(reporter->IsSending());
    EXPECT_FALSE(engine::WebService::IsRunning()) << "the web worker was started";
    EXPECT_EQ(ReceivedCount(), 0u);
}

TEST_F(ErrorReporterTest, TheAutoStarterForwardsOnlyToALiveInstance) {
    // The reporter component exists, but with Instance null the call must not find its way to it.
    ErrorReporterAutoStarter::Instance = nullptr;
    ErrorReporterAutoStarter::Add("nobody", "", engine::LogLevel::Error);
    EXPECT_EQ(reporter->QueuedCount(), 0u);

    ErrorReporterAutoStarter::Instance = reporter;
    ErrorReporterAutoStarter::Add("direct", "at the caller", engine::LogLevel::Error);
    EXPECT_EQ(reporter->QueuedCount(), 1u);

    // The raw `reporter` pointer dangles from here on, so the remaining checks go through
    // Instance.
    scene.DestroyImmediate(reporter->GetNode());
    ErrorReporterAutoStarter::Add("after", "", engine::LogLevel::Error);  // reads null: no crash
    // A listener left registered would be called for a destroyed component here.
    engine::Log::Error("the listener went with it");
    EXPECT_FALSE(ErrorReporterAutoStarter::Instance);
}

TEST(ErrorReporterEndpointTest, OnlyHttpUrlsWithAHostAreTaken) {
    struct Case {
        const char* url;
        bool taken;
    };
    for (Case c :
         {Case{"https://reports.example.org", true}, Case{"http://127.0.0.1:8080/x", true},
          Case{"HTTPS://example.org/", true}, Case{"", false}, Case{"file:///tmp/report", false},
          Case{"ftp://example.org", false}, Case{"https://", false}, Case{"https:///path", false},
          Case{"example.org/Report", false}, Case{"javascript:alert(1)", false}}) {
        // Checked signals refusal with an empty string, so this compares emptiness and does not
        // look at the text of an accepted URL.
        EXPECT_EQ(ErrorReporterEndpoint::Checked(c.url, "test").empty(), !c.taken) << c.url;
    }
}

TEST(ErrorReporterEndpointTest, TheConfigGivesItsEndpointOrNothing) {
    struct Case {
        const char* text;
        const char* endpoint;
    };
    // Text that is empty, cut short, not an object or holding a number for the endpoint gives an
    // empty result instead of an exception.
    for (Case c : {Case{R"({"endpoint": "https://r.example.org"})", "https://r.example.org"},
                   Case{R"({"endpoint": ""})", ""}, Case{"{}", ""}, Case{"", ""}, Case{"[1,2]", ""},
                   Case{R"({"endpoint": 7})", ""}, Case{"{\"endpoint\"", ""}}) {
        EXPECT_EQ(ErrorReporterEndpoint::FromConfigText(c.text), c.endpoint) << c.text;
    }
    // The file the game ships reports nowhere.
    EXPECT_EQ(ErrorReporterEndpoint::Current(), "");
}

}  // namespace
