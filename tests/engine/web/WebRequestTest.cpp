// Web requests against a loopback server: outcomes, bodies, forms, file://,
// redirects, waiting from a coroutine without holding frames up, and shutdown.
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/app/App.h"
#include "engine/core/MainThread.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/web/Url.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebService.h"
#include "support/AppStateTest.h"
#include "support/LoopbackServer.h"
#include "support/RunBinary.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Runs the main-thread phase of frames until `done` holds; the bound only
// keeps a broken test from hanging.
int PumpUntil(const std::function<bool()>& done, int maxFrames = 10000) {
    // Returns the number of passes made, and also returns normally when the bound is hit, so
    // callers must check the outcome themselves. With a predicate that stays false it simply runs
    // the queue maxFrames times, which the shutdown tests use to give stray callbacks a chance.
    int frames = 0;
    while (!done() && frames < maxFrames) {
        MainThread::RunPending();
        ++frames;
        // Leaves real time for the server and web threads between passes; the default bound of
        // 10000 passes therefore lasts at least ten seconds.
        std::this_thread::sleep_for(1ms);
    }
    return frames;
}

// Send only starts the request. Completion arrives through the main-thread queue, so without the
// pumping IsDone would not turn true here.
std::shared_ptr<WebRequest> Fetch(const std::string& url) {
    auto request = WebRequest::Get(url);
    request->Send();
    PumpUntil([&] { return request->IsDone(); });
    return request;
}

