// Boot to the title, as a player's first run and as the settings host decides; how a
// failed download is told, and where the report says boot stopped.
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

// The source directory is a macro set by the build, so the tests find the bundled host whatever
// directory they are started from.
const std::string kBundledHost = std::string(HOSEPLAY_SOURCE_DIR) + "/assets/host/hoseplay";

// Runs the game to its end and returns the report it printed on stdout. If that can't be parsed,
// the test is marked as failed but goes on with an empty object: looking up a key there yields
// null, so the caller's checks fail one by one instead of an exception ending the test.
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
    // Returns the directory above hoseplay, since the game adds that part of the path itself. The
    // name needs a directory of its own, because fs::copy throws when a target file already
    // exists.
    std::string host = testsupport::TempDir("host-" + name);
    fs::create_directories(host + "/hoseplay");
    for (auto& entry : fs::directory_iterator(kBundledHost))
        fs::copy(entry.path(), host + "/hoseplay/" + entry.path().filename().string());
    // Only the marker keeps the bundled settings; any other text, even an empty one, replaces the
    // file. For the banner it is the empty string that means bundled.
    if (settings != "<bundled>") WriteFile(host + "/hoseplay/setting_104.json", settings);
    if (!banner.empty()) WriteFile(host + "/hoseplay/banner_setting.json", banner);
    return host;
}

// Changes one field and keeps the rest of the bundled document, so the outcome of a case depends
// on the version alone.
std::string WithVersion(const std::string& version) {
    json doc = json::parse(ReadFile(kBundledHost + "/setting_104.json"));
    doc["version_android"] = version;
    return doc.dump();
}

}  // namespace

// Runs without a settings host option and on a data directory of its own, so the save values
// checked below are the ones the game starts a new player with.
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
    // The expected scenes place the game's own version at 1.0.5: a newer one on the host leads to
    // UpdateScene, the same or an older one to the title. Spaces around the parts don't matter,
    // but there must be exactly three numeric parts. In "0.0.99999" the first part already
    // decides, so the large patch number doesn't count, whereas "1.0.100" is newer because 100 >
    // 5.
    struct Case {
        std::string name, settings, banner, scene;
    } cases[] = {
        {"newer", WithVersion("1.0.6"), "", "UpdateScene"},
        {"older", WithVersion("1.0.4"), "", "main"},
        {"same", WithVersion("1.0.5"), "", "main"},
        {"spaced", WithVersion(" 1 . 0 . 5 "), "", "main"},
        // Parts of 100 and more compare as numbers, not packed into one.
        {"wide-patch", WithVersion("0.0.99999"), "", "main"},
        {"wide-minor", WithVersion("1.0.100"), "", "UpdateScene"},
        {"two-parts", WithVersion("1.0"), "", "ErrorScene"},
        {"four-parts", WithVersion("1.0.5.1"), "", "ErrorScene"},
        {"letters", WithVersion("1.0.x"), "", "ErrorScene"},
        {"empty", "", "", "ErrorScene"},
        {"not-json", "<html>oops</html>", "", "ErrorScene"},
        {"banner-broken", "<bundled>", "{ this is not json", "ErrorScene"},
    };
    for (auto& c : cases) {
        // Each case gets its own host and its own data directory, so nothing saved by one run can
        // change the next. The host path has to be absolute to form a valid file URL.
        std::string host = MakeHost(c.name, c.settings, c.banner);
        json report = RunGame("--frames 300 --settings-host file://" + host,
                              testsupport::TempDir("boot-" + c.name));
        EXPECT_EQ(report["scene"], c.scene) << c.name;
        if (c.scene == "main") {
            EXPECT_EQ(report["title"]["state"], "WAIT_INPUT") << c.name;
        }
    }
    // Nothing can be read from this host at all, and boot must still end on the error scene.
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
                            // Looked up on each request, so one server can answer the first run
                            // properly and the second with an error.
                            if (failBanner)
                                res.status = 500;
                            else
                                res.set_content(banner, "application/json");
                        });
    // Serves the pictures that the banner document refers to, taken from the bundled host by the
    // file name captured in the pattern.
    server.Routes().Get(
        R"(/hoseplay/(.+\.png))", [&](const httplib::Request& req, httplib::Response& res) {
            res.set_content(ReadFile(kBundledHost + "/" + req.matches[1].str()), "image/png");
        });
    // The routes are all added before the server starts, so the table doesn't change while its
    // threads read it.
    server.Start();
    std::string host = "http://127.0.0.1:" + std::to_string(server.Port());

    // This run shows that the server and its documents are good, which leaves the banner's status
    // as the only cause when the next run fails.
    json ok = RunGame("--frames 300 --settings-host " + host, testsupport::TempDir("boot-http"));
    EXPECT_EQ(ok["scene"], "main");
    EXPECT_EQ(ok["boot"]["state"], "READY");

    // The settings are still served normally, so boot gets past them and fails on the banner. The
    // second run has a fresh data directory and can't fall back on files from the first.
    failBanner = true;
    json failed =
        RunGame("--frames 300 --settings-host " + host, testsupport::TempDir("boot-http-500"));
    EXPECT_EQ(failed["scene"], "ErrorScene");
}

