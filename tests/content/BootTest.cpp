// Boot to the title, as a player's first run and as the settings host decides.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <regex>

#include <nlohmann/json.hpp>

#include "support/LoopbackServer.h"
#include "support/RunBinary.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::ReadFile;
using testsupport::RunHoseplay;
using testsupport::WriteFile;

namespace {

const std::string kBundledHost = std::string(HOSEPLAY_SOURCE_DIR) + "/assets/host/hoseplay";

json RunGame(const std::string& args, const std::string& dataDir) {
    auto r = RunHoseplay("--headless --report - --data-dir " + dataDir + " " + args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    try {
        return json::parse(r.out);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "no report: " << e.what() << "\n" << r.err;
        return json::object();
    }
}

// A copy of the bundled host whose settings document is `settings` (or the
// bundled one with version_android replaced) and whose banner document is
// `banner` (or the bundled one).
std::string MakeHost(const std::string& name, const std::string& settings,
                     const std::string& banner = "") {
    std::string host = testsupport::TempDir("host-" + name);
    fs::create_directories(host + "/hoseplay");
    for (auto& entry : fs::directory_iterator(kBundledHost))
        fs::copy(entry.path(), host + "/hoseplay/" + entry.path().filename().string());
    if (settings != "<bundled>") WriteFile(host + "/hoseplay/setting_104.json", settings);
    if (!banner.empty()) WriteFile(host + "/hoseplay/banner_setting.json", banner);
    return host;
}

std::string WithVersion(const std::string& version) {
    json doc = json::parse(ReadFile(kBundledHost + "/setting_104.json"));
    doc["version_android"] = version;
    return doc.dump();
}

}  // namespace

TEST(BootTest, AFreshInstallBootsToTheTitle) {
    std::string data = testsupport::TempDir("boot-fresh");
    json report = RunGame("--frames 600", data);
    EXPECT_EQ(report["scene"], "main");
    EXPECT_EQ(report["layers"], json::array({"LayerTitle"}));
    EXPECT_EQ(report["boot"]["state"], "READY");
    EXPECT_EQ(report["boot"]["settings"], "FINISH");
    EXPECT_EQ(report["boot"]["ads_ready"], true);
    EXPECT_EQ(report["title"]["state"], "WAIT_INPUT");
    EXPECT_EQ(report["save"]["stage"], 0);
    EXPECT_EQ(report["save"]["points"], 0);
    EXPECT_EQ(report["save"]["worn"], "i9FsKAyQ");
    EXPECT_EQ(report["log"]["errors"], 0);
}

TEST(BootTest, TheSettingsHostDecidesWhereBootEnds) {
    struct Case {
        std::string name, settings, banner, scene;
    } cases[] = {
        {"newer", WithVersion("1.0.6"), "", "UpdateScene"},
        {"older", WithVersion("1.0.4"), "", "main"},
        {"same", WithVersion("1.0.5"), "", "main"},
        {"spaced", WithVersion(" 1 . 0 . 5 "), "", "main"},
        {"two-parts", WithVersion("1.0"), "", "ErrorScene"},
        {"four-parts", WithVersion("1.0.5.1"), "", "ErrorScene"},
        {"letters", WithVersion("1.0.x"), "", "ErrorScene"},
        {"empty", "", "", "ErrorScene"},
        {"not-json", "<html>oops</html>", "", "ErrorScene"},
        {"banner-broken", "<bundled>", "{ this is not json", "ErrorScene"},
    };
    for (auto& c : cases) {
        std::string host = MakeHost(c.name, c.settings, c.banner);
        json report = RunGame("--frames 300 --settings-host file://" + host,
                              testsupport::TempDir("boot-" + c.name));
        EXPECT_EQ(report["scene"], c.scene) << c.name;
        if (c.scene == "main") {
            EXPECT_EQ(report["title"]["state"], "WAIT_INPUT") << c.name;
        }
    }
    json missing = RunGame("--frames 300 --settings-host file:///no/such/host",
                           testsupport::TempDir("boot-missing"));
    EXPECT_EQ(missing["scene"], "ErrorScene");
}

TEST(BootTest, BootsOverHttpAndFailsOnAServerError) {
    // What the handlers read is declared before the server, so it outlives the
    // server's threads, and the switch between runs is atomic: the handlers
    // read it on those threads.
    const std::string settings = ReadFile(kBundledHost + "/setting_104.json");
    const std::string banner = ReadFile(kBundledHost + "/banner_setting.json");
    std::atomic<bool> failBanner = false;
    testsupport::LoopbackServer server;
    server.Routes().Get("/hoseplay/setting_104.json",
                        [&](const httplib::Request&, httplib::Response& res) {
                            res.set_content(settings, "application/json");
                        });
    server.Routes().Get("/hoseplay/banner_setting.json",
                        [&](const httplib::Request&, httplib::Response& res) {
                            if (failBanner)
                                res.status = 500;
                            else
                                res.set_content(banner, "application/json");
                        });
    server.Routes().Get(
        R"(/hoseplay/(.+\.png))", [&](const httplib::Request& req, httplib::Response& res) {
            res.set_content(ReadFile(kBundledHost + "/" + req.matches[1].str()), "image/png");
        });
    server.Start();
    std::string host = "http://127.0.0.1:" + std::to_string(server.Port());

    json ok = RunGame("--frames 300 --settings-host " + host, testsupport::TempDir("boot-http"));
    EXPECT_EQ(ok["scene"], "main");
    EXPECT_EQ(ok["boot"]["state"], "READY");

    failBanner = true;
    json failed =
        RunGame("--frames 300 --settings-host " + host, testsupport::TempDir("boot-http-500"));
    EXPECT_EQ(failed["scene"], "ErrorScene");
}
