// The game's error reporter as shipped: an error logged during play reaches
// the --report-endpoint collector as one report; the flag's absence posts nothing.
#include <gtest/gtest.h>

#include <mutex>

#include "support/LoopbackServer.h"
#include "support/RunBinary.h"

namespace {

TEST(MainSceneReporterTest, AnErrorOfTheRunIsPostedToTheFlagsEndpoint) {
    std::mutex mutex;
    std::vector<std::string> logs;
    testsupport::LoopbackServer server;
    server.Routes().Post("/collect/Report", [&](const httplib::Request& req, auto& res) {
        std::lock_guard lock(mutex);
        logs.push_back(req.get_param_value("logType") + ": " + req.get_param_value("log"));
        res.set_content("ok", "text/plain");
    });
    server.Start();

    // A bad --stage is an error line of the stage layer once boot is done.
    const std::string dir = testsupport::TempDir("reporter");
    auto r = testsupport::RunHoseplay("--headless --frames 200 --data-dir " + dir +
                                      " --stage nine --report-endpoint " + server.Url("/collect"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::lock_guard lock(mutex);
    ASSERT_EQ(logs.size(), 1u) << r.err;
    EXPECT_EQ(logs[0], "Error: LayerStage: --stage wants a stage index of 0 or more, not 'nine'");

    // A URL that isn't http(s) leaves reporting off, with a warning.
    auto off = testsupport::RunHoseplay("--headless --frames 200 --data-dir " + dir +
                                        " --stage nine --report-endpoint file:///tmp/r");
    EXPECT_EQ(off.exitCode, 0);
    EXPECT_NE(off.err.find("is not an http(s) URL; no reports"), std::string::npos) << off.err;
    EXPECT_EQ(logs.size(), 1u);
}

}  // namespace