namespace {

// The warning lines of a run's stderr that quote `url`.
std::vector<std::string> WarningsNaming(const std::string& err, const std::string& url) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < err.size()) {
        // A last line without a newline ends at the end of the text; start then moves past the
        // size and the loop stops.
        size_t end = err.find('\n', start);
        if (end == std::string::npos) end = err.size();
        std::string line = err.substr(start, end - start);
        // The quotes are part of the search, so a URL that is only the beginning of a longer one
        // doesn't match.
        if (line.starts_with("Warning:") && line.find("'" + url + "'") != std::string::npos)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

// One server plays every broken host. The first part of the path is the case's name, as in
// /banner-404/hoseplay/banner_setting.json, and tells the handler which file to spoil and how.
// Each case then runs the game once and checks both stderr and the report.
TEST(BootTest, EachFailedDownloadIsOneWarningWithItsUrlAndCauseAndTheReportKeepsWhereBootStopped) {
    enum class Fault { NotFound, Truncated, Body };
    struct Case {
        std::string name;
        std::string file;  // the one file of the host that misbehaves
        Fault fault;
        std::string body;       // for Fault::Body
        std::string failedUrl;  // relative to the host, or absolute
        std::string cause;
        std::string settings, banner;  // the report's boot states; "" = not checked
        std::string hostOverride = "";
    };
    // The relative address resolves against the host's hoseplay directory. No such picture is
    // bundled, so the handler's last branch answers it with 404.
    const std::string bannerWithPicture =
        R"({"banner_list": [{"img_name": "pic", "img_url": "missing.png"}]})";
    const std::string bannerWithFtpPicture =
        R"({"banner_list": [{"img_name": "pic", "img_url": "ftp://example.com/pic.png"}]})";
    const std::string kSettings = "/hoseplay/setting_104.json";
    const std::string kBanner = "/hoseplay/banner_setting.json";
    // The two state columns show how far boot came: a settings fault leaves ERROR there and the
    // banner unchecked, while a banner or picture fault needs the settings at FINISH first. The
    // array is declared before the server, whose threads read it through the handler.
    const Case cases[] = {
        {"settings-404", "setting_104.json", Fault::NotFound, "", kSettings, "HTTP 404", "ERROR",
         ""},
        {"settings-truncated", "setting_104.json", Fault::Truncated, "", kSettings,
         "transfer closed", "ERROR", ""},
        {"settings-empty", "setting_104.json", Fault::Body, "", kSettings, "empty body", "ERROR",
         ""},
        {"settings-unparsable", "setting_104.json", Fault::Body, "<html>down</html>", kSettings,
         "not a JSON object", "ERROR", ""},
        {"settings-refused-scheme", "", Fault::Body, "", "ftp://127.0.0.1/h" + kSettings,
         "unsupported URL scheme 'ftp'", "ERROR", "", "ftp://127.0.0.1/h"},
        {"banner-404", "banner_setting.json", Fault::NotFound, "", kBanner, "HTTP 404", "FINISH",
         "ERROR"},
        {"banner-truncated", "banner_setting.json", Fault::Truncated, "", kBanner,
         "transfer closed", "FINISH", "ERROR"},
        {"banner-empty", "banner_setting.json", Fault::Body, "", kBanner, "empty body", "FINISH",
         "ERROR"},
        {"banner-unparsable", "banner_setting.json", Fault::Body, "{ not json", kBanner,
         "not a banner document", "FINISH", "ERROR"},
        {"picture-404", "banner_setting.json", Fault::Body, bannerWithPicture,
         "/hoseplay/missing.png", "HTTP 404", "FINISH", "ERROR"},
        {"picture-refused-scheme", "banner_setting.json", Fault::Body, bannerWithFtpPicture,
         "ftp://example.com/pic.png", "refused", "FINISH", "ERROR"},
    };

    testsupport::LoopbackServer server;
    server.Routes().Get(
        R"(/([^/]+)/hoseplay/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1].str(), file = req.matches[2].str();
            for (const Case& c : cases) {
                // Only the case's own file misbehaves; its other files fall through to the bundled
                // copies below.
                if (c.name != name || c.file != file) continue;
                if (c.fault == Fault::NotFound) {
                    res.status = 404;
                } else if (c.fault == Fault::Truncated) {
                    // Promises a whole document, sends a piece and hangs up.
                    res.set_content_provider(4096, "application/json",
                                             [](size_t, size_t, httplib::DataSink& sink) {
                                                 // Sends 6 of the 4096 promised bytes; returning
                                                 // false then makes the library drop the connection,
                                                 // which the client reports as a closed transfer.
                                                 sink.write("{\"vers", 6);
                                                 return false;
                                             });
                } else {
                    res.set_content(c.body, "application/json");
                }
                return;
            }
            if (fs::exists(kBundledHost + "/" + file))
                res.set_content(ReadFile(kBundledHost + "/" + file), "application/octet-stream");
            else
                res.status = 404;
        });
    server.Start();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string host = c.hostOverride.empty() ? server.Url("/" + c.name) : c.hostOverride;
        // A path is completed with the case's host, while an absolute address, as in the refused
        // ftp cases, is searched for as it stands.
        const std::string url = c.failedUrl.starts_with("/") ? host + c.failedUrl : c.failedUrl;
        // Calls RunHoseplay directly because RunGame hands back only the report, and the warnings
        // are on stderr.
        auto r = RunHoseplay("--headless --frames 120 --report - --settings-host " + host +
                             " --data-dir " + testsupport::TempDir("boot-fail-" + c.name));
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object.
        // The assertion then prints stderr and ends the whole test, leaving the remaining cases
        // unrun.
        json report = json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << r.err;
        EXPECT_EQ(report["scene"], "ErrorScene");
        auto lines = WarningsNaming(r.err, url);
        // Exactly one: a silent failure is as wrong as the same failure reported twice.
        EXPECT_EQ(lines.size(), 1u) << "one warning naming " << url << " in:\n" << r.err;
        for (const auto& line : lines) EXPECT_NE(line.find(c.cause), std::string::npos) << line;
        // Boot stays in this state whichever download failed, and the two checks below tell the
        // stages apart. The name is compared letter for letter as the report spells it.
        EXPECT_EQ(report["boot"]["state"], "DWONLOAD") << report["boot"];
        if (!c.settings.empty()) EXPECT_EQ(report["boot"]["settings"], c.settings);
        if (!c.banner.empty()) EXPECT_EQ(report["boot"]["banner"], c.banner);
    }
}
