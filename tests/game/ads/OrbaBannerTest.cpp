// The cross-promotion banner: the document and picture downloads (file:// and
// a loopback server), the picture cache, refused names and sizes, the limits
// a hostile document meets, and the rotation.
#include "game/ads/OrbaBanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "PngFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/web/Url.h"
#include "game/ads/BannerPicture.h"
#include "game/ads/OrbaOnlineBanner.h"
#include "support/LoopbackServer.h"
#include "support/RunBinary.h"
#include "support/SceneFrame.h"

using game::BannerPicture;
using game::OrbaBanner;
using game::OrbaOnlineBanner;
namespace fs = std::filesystem;

namespace {

// Runs the cross-promotion banner from the settings document to the pictures on screen.
// OrbaOnlineBanner fetches and parses the document, drops unacceptable entries, and brings each
// remaining picture into banner_cache; OrbaBanner then rotates through the entries and opens their
// links. Most tests build a BannerWorld on a data folder and call RunToEnd, which steps frames
// until the banner is ready or in error. A second world on the same folder behaves like a restart
// that finds the cache. ParseSetting and IsPlainFileName are also called directly.
const std::string kHost = std::string(HOSEPLAY_SOURCE_DIR) + "/assets/host/hoseplay";

// The bytes serve both as what a host delivers and as what the cache is expected to contain.
std::string Picture(const std::string& file) {
    return testsupport::ReadFile(kHost + "/" + file);
}

struct BannerWorld {
    // Owns the node and both components; the raw pointers below are valid only while this scene
    // lives.
    std::unique_ptr<engine::Scene> scene;
    engine::Node* node = nullptr;
    OrbaOnlineBanner* online = nullptr;
    OrbaBanner* banner = nullptr;

    explicit BannerWorld(const std::string& dataDir) {
        // Work posted by an earlier test would otherwise run in this world's first frame.
        engine::MainThread::Clear();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Application::SetHeadless(true);
        // The picture cache lives under this folder, so two worlds given the same folder share it.
        engine::Application::SetPersistentDataPath(dataDir);
        engine::UrlOpener::ClearOpened();
        scene = std::make_unique<engine::Scene>("banner-test");
        node = scene->CreateRoot("OrbaBanner");
        // Build() puts both components on the node, so it has to come before the lookups below.
        OrbaBanner::Build(*node);
        online = node->GetComponent<OrbaOnlineBanner>();
        banner = node->GetComponent<OrbaBanner>();
    }
    ~BannerWorld() {
        // The scene goes first, so that work posted up to and during its destruction is cleared as
        // well.
        scene.reset();
        engine::MainThread::Clear();
    }
    void Frame() { testsupport::RunPostedWorkAndFrame(*scene); }
    // Runs frames until the banner is done (web requests finish on their own thread).
    int RunToEnd(const std::string& url) {
        online->StartSetting(url);
        int frames = 0;
        // If neither end state is reached in ten seconds the loop gives up, and the caller's
        // checks fail instead of the test hanging.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!online->IsReady() && !online->IsError() &&
               std::chrono::steady_clock::now() < deadline) {
            Frame();
            ++frames;
            // A short pause leaves the request threads time to run; without it the loop would spin
            // at full speed.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return frames;
    }
    // The parent of the picture nodes, with one child for each accepted entry.
    engine::Node* Root() const { return node->Find("Canvas/Size/ButtonBanner/BannerRoot"); }
    // Hiding the banner switches this node off, while an empty banner name and link switch off
    // Root().
    engine::Node* Canvas() const { return node->FindChild("Canvas"); }
};

TEST(OrbaBannerTest, TheBundledHostDownloadsCachesAndBuildsEveryPicture) {
    std::string data = testsupport::TempDir("banner-file");
    BannerWorld w(data);
    w.RunToEnd(engine::Url::FromPath(kHost) + "/banner_setting.json");
    ASSERT_TRUE(w.online->IsReady()) << w.online->StateName();
    ASSERT_EQ(w.online->setting_data.banner_list.size(), 3u);
    for (const auto& info : w.online->setting_data.banner_list) {
        SCOPED_TRACE(info.img_name);
        std::string cache = data + "/banner_cache/" + info.img_name + ".png";
        EXPECT_EQ(OrbaOnlineBanner::CacheFilePath(info.img_name), cache);
        // The cached file must match the original byte for byte. Comparing inside EXPECT_TRUE
        // keeps a mismatch from printing the binary contents.
        EXPECT_TRUE(testsupport::ReadFile(cache) == Picture(info.img_name + ".png"));
        // Each picture node carries its entry's img_name, which is how the rotation test tells
        // them apart.
        engine::Node* pic = w.Root()->FindChild(info.img_name);
        ASSERT_NE(pic, nullptr);
        auto* raw = pic->GetComponent<engine::RawImage>();
        ASSERT_TRUE(raw && raw->texture);
        EXPECT_EQ(raw->texture->Width(), 1000);
        EXPECT_EQ(raw->texture->Height(), 200);
    }
    EXPECT_EQ(w.Root()->ChildCount(), 3);
}

TEST(OrbaBannerTest, EachShowMovesToTheNextBannerAndATapOpensItsLink) {
    std::string data = testsupport::TempDir("banner-rotate");
    BannerWorld w(data);
    w.RunToEnd(engine::Url::FromPath(kHost) + "/banner_setting.json");
    ASSERT_TRUE(w.online->IsReady());
    // Copies the downloaded entries into the banner's own list, which the rotation below works
    // through.
    w.banner->CreateFromOnlineData(true);
    ASSERT_EQ(w.banner->bannerInfoList.size(), 3u);
    EXPECT_FALSE(w.Canvas()->ActiveSelf()) << "hidden until asked";

    // Three entries and four shows, so the fourth wraps round to the first name.
    const char* expected[] = {"orba_bubble_garden", "orba_paper_rockets", "orba_sky_fishing",
                              "orba_bubble_garden"};
    for (const char* name : expected) {
        w.banner->SetVisibleBanner(true);
        EXPECT_EQ(w.banner->banner_node_name, name);
        EXPECT_TRUE(w.Canvas()->ActiveSelf());
        EXPECT_TRUE(w.Root()->ActiveSelf());
        // Of all the picture nodes, only the one named in this step may be active.
        for (int i = 0; i < w.Root()->ChildCount(); ++i)
            EXPECT_EQ(w.Root()->GetChild(i)->ActiveSelf(), w.Root()->GetChild(i)->Name() == name);
    }
    w.banner->OnSelectBanner(0);
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    // The rotation has come back to orba_bubble_garden, so a tap opens that banner's link.
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "market://details?id=com.orba.bubblegarden");

