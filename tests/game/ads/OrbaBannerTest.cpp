// The cross-promotion banner: the document and picture downloads (file:// and
// a loopback server), the picture cache, refused names, and the rotation.
#include "game/ads/OrbaBanner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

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
#include "game/ads/OrbaOnlineBanner.h"
#include "support/LoopbackServer.h"
#include "support/RunBinary.h"

using game::OrbaBanner;
using game::OrbaOnlineBanner;
namespace fs = std::filesystem;

namespace {

const std::string kHost = std::string(HOSEPLAY_SOURCE_DIR) + "/assets/host/hoseplay";

std::string Picture(const std::string& file) {
    return testsupport::ReadFile(kHost + "/" + file);
}

struct BannerWorld {
    std::unique_ptr<engine::Scene> scene;
    engine::Node* node = nullptr;
    OrbaOnlineBanner* online = nullptr;
    OrbaBanner* banner = nullptr;

    explicit BannerWorld(const std::string& dataDir) {
        engine::MainThread::Clear();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Application::SetHeadless(true);
        engine::Application::SetPersistentDataPath(dataDir);
        engine::UrlOpener::ClearOpened();
        scene = std::make_unique<engine::Scene>("banner-test");
        node = scene->CreateRoot("OrbaBanner");
        OrbaBanner::Build(*node);
        online = node->GetComponent<OrbaOnlineBanner>();
        banner = node->GetComponent<OrbaBanner>();
    }
    ~BannerWorld() {
        scene.reset();
        engine::MainThread::Clear();
    }
    void Frame() {
        engine::Time::BeginFrame(1.0 / 60.0);
        engine::Input::BeginFrame();
        engine::MainThread::RunPending();
        scene->Update();
        scene->RunCoroutines();
        scene->LateUpdate();
        scene->EndFrame();
    }
    // Runs frames until the banner is done (web requests finish on their own thread).
    int RunToEnd(const std::string& url) {
        online->StartSetting(url);
        int frames = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!online->IsReady() && !online->IsError() &&
               std::chrono::steady_clock::now() < deadline) {
            Frame();
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return frames;
    }
    engine::Node* Root() const { return node->Find("Canvas/Size/ButtonBanner/BannerRoot"); }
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
        std::string cache = data + "/" + info.img_name + ".png";
        EXPECT_EQ(testsupport::ReadFile(cache), Picture(info.img_name + ".png"));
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
    w.banner->CreateFromOnlineData(true);
    ASSERT_EQ(w.banner->bannerInfoList.size(), 3u);
    EXPECT_FALSE(w.Canvas()->ActiveSelf()) << "hidden until asked";

    const char* expected[] = {"orba_bubble_garden", "orba_paper_rockets", "orba_sky_fishing",
                              "orba_bubble_garden"};
    for (const char* name : expected) {
        w.banner->SetVisibleBanner(true);
        EXPECT_EQ(w.banner->banner_node_name, name);
        EXPECT_TRUE(w.Canvas()->ActiveSelf());
        EXPECT_TRUE(w.Root()->ActiveSelf());
        for (int i = 0; i < w.Root()->ChildCount(); ++i)
            EXPECT_EQ(w.Root()->GetChild(i)->ActiveSelf(), w.Root()->GetChild(i)->Name() == name);
    }
    w.banner->OnSelectBanner(0);
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "market://details?id=com.orba.bubblegarden");

    w.banner->SetVisibleBanner(false);
    EXPECT_FALSE(w.Canvas()->ActiveSelf());
    w.banner->SetBannerLinkURL("", "");
    EXPECT_FALSE(w.Root()->ActiveSelf());

    w.banner->ClearBannerInfo();
    w.banner->AddBannerInfo("only", "https://example.com/only");
    w.banner->current_banner_index = -1;
    w.banner->SetBanner();
    w.banner->SetBanner();
    EXPECT_EQ(w.banner->current_banner_index, 0) << "one entry: always entry 0";
}

