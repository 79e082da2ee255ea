#pragma once
// OrbaBanner: the cross-promotion banner screen on the "OrbaBanner" node. It
// keeps the list of banners (picture name and link) built from the
// OrbaOnlineBanner beside it, shows one picture at a time under
// "Canvas/Size/BannerRoot", moves on to the next banner each time it is made
// visible, and opens the banner's link when the banner is tapped (the button
// "ButtonBanner" below it, or OnSelectBanner bound in the scene). Links come
// from a downloaded document: the URL opener opens only http, https and
// market links.
#include <string>
#include <vector>

#include "game/frame/SimpleUIBase.h"

namespace game {

class OrbaBanner : public SimpleUIBase {
  public:
    struct BannerInfo {
        int index = -1;
        std::string banner_name;
        std::string link_url;
    };

    std::string banner_node_name;
    std::string banner_link_url;
    std::vector<BannerInfo> bannerInfoList;
    int current_banner_index = -1;

    // Every banner of the OrbaOnlineBanner on this node, in document order,
    // with its Android link when b_android, its iOS link otherwise.
    void CreateFromOnlineData(bool b_android);
    void AddBannerInfo(const std::string& banner_name, const std::string& link_url);
    void ClearBannerInfo();
    // Moves to the next banner (the first call shows entry 0); nothing when empty.
    void SetBanner();
    void SelectRandomBanner();
    // Shows exactly the picture named banner_name ("BannerRoot" hides when it is empty).
    void SetBannerLinkURL(const std::string& banner_name, const std::string& url);
    // true: the next banner, then the canvas shows; false: the canvas hides.
    void SetVisibleBanner(bool b);
    void OnSelectBanner(int n);

    void Init() override;

    // Puts both banner components and the node tree they expect on `node`:
    //   Canvas (sorting order 50, hidden until SetVisibleBanner(true))
    //     Size (1000 x 200 at the top centre of the 1080 x 1920 canvas)
    //       ButtonBanner (a clear button over the whole banner)
    //         BannerRoot (the pictures, built by OrbaOnlineBanner)
    //   src_img (the inactive picture template: a RawImage filling its parent)
    static void Build(engine::Node& node);
};

}  // namespace game