    w.banner->SetVisibleBanner(false);
    EXPECT_FALSE(w.Canvas()->ActiveSelf());
    w.banner->SetBannerLinkURL("", "");
    EXPECT_FALSE(w.Root()->ActiveSelf());

    w.banner->ClearBannerInfo();
    w.banner->AddBannerInfo("only", "https://example.com/only");
    // With -1 no banner has been chosen yet, so the first SetBanner() moves to entry 0. The second
    // has nowhere else to go and stays there.
    w.banner->current_banner_index = -1;
    w.banner->SetBanner();
    w.banner->SetBanner();
    EXPECT_EQ(w.banner->current_banner_index, 0) << "one entry: always entry 0";
}

// A host that counts what it serves. The server comes last, so it stops
// before what its handlers read is gone.
struct CountingHost {
    // Handlers count on the server's threads while the test reads the numbers, hence the atomics.
    std::atomic<int> documents{0}, pictures{0};
    std::string document;
    testsupport::LoopbackServer server;
    explicit CountingHost(std::string doc) : document(std::move(doc)) {
        // Both routes are registered before Start(), so that no request can arrive ahead of its
        // handler.
        server.Routes().Get("/hoseplay/banner_setting.json",
                            [this](const httplib::Request&, httplib::Response& res) {
                                ++documents;
                                res.set_content(document, "application/json");
                            });
        // The captured group is the bare file name, which is then read from the bundled folder.
        // Only names that begin with orba_ match.
        server.Routes().Get(R"(/hoseplay/(orba_\w+\.png))",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                ++pictures;
                                res.set_content(Picture(req.matches[1]), "image/png");
                            });
        server.Start();
    }
    std::string Url() const { return server.Url("/hoseplay/banner_setting.json"); }
};