// A host that counts what it serves. The server comes last, so it stops
// before what its handlers read is gone.
struct CountingHost {
    std::atomic<int> documents{0}, pictures{0};
    std::string document;
    testsupport::LoopbackServer server;
    explicit CountingHost(std::string doc) : document(std::move(doc)) {
        server.Routes().Get("/hoseplay/banner_setting.json",
                            [this](const httplib::Request&, httplib::Response& res) {
                                ++documents;
                                res.set_content(document, "application/json");
                            });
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
    extra["img_url"] = "elsewhere.png";
    json["banner_list"].push_back(extra);
    CountingHost host(json.dump());
    std::string data = testsupport::TempDir("banner-cache");
    {
        BannerWorld w(data);
        w.RunToEnd(host.Url());
        ASSERT_TRUE(w.online->IsReady()) << w.online->StateName();
        EXPECT_EQ(host.documents, 1);
        EXPECT_EQ(host.pictures, 3);
        EXPECT_EQ(w.Root()->ChildCount(), 4);
    }
    {
        BannerWorld w(data);
        w.RunToEnd(host.Url());
        ASSERT_TRUE(w.online->IsReady());
        EXPECT_EQ(host.documents, 2);
        EXPECT_EQ(host.pictures, 3) << "every picture came from the cache";
    }
}

TEST(OrbaBannerTest, BadDocumentsAndFailedPicturesEndInError) {
    struct Case {
        const char* name;
        std::string document;
        bool finish;
    } cases[] = {
        {"empty document", "", false},
        {"not JSON", "<html>oops</html>", false},
        {"not an object", "[1, 2]", false},
        {"banner_list not an array", R"({"banner_list": {"a": 1}})", false},
        {"a field of the wrong type", R"({"banner_list": [{"img_name": 5}]})", false},
        {"a picture that is not there",
         R"({"banner_list": [{"img_name": "gone", "img_url": "gone.png"}]})", false},
        {"no banners at all", R"({"banner_list": []})", true},
        {"no banner_list key", R"({})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = testsupport::TempDir("banner-bad");
        testsupport::WriteFile(dir + "/banner_setting.json", c.document);
        BannerWorld w(testsupport::TempDir("banner-bad-data"));
        w.RunToEnd(engine::Url::FromPath(dir) + "/banner_setting.json");
        EXPECT_EQ(w.online->IsReady(), c.finish) << w.online->StateName();
        EXPECT_EQ(w.online->IsError(), !c.finish) << w.online->StateName();
        if (c.finish) {
            w.banner->CreateFromOnlineData(true);
            w.banner->SetVisibleBanner(true);
            EXPECT_EQ(w.banner->current_banner_index, -1) << "nothing to show";
        }
    }
    BannerWorld w(testsupport::TempDir("banner-missing"));
    w.RunToEnd(engine::Url::FromPath(testsupport::TempDir("banner-none")) + "/banner_setting.json");
    EXPECT_TRUE(w.online->IsError()) << "a missing document";
}

TEST(OrbaBannerTest, PictureNamesThatAreNotPlainFileNamesAreRefused) {
    for (const char* bad : {"", "../evil", "a/b", "a\\b", ".hidden", "..", "x..y", "/abs"})
        EXPECT_FALSE(OrbaOnlineBanner::IsPlainFileName(bad)) << bad;
    for (const char* good : {"orba_sky_fishing", "banner-2", "a.b"})
        EXPECT_TRUE(OrbaOnlineBanner::IsPlainFileName(good)) << good;

    std::string root = testsupport::TempDir("banner-names");
    std::string host = root + "/host", data = root + "/data";
    fs::create_directories(host);
    fs::create_directories(data);
    fs::copy_file(kHost + "/orba_sky_fishing.png", host + "/orba_sky_fishing.png");
    testsupport::WriteFile(host + "/banner_setting.json", R"({"banner_list": [
        {"img_name": "../escaped", "img_url": "orba_sky_fishing.png"},
        {"img_name": ".dot", "img_url": "orba_sky_fishing.png"},
        {"img_name": "", "img_url": "orba_sky_fishing.png"},
        {"img_name": "sky", "img_url": "orba_sky_fishing.png", "link_url_android": "market://details?id=x"}
    ]})");
    int warnings = 0;
    int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning && line.find("refused") != std::string_view::npos)
            ++warnings;
    });
    BannerWorld w(data);
    w.RunToEnd(engine::Url::FromPath(host) + "/banner_setting.json");
    engine::Log::RemoveListener(id);
    ASSERT_TRUE(w.online->IsReady()) << w.online->StateName();
    EXPECT_EQ(warnings, 3);
    ASSERT_EQ(w.online->setting_data.banner_list.size(), 1u);
    EXPECT_TRUE(fs::exists(data + "/sky.png"));
    EXPECT_FALSE(fs::exists(root + "/escaped.png"));
    int files = 0;
    for (auto& e : fs::directory_iterator(data)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

}  // namespace