// Gives each test its own loopback server. Handlers run on server threads and share the gate and
// the form fields with the test body, so the gate decides when a slow reply leaves and formMutex
// guards what was posted.
class WebRequestTest : public testsupport::AppStateTest {
  protected:
    // All routes are registered before Start, so no request can meet a half-filled route table.
    void SetUp() override {
        auto& r = server.Routes();
        r.Get("/text", [](const auto&, auto& res) { res.set_content("hello", "text/plain"); });
        r.Get("/404", [](const auto&, auto& res) {
            res.status = 404;
            res.set_content("missing", "text/plain");
        });
        r.Get("/500", [](const auto&, auto& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        // Promises 100 bytes, sends 10 and hangs up.
        r.Get("/short", [](const auto&, auto& res) {
            // The declared length of 100 goes out with a 200 status, then returning false ends the
            // transfer after 10 bytes. The client thus sees a good status but an incomplete body,
            // which must count as a failure.
            res.set_content_provider(100, "text/plain",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        r.Get("/bytes", [](const auto&, auto& res) {
            std::string all;
            // Covers the zero byte and everything above 127, which text handling could cut short
            // or change.
            for (int i = 0; i < 256; ++i) all += char(i);
            res.set_content(all, "application/octet-stream");
        });
        r.Get("/big", [](const auto&, auto& res) {
            res.set_content(std::string(1000, 'x'), "text/plain");
        });
        r.Get("/slow", [this](const auto&, auto& res) {
            // Parks the handler's thread until the test opens the gate. AwaitWaiters lets a test
            // know that its request has really reached the server.
            gate.Wait();
            res.set_content("late", "text/plain");
        });
        r.Get("/redirect", [](const auto&, auto& res) { res.set_redirect("/text"); });
        r.Get("/loop", [](const auto&, auto& res) { res.set_redirect("/loop"); });
        r.Get("/to-file", [](const auto&, auto& res) { res.set_redirect("file:///etc/hostname"); });
        r.Post("/form", [this](const httplib::Request& req, auto& res) {
            // The handler runs on a server thread while the test reads these fields on its own, so
            // both sides take the lock.
            std::lock_guard lock(formMutex);
            formBody = req.body;
            formType = req.get_header_value("Content-Type");
            for (auto& [k, v] : req.params) formParams.emplace_back(k, v);
            res.set_content("ok", "text/plain");
        });
        server.Start();
    }
    // The gate opens first because a handler still parked in /slow would keep the server from
    // stopping later. The queue is cleared after the service has shut down, so completions posted
    // up to that point are discarded too.
    void TearDown() override {
        gate.Open();
        WebService::Shutdown();
        MainThread::Clear();
    }

    testsupport::Gate gate;
    std::mutex formMutex;
    std::string formBody, formType;
    std::vector<std::pair<std::string, std::string>> formParams;
    // Last, so it stops before what its handlers use is gone.
    testsupport::LoopbackServer server;
};

// An HTTP error status is a failed request that still keeps its status and body, while a
// connection that never opened has status 0. Error is empty exactly when the request succeeded.
TEST_F(WebRequestTest, OutcomesOfHttpReplies) {
    struct Case {
        std::string url;
        long status;
        bool ok;
        std::string body;   // checked when ok or an HTTP error status
        std::string error;  // a part of the error text
    };
    // Nothing listens on this port, so the connection itself fails and no HTTP status exists.
    std::string refused =
        "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/x";
    const Case cases[] = {
        {server.Url("/text"), 200, true, "hello", ""},
        {server.Url("/404"), 404, false, "missing", "HTTP 404"},
        {server.Url("/500"), 500, false, "boom", "HTTP 500"},
        {server.Url("/short"), 200, false, "", "transfer closed"},
        {refused, 0, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = Fetch(c.url);
        ASSERT_TRUE(r->IsDone());
        EXPECT_EQ(r->StatusCode(), c.status);
        EXPECT_EQ(r->Succeeded(), c.ok);
        EXPECT_EQ(r->Error().empty(), c.ok);
        // An empty expectation means "not checked": for /short the test leaves open whether the 10
        // received bytes are kept.
        if (!c.body.empty()) {
            EXPECT_EQ(r->Text(), c.body);
        }
        if (!c.error.empty()) {
            EXPECT_NE(r->Error().find(c.error), std::string::npos) << r->Error();
        }
    }
    // Failed requests must leave the pending count as well as successful ones.
    EXPECT_EQ(WebService::PendingCount(), 0);
}

TEST_F(WebRequestTest, BinaryBodiesArriveByteForByteAndOversizedOnesAreRefused) {
    auto r = Fetch(server.Url("/bytes"));
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    ASSERT_EQ(r->Bytes().size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(r->Bytes()[i], i);

    auto big = WebRequest::Get(server.Url("/big"));
    // The limit is set before Send; the 1000-byte reply exceeds it tenfold, and the request must
    // fail instead of returning the first 100 bytes.
    big->SetMaxBodyBytes(100);
    big->Send();
    PumpUntil([&] { return big->IsDone(); });
    EXPECT_FALSE(big->Succeeded());
    EXPECT_NE(big->Error().find("larger than 100 bytes"), std::string::npos) << big->Error();
}

TEST_F(WebRequestTest, FormFieldsArriveIntactInOrder) {
    WebForm form;
    form.AddField("identifier", "com.hoseplay.game");
    // Holds the characters that separate or escape form fields. A raw & would start a new field,
    // and a raw + would be read back as a space.
    form.AddField("log", "a b&c=d+e%f?g/h#i");
    form.AddField("stackTrace", "line 1\nline 2\t\"quoted\"");
    // An empty value must still be sent as a field of its own.
    form.AddField("data", "");
    form.AddField("lang", "日本語テキスト");
    auto r = WebRequest::Post(server.Url("/form"), form);
    int calls = 0;
    r->OnComplete([&](WebRequest& done) {
        calls++;
        EXPECT_EQ(&done, r.get());
    });
    r->Send();
    PumpUntil([&] { return r->IsDone(); });
    ASSERT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Text(), "ok");
    EXPECT_EQ(calls, 1);

    // The reply has arrived, but the handler wrote these fields on another thread, so they are
    // read under the same lock.
    std::lock_guard lock(formMutex);
    EXPECT_EQ(formType, "application/x-www-form-urlencoded");
    EXPECT_EQ(formBody, form.Encode());
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // check. A space becomes %20 rather than +, and the closing & shows that the next field
    // follows.
    EXPECT_EQ(
        formBody.rfind("identifier=com.hoseplay.game&log=a%20b%26c%3Dd%2Be%25f%3Fg%2Fh%23i&", 0),
        0u);
    // Multimaps compare without regard to the order in which different keys arrived; the
    // comparison of the encoded body above is what pins the order.
    std::multimap<std::string, std::string> got(formParams.begin(), formParams.end());
    std::multimap<std::string, std::string> want(form.Fields().begin(), form.Fields().end());
    EXPECT_EQ(got, want);
}

// File reads report through the same interface as HTTP: status 200 when the file was read, and
// status 0 with an error text when it was not.
TEST_F(WebRequestTest, FileUrlsReadLocalFilesAndAMissingFileIsAnError) {
    std::string dir = testsupport::TempDir("web-file");
    std::string path = dir + "/setting 104.json";  // a space, as folder names have
    testsupport::WriteFile(path, R"({"version":"1.0.5"})");
    std::string url = Url::FromPath(path);
    // Only the space is escaped; the slashes stay, as they separate the path's parts.
    EXPECT_EQ(url, "file://" + dir + "/setting%20104.json");

    auto present = Fetch(url);
    EXPECT_TRUE(present->Succeeded()) << present->Error();
    EXPECT_EQ(present->StatusCode(), 200);
    EXPECT_EQ(present->Text(), R"({"version":"1.0.5"})");

    auto missing = Fetch(Url::FromPath(dir + "/nothing.json"));
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_FALSE(missing->Error().empty());
    EXPECT_EQ(missing->StatusCode(), 0);

    auto folder = Fetch(Url::FromPath(dir));  // libcurl alone would read an empty "file"
    EXPECT_FALSE(folder->Succeeded());
    EXPECT_NE(folder->Error().find("folder"), std::string::npos) << folder->Error();
    std::filesystem::remove_all(dir);
}

TEST_F(WebRequestTest, RedirectsStayOnHttpAndAreLimited) {
    auto hop = Fetch(server.Url("/redirect"));
    EXPECT_TRUE(hop->Succeeded()) << hop->Error();
    EXPECT_EQ(hop->Text(), "hello");

    // This route redirects to itself, so only the limit on redirects can end the request.
    auto loop = Fetch(server.Url("/loop"));
    EXPECT_FALSE(loop->Succeeded());
    EXPECT_NE(loop->Error().find("redirect"), std::string::npos) << loop->Error();

    // A web host must not read local files through a redirect.
    auto toFile = Fetch(server.Url("/to-file"));
    EXPECT_FALSE(toFile->Succeeded());
    EXPECT_NE(toFile->Error().find("file"), std::string::npos) << toFile->Error();
    EXPECT_NE(toFile->Text(), testsupport::ReadFile("/etc/hostname"));
}

// Send returns before the failure shows, so a caller never sees a request finish inside its own
// call. One run of the queue then delivers the error, with no server involved. The cases mix
// unsupported schemes with a text that has no scheme at all.
TEST_F(WebRequestTest, OtherSchemesFailOnTheMainThreadPhaseNotInsideSend) {
    for (std::string url :
         {"ftp://127.0.0.1/x", "gopher://x/", "not a url", "market://details?id=x"}) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url);
        r->Send();
        EXPECT_FALSE(r->IsDone());
        MainThread::RunPending();
        EXPECT_TRUE(r->IsDone());
        EXPECT_FALSE(r->Succeeded());
        EXPECT_NE(r->Error().find("scheme"), std::string::npos) << r->Error();
    }
}

TEST_F(WebRequestTest, AnUntrustedCertificateIsRefused) {
    std::string dir = testsupport::TempDir("web-tls");
    std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -days 1 -keyout " +
        dir + "/key.pem -out " + dir + "/cert.pem >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "no openssl tool to make a certificate";
    testsupport::LoopbackServer tls(std::make_unique<httplib::SSLServer>(
                                        (dir + "/cert.pem").c_str(), (dir + "/key.pem").c_str()),
                                    "https");
    tls.Routes().Get("/x", [](const auto&, auto& res) { res.set_content("secret", "text/plain"); });
    tls.Start();

    auto r = Fetch(tls.Url("/x"));
    EXPECT_FALSE(r->Succeeded());
    // The TLS handshake fails before any HTTP exchange, hence no status and no body.
    EXPECT_EQ(r->StatusCode(), 0);
    EXPECT_EQ(r->Text(), "");
    EXPECT_NE(r->Error().find("certificate"), std::string::npos) << r->Error();
    std::filesystem::remove_all(dir);
}

// Runs one download as a coroutine and counts its Update calls, so a test can tell whether frames
// went on during the wait.
struct Downloader : Component {
    std::string url;
    std::string text, error;
    bool finished = false;
    int updates = 0;

    void Update() override { updates++; }
    Coroutine Run() {
        auto request = WebRequest::Get(url);
        request->Send();
        // Suspends only this coroutine. Text and Error are read after it resumes, when the request
        // has its result.
        co_await request->Wait();
        text = request->Text();
        error = request->Error();
        finished = true;
    }
};

TEST_F(WebRequestTest, ASlowReplyDoesNotHoldFramesAndResumesTheCoroutine) {
    Time::Reset();
    Scene scene("web");
    auto* d = scene.CreateRoot("Downloader")->AddComponent<Downloader>();
    d->url = server.Url("/slow");
    d->StartCoroutine(d->Run());
    // Mirrors one turn of the frame loop. The queue runs before the coroutines, so a reply
    // delivered in this frame can resume the waiting coroutine in the same frame.
    auto frame = [&] {
        Time::BeginFrame(1.0 / 60.0);
        MainThread::RunPending();
        scene.Update();
        scene.RunCoroutines();
        scene.LateUpdate();
        scene.EndFrame();
        std::this_thread::sleep_for(1ms);
    };
    // The server holds the reply until we have run 30 frames.
    ASSERT_TRUE(gate.AwaitWaiters(1));
    // With the reply held back, 30 frames must give exactly 30 updates and leave the coroutine
    // unfinished.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(d->updates, 30);
    EXPECT_FALSE(d->finished);
    gate.Open();
    // The bound only matters when the reply never arrives; the check after the loop then fails.
    for (int i = 0; i < 10000 && !d->finished; ++i) frame();
    EXPECT_TRUE(d->finished);
    EXPECT_EQ(d->text, "late");
    EXPECT_EQ(d->error, "");
}

// Abort settles a request at once with "aborted", while Shutdown settles the remaining ones with
// "cancelled". Neither may run OnComplete, since whatever the callback captured may be gone by
// then.
TEST_F(WebRequestTest, ShutdownAndAbortEndRequestsWithoutCallbacks) {
    int calls = 0;
    auto inFlight = WebRequest::Get(server.Url("/slow"));
    inFlight->OnComplete([&](WebRequest&) { calls++; });
    inFlight->Send();
    auto aborted = WebRequest::Get(server.Url("/slow"));
    aborted->OnComplete([&](WebRequest&) { calls++; });
    aborted->Send();
    ASSERT_TRUE(gate.AwaitWaiters(2));

    // Both slow handlers are parked at the gate here, so the abort hits a request that is truly in
    // flight.
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->Error(), "aborted");

    // Whether still in flight or answered with its completion queued, it is dropped too.
    auto queued = WebRequest::Get(server.Url("/text"));
    queued->OnComplete([&](WebRequest&) { calls++; });
    queued->Send();
    std::this_thread::sleep_for(50ms);

    WebService::Shutdown();
    EXPECT_FALSE(WebService::IsRunning());
    EXPECT_EQ(WebService::PendingCount(), 0);
    // The aborted request is not in this list because its error was already settled above.
    for (auto* r : {inFlight.get(), queued.get()}) {
        EXPECT_TRUE(r->IsDone());
        EXPECT_EQ(r->Error(), "cancelled");
    }
    // Releases the held replies and then runs the queue 20 times, so a late completion would show
    // up in the count.
    gate.Open();
    PumpUntil([] { return false; }, 20);
    EXPECT_EQ(calls, 0);

    // The service starts again for the next request.
    EXPECT_TRUE(Fetch(server.Url("/text"))->Succeeded());
}

// Leaving the app must end the web service even with a request in flight.
TEST_F(WebRequestTest, AppExitLeavesNoWebThreadAndNoCallback) {
    SceneManager::Register("web-test", [](Scene&) {});
    Options options;
    options.headless = true;
    options.dataDir = testsupport::TempDir("web-app");
    App app(options, "web-test");
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    int calls = 0;
    auto r = WebRequest::Get(server.Url("/slow"));
    r->OnComplete([&](WebRequest&) { calls++; });
    r->Send();
    ASSERT_TRUE(gate.AwaitWaiters(1));
    EXPECT_TRUE(WebService::IsRunning());
    // The gate is still closed, so Finish has to cancel the request; if it waited for the reply,
    // the test would hang here.
    app.Finish();
    EXPECT_FALSE(WebService::IsRunning());
    EXPECT_EQ(r->Error(), "cancelled");
    gate.Open();
    PumpUntil([] { return false; }, 20);
    EXPECT_EQ(calls, 0);
    std::filesystem::remove_all(options.dataDir);
}

// A headless frame has no real time to spread a wait over, so a single Frame call must hold until
// all outstanding requests have their results. That keeps the frame in which a reply lands
// independent of network speed.
TEST_F(WebRequestTest, HeadlessFramesDeliverEveryReplyOnTheNextFrame) {
    SceneManager::Register("web-test", [](Scene&) {});
    Options options;
    options.headless = true;
    options.dataDir = testsupport::TempDir("web-app-next");
    App app(options, "web-test");
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;

    auto slow = WebRequest::Get(server.Url("/slow"));
    auto fast = WebRequest::Get(server.Url("/text"));
    auto bad = WebRequest::Get("ftp://127.0.0.1/x");
    // Covers a delayed reply, a prompt one and a request that fails without reaching a server; one
    // frame must settle all three.
    for (auto& r : {slow, fast, bad}) r->Send();
    // The reply comes well after a headless frame would have ended.
    std::thread opener([this] {
        // Needs its own thread because the main thread is inside Frame. It waits until the slow
        // request has arrived, then delays another 100 ms.
        gate.AwaitWaiters(1);
        std::this_thread::sleep_for(100ms);
        gate.Open();
    });
    app.Frame();
    // The thread uses the fixture's gate and must be joined before its object goes out of scope,
    // or the program terminates.
    opener.join();
    EXPECT_TRUE(slow->Succeeded()) << slow->Error();
    EXPECT_EQ(slow->Text(), "late");
    EXPECT_TRUE(fast->Succeeded());
    EXPECT_TRUE(bad->IsDone());
    app.Finish();
    std::filesystem::remove_all(options.dataDir);
}

TEST(WebUrlTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(Url::PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(Url::PercentEncode("a b+c&d=e/f?"), "a%20b%2Bc%26d%3De%2Ff%3F");
    EXPECT_EQ(Url::PercentEncode("日"), "%E6%97%A5");
    // The explicit length of 2 keeps the leading zero byte, where construction from a plain C
    // string would stop at once. Every byte is encoded separately, just as the one character above
    // turns into three escapes.
    EXPECT_EQ(Url::PercentEncode(std::string("\0\xff", 2)), "%00%FF");
}

// A scheme needs a letter first and a colon after it. A leading digit, a missing colon or an empty
// prefix gives an empty string, not an error.
TEST(WebUrlTest, SchemeIsTheLowerCasedPrefixWhenValid) {
    EXPECT_EQ(Url::Scheme("HTTPS://a/b"), "https");
    EXPECT_EQ(Url::Scheme("file:///x"), "file");
    EXPECT_EQ(Url::Scheme("market://details?id=a"), "market");
    EXPECT_EQ(Url::Scheme("/local/path"), "");
    EXPECT_EQ(Url::Scheme("1http://x"), "");
    EXPECT_EQ(Url::Scheme(":x"), "");
}

// A relative reference replaces the last part of the document's path, and ../ climbs one folder
// further. An absolute web address is taken as it is, even on another host. A base without a
// supported scheme yields no result.
TEST(WebUrlTest, ResolvesRelativeReferencesAgainstTheirDocument) {
    struct Case {
        std::string base, reference;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"https://h.example/hoseplay/banner_setting.json", "img/a.png",
         "https://h.example/hoseplay/img/a.png"},
        {"https://h.example/hoseplay/banner_setting.json", "../b.png", "https://h.example/b.png"},
        {"https://h.example/hoseplay/banner_setting.json", "/c.png", "https://h.example/c.png"},
        {"https://h.example/hoseplay/x.json", "https://cdn.example/d.png",
         "https://cdn.example/d.png"},
        {"file:///opt/host/hoseplay/banner_setting.json", "img/a.png",
         "file:///opt/host/hoseplay/img/a.png"},
        // A downloaded document can't point at local files or other schemes.
        {"https://h.example/x.json", "file:///etc/passwd", std::nullopt},
        {"https://h.example/x.json", "javascript:alert(1)", std::nullopt},
        {"ftp://h.example/x.json", "a.png", std::nullopt},
        {"", "a.png", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + " + " + c.reference);
        EXPECT_EQ(Url::Resolve(c.base, c.reference), c.want);
    }
}

}  // namespace