TEST(OrbaBannerTest, CachedPicturesAreNeverFetchedAgainAndDuplicateNamesShareOneFile) {
    std::string doc = testsupport::ReadFile(kHost + "/banner_setting.json");
    // A fourth entry reusing the first picture's name (and a different URL).
    auto json = nlohmann::json::parse(doc);
    auto extra = json["banner_list"][0];
    // The host has no route for this name, so trying to fetch it would end the run in error.
    extra["img_url"] = "elsewhere.png";
    json["banner_list"].push_back(extra);
    // The changed document is served over HTTP, so that each request can be counted.
    CountingHost host(json.dump());
    std::string data = testsupport::TempDir("banner-cache");
    {
        BannerWorld w(data);
        w.RunToEnd(host.Url());
        ASSERT_TRUE(w.online->IsReady()) << w.online->StateName();
        EXPECT_EQ(host.documents, 1);
        // Four entries but three downloads: the fourth finds the file already named after its
        // img_name. It still gets a node of its own.
        EXPECT_EQ(host.pictures, 3);
        EXPECT_EQ(w.Root()->ChildCount(), 4);
    }
    {
        // A new world on the same data folder, as after a restart.
        BannerWorld w(data);
        w.RunToEnd(host.Url());
        ASSERT_TRUE(w.online->IsReady());
        // The document is fetched anew on each run; only the pictures are kept.
        EXPECT_EQ(host.documents, 2);
        EXPECT_EQ(host.pictures, 3) << "every picture came from the cache";
    }
}

TEST(OrbaBannerTest, BadDocumentsAndFailedPicturesEndInError) {
    // With finish true the run must end ready, otherwise in error. One picture that cannot be
    // fetched fails the whole run, while a document without any banners is a valid, empty result.
    struct Case {
        const char* name;
        std::string document;
        bool finish;
        std::string picture = "";  // served as "big.png"
    } cases[] = {
        {"empty document", "", false},
        {"not JSON", "<html>oops</html>", false},
        {"not an object", "[1, 2]", false},
        {"banner_list not an array", R"({"banner_list": {"a": 1}})", false},
        {"a field of the wrong type", R"({"banner_list": [{"img_name": 5}]})", false},
        {"a picture that is not there",
         R"({"banner_list": [{"img_name": "gone", "img_url": "gone.png"}]})", false},
        {"a picture above the bytes cap",
         R"({"banner_list": [{"img_name": "big", "img_url": "big.png"}]})", false,
         Picture("orba_sky_fishing.png") + std::string(BannerPicture::kMaxBytes, '\0')},
        {"no banners at all", R"({"banner_list": []})", true},
        {"no banner_list key", R"({})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = testsupport::TempDir("banner-bad");
        testsupport::WriteFile(dir + "/banner_setting.json", c.document);
        // The oversized picture is a real PNG followed by kMaxBytes zeros, so its header looks
        // fine and only its length is wrong.
        if (!c.picture.empty()) testsupport::WriteFile(dir + "/big.png", c.picture);
        std::string data = testsupport::TempDir("banner-bad-data");
        BannerWorld w(data);
        w.RunToEnd(engine::Url::FromPath(dir) + "/banner_setting.json");
        EXPECT_EQ(w.online->IsReady(), c.finish) << w.online->StateName();
        EXPECT_EQ(w.online->IsError(), !c.finish) << w.online->StateName();
        // A refused download must not leave a file behind, or the next run would take it from the
        // cache.
        EXPECT_FALSE(fs::exists(data + "/banner_cache/big.png"));
        if (c.finish) {
            w.banner->CreateFromOnlineData(true);
            w.banner->SetVisibleBanner(true);
            // The index stays at -1, since an empty list gives the rotation nothing to step to.
            EXPECT_EQ(w.banner->current_banner_index, -1) << "nothing to show";
        }
    }
    // This folder has no document at all, unlike the cases above, which each wrote one.
    BannerWorld w(testsupport::TempDir("banner-missing"));
    w.RunToEnd(engine::Url::FromPath(testsupport::TempDir("banner-none")) + "/banner_setting.json");
    EXPECT_TRUE(w.online->IsError()) << "a missing document";
}

TEST(OrbaBannerTest, PictureNamesThatAreNotPlainFileNamesAreRefused) {
    // Refused are empty names, either kind of slash, a leading dot, and two dots in a row
    // anywhere. A single dot or a dash inside the name is allowed.
    for (const char* bad : {"", "../evil", "a/b", "a\\b", ".hidden", "..", "x..y", "/abs"})
        EXPECT_FALSE(OrbaOnlineBanner::IsPlainFileName(bad)) << bad;
    for (const char* good : {"orba_sky_fishing", "banner-2", "a.b"})
        EXPECT_TRUE(OrbaOnlineBanner::IsPlainFileName(good)) << good;

    std::string root = testsupport::TempDir("banner-names");
    // The data folder sits inside root, so a name that climbs out of the cache or out of the data
    // folder would land where the checks below look for it.
    std::string host = root + "/host", data = root + "/data";
    fs::create_directories(host);
    fs::create_directories(data);
    fs::copy_file(kHost + "/orba_sky_fishing.png", host + "/orba_sky_fishing.png");
    testsupport::WriteFile(host + "/banner_setting.json", R"({"banner_list": [
        {"img_name": "../escaped", "img_url": "orba_sky_fishing.png"},
        {"img_name": ".dot", "img_url": "orba_sky_fishing.png"},
        {"img_name": "", "img_url": "orba_sky_fishing.png"},
        {"img_name": "x\nError: forged", "img_url": "orba_sky_fishing.png"},
        {"img_name": "\u001b[2J\u001b]0;pwned\u0007", "img_url": "orba_sky_fishing.png"},
        {"img_name": "LONG", "img_url": "orba_sky_fishing.png"},
        {"img_name": "sky", "img_url": "orba_sky_fishing.png", "link_url_android": "market://details?id=x"}
    ]})");
    {
        // A name far too long to be a file name, and to be logged whole.
        std::string doc = testsupport::ReadFile(host + "/banner_setting.json");
        // The name becomes 102400 characters long (100 * 1024).
        doc.replace(doc.find("LONG"), 4, std::string(100 * 1024, 'n'));
        testsupport::WriteFile(host + "/banner_setting.json", doc);
    }
    int warnings = 0;
    std::vector<std::string> lines;
    // Keeps every line for the format check below, and counts separately the warnings that report
    // a refusal.
    int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        lines.emplace_back(line);
        if (level == engine::LogLevel::Warning && line.find("refused") != std::string_view::npos)
            ++warnings;
    });
    BannerWorld w(data);
    w.RunToEnd(engine::Url::FromPath(host) + "/banner_setting.json");
    engine::Log::RemoveListener(id);
    ASSERT_TRUE(w.online->IsReady()) << w.online->StateName();
    // Seven entries less the one good name, "sky". Each refused entry is skipped on its own and
    // the run still ends ready.
    EXPECT_EQ(warnings, 6);
    ASSERT_EQ(w.online->setting_data.banner_list.size(), 1u);
    EXPECT_TRUE(fs::exists(data + "/banner_cache/sky.png"));
    EXPECT_FALSE(fs::exists(root + "/escaped.png"));
    EXPECT_FALSE(fs::exists(data + "/escaped.png"));
    int files = 0;
    // Each regular file adds one and folders add nothing. The total of 1 is sky.png, so no refused
    // name was written anywhere under the data folder.
    for (auto& e : fs::recursive_directory_iterator(data)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    // Refused names are logged, but as one printable, short line each.
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 80));
        // A line break would let a name pass for a separate log line, and escape or bell
        // characters would reach the terminal.
        EXPECT_EQ(line.find_first_of("\n\r\x1b\x07"), std::string::npos);
        // Holds even for the name of 102400 characters, so names have to be shortened before they
        // are logged.
        EXPECT_LT(line.size(), 400u);
    }
}

// Counts warnings while alive.
struct WarningCount {
    // Declared before id, so it is already zero when the listener is registered. The listener
    // captures this object's address, so the object must not be copied or moved.
    int count = 0;
    int id;
    WarningCount()
        : id(engine::Log::AddListener([this](engine::LogLevel level, std::string_view) {
              count += level == engine::LogLevel::Warning;
          })) {}
    ~WarningCount() { engine::Log::RemoveListener(id); }
};

std::vector<std::string> CacheFiles(const std::string& data) {
    std::vector<std::string> names;
    // With an error code, a cache folder that does not exist yet gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(data + "/banner_cache", ec))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// A host folder with `document` and the pictures named in `pictures`.
std::string HostWith(const std::string& name, const std::string& document,
                     const std::vector<std::pair<std::string, std::string>>& pictures = {}) {
    std::string host = testsupport::TempDir(name);
    testsupport::WriteFile(host + "/banner_setting.json", document);
    for (const auto& [file, bytes] : pictures) testsupport::WriteFile(host + "/" + file, bytes);
    // Returns the address of the document, not of the folder, ready for RunToEnd.
    return engine::Url::FromPath(host) + "/banner_setting.json";
}

TEST(OrbaBannerTest, EntrySizesMustBeWholeNumbersTheSlotHolds) {
    // A size may be left out or be a whole number from 0 up to the slot's 1000 x 200. 1000.0
    // counts as whole, 500.5 does not, and 1001 or 201 is one too many. Numbers beyond the int
    // range, such as 2147483648, must be refused and not wrapped into something acceptable.
    // Strings, null, booleans and arrays are refused even when they look like a number.
    const struct {
        const char* size;
        bool kept;
        int width = 0;
    } cases[] = {
        {R"("width": 1000, "height": 200)", true, 1000},
        {R"("width": 1000.0)", true, 1000},
        {R"("width": 0, "height": 0)", true, 0},
        {R"("img_url": "no size stated")", true, 0},
        {R"("width": 1e300)", false},
        {R"("width": -1e300)", false},
        {R"("height": 1e300)", false},
        {R"("width": -1)", false},
        {R"("width": 1001)", false},
        {R"("height": 201)", false},
        {R"("width": 8192, "height": 8192)", false},
        {R"("width": 2147483648)", false},
        {R"("width": 18446744073709551615)", false},
        {R"("width": 500.5)", false},
        {R"("width": "NaN")", false},
        {R"("width": "Infinity")", false},
        {R"("width": "100")", false},
        {R"("width": null)", false},
        {R"("width": true)", false},
        {R"("width": [100])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Entry "a" carries the size under test. Entry "b" is always valid and shows that parsing
        // goes on after a refusal.
        std::string doc = std::string(R"({"banner_list": [{"img_name": "a", )") + c.size +
                          R"(}, {"img_name": "b", "width": 10, "height": 20}]})";
        OrbaOnlineBanner::SETTING_DATA data;
        WarningCount warnings;
        ASSERT_TRUE(OrbaOnlineBanner::ParseSetting(doc, data))
            << "a bad size is not a bad document";
        // A bad size removes only its own entry and leaves one warning.
        ASSERT_EQ(data.banner_list.size(), c.kept ? 2u : 1u);
        EXPECT_EQ(warnings.count, c.kept ? 0 : 1);
        // A width that is not stated reads as 0, the same as a stated 0.
        if (c.kept) EXPECT_EQ(data.banner_list[0].width, c.width);
        EXPECT_EQ(data.banner_list.back().img_name, "b");
        EXPECT_EQ(data.banner_list.back().height, 20);
    }
}

TEST(OrbaBannerTest, OnlyTheFirstFewDozenBannersAreRead) {
    // Every entry has its own name, b0, b1 and so on, but they all share one picture address.
    auto document = [](int entries) {
        nlohmann::json doc;
        doc["banner_list"] = nlohmann::json::array();
        for (int i = 0; i < entries; ++i)
            doc["banner_list"].push_back({{"img_name", "b" + std::to_string(i)},
                                          {"img_url", "orba_sky_fishing.png"},
                                          {"width", 1000},
                                          {"height", 200}});
        return doc.dump();
    };
    {
        OrbaOnlineBanner::SETTING_DATA data;
        WarningCount warnings;
        ASSERT_TRUE(OrbaOnlineBanner::ParseSetting(document(5000), data));
        ASSERT_EQ(data.banner_list.size(), BannerPicture::kMaxBanners);
        // Entries are kept from the front in document order, so the last one kept has the number
        // kMaxBanners - 1.
        EXPECT_EQ(data.banner_list.back().img_name,
                  "b" + std::to_string(BannerPicture::kMaxBanners - 1));
        EXPECT_EQ(warnings.count, 1) << "one line for the whole document";
    }
    std::string data = testsupport::TempDir("banner-many-data");
    BannerWorld w(data);
    // The same limit through the whole path: the 40 entries are cut before any node or cache file
    // is made for the surplus.
    w.RunToEnd(HostWith("banner-many", document(40),
                        {{"orba_sky_fishing.png", Picture("orba_sky_fishing.png")}}));
    ASSERT_TRUE(w.online->IsReady()) << w.online->StateName();
    EXPECT_EQ(w.Root()->ChildCount(), int(BannerPicture::kMaxBanners));
    // Files are cached by name and not by address, so one shared picture is stored once per entry.
    EXPECT_EQ(CacheFiles(data).size(), BannerPicture::kMaxBanners);
}

TEST(OrbaBannerTest, HugeUndecodablePicturesShowAsBlanksNoLargerThanTheSlot) {
    // Eight entries that state 8192 x 8192 are skipped; eight that state the
    // slot's size get blanks of it, since their 8192 x 8192 picture is never
    // decoded; one that states nothing gets no texture.
    nlohmann::json doc;
    doc["banner_list"] = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) {
        doc["banner_list"].push_back({{"img_name", "stated" + std::to_string(i)},
                                      {"img_url", "huge.png"},
                                      {"width", 8192},
                                      {"height", 8192}});
        doc["banner_list"].push_back({{"img_name", "slot" + std::to_string(i)},
                                      {"img_url", "huge.png"},
                                      {"width", 1000},
                                      {"height", 200}});
    }
    doc["banner_list"].push_back({{"img_name", "unsized"}, {"img_url", "huge.png"}});
    BannerWorld w(testsupport::TempDir("banner-huge-data"));
    // huge.png is only a header that claims 8192 x 8192, so the download is tiny and the stated
    // size alone is what gets it refused.
    w.RunToEnd(HostWith("banner-huge", doc.dump(), {{"huge.png", adstest::PngHeader(8192, 8192)}}));
    ASSERT_TRUE(w.online->IsReady()) << w.online->StateName();
    // Of the 17 entries, the eight that state 8192 are gone, which leaves eight "slot" entries and
    // "unsized".
    ASSERT_EQ(w.Root()->ChildCount(), 9);
    for (int i = 0; i < w.Root()->ChildCount(); ++i) {
        engine::Node* pic = w.Root()->GetChild(i);
        SCOPED_TRACE(pic->Name());
        auto* raw = pic->GetComponent<engine::RawImage>();
        ASSERT_NE(raw, nullptr);
        if (pic->Name() == "unsized") {
            // With neither a decodable picture nor a stated size there is nothing to size a blank
            // from. The node exists all the same.
            EXPECT_EQ(raw->texture, nullptr);
            continue;
        }
        // Also proves that none of the "stated" entries got a node.
        ASSERT_TRUE(pic->Name().starts_with("slot"));
        ASSERT_NE(raw->texture, nullptr);
        // The blank takes the entry's stated size, not the one in the picture's header.
        EXPECT_EQ(raw->texture->Width(), 1000);
        EXPECT_EQ(raw->texture->Height(), 200);
    }
}

TEST(OrbaBannerTest, TheCacheKeepsOnlyThePicturesOfTheCurrentDocument) {
    std::string data = testsupport::TempDir("banner-prune");
    {
        BannerWorld w(data);
        w.RunToEnd(engine::Url::FromPath(kHost) + "/banner_setting.json");
        ASSERT_TRUE(w.online->IsReady());
    }
    ASSERT_EQ(CacheFiles(data).size(), 3u);
    // Plays a picture that an earlier document had named, next to the three real ones.
    testsupport::WriteFile(data + "/banner_cache/left_over.png", "x");
    // Lies outside banner_cache and must survive, because pruning may touch only the cache folder.
    testsupport::WriteFile(data + "/not_a_banner.png", "saved elsewhere in the data folder");

    // A document that fails keeps every picture saved so far.
    {
        BannerWorld w(data);
        w.RunToEnd(HostWith("banner-prune-bad", "{ not json"));
        ASSERT_TRUE(w.online->IsError());
    }
    // Three pictures plus left_over.png: nothing is pruned when the document cannot be read, so
    // one bad download does not cost the saved pictures.
    EXPECT_EQ(CacheFiles(data).size(), 4u);

    // The next document names one picture (already cached): only it stays.
    {
        BannerWorld w(data);
        // The entry has no img_url and its host folder has no picture, so the run can end ready
        // only by using the cached file.
        w.RunToEnd(
            HostWith("banner-prune-one", R"({"banner_list": [{"img_name": "orba_sky_fishing"}]})"));
        ASSERT_TRUE(w.online->IsReady()) << w.online->StateName();
        EXPECT_EQ(w.Root()->ChildCount(), 1);
    }
    // The two bundled pictures that are no longer named are gone, together with left_over.png.
    EXPECT_EQ(CacheFiles(data), std::vector<std::string>{"orba_sky_fishing.png"});
    EXPECT_TRUE(fs::exists(data + "/not_a_banner.png"));
}

}  // namespace
