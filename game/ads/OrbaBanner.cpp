/*
 * Rotates through a list of banners and shows the picture node whose name matches the current
 * entry. Build lays out the nodes, OrbaOnlineBanner fills BannerRoot with named pictures, and
 * CreateFromOnlineData copies names and links into bannerInfoList. SetVisibleBanner then advances
 * the index, and a tap opens the link stored by that step. CreateFromOnlineData needs the online
 * data to be parsed already, or it adds nothing.
 */
#include "game/ads/OrbaBanner.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/BannerPicture.h"
#include "game/ads/OrbaOnlineBanner.h"

namespace game {

void OrbaBanner::Build(engine::Node& node) {
    using engine::UiFactory;
    // Both components sit on the same node because CreateFromOnlineData looks for the online one
    // beside itself.
    auto* online = node.AddComponent<OrbaOnlineBanner>();
    node.AddComponent<OrbaBanner>();
    engine::Node* canvas = UiFactory::CreateCanvas(&node, "Canvas", 50);
    engine::RectTransform* size = UiFactory::CreateRect(canvas, "Size");
    size->Place({0.5f, 1.0f}, {0.0f, -150.0f},
                {float(BannerPicture::kSlotWidth), float(BannerPicture::kSlotHeight)});
    engine::Button* button = UiFactory::CreateButton(size->GetNode(), "ButtonBanner", "",
                                                     engine::Color(1, 1, 1, 0), 0.0f);
    button->GetNode()->GetComponent<engine::RectTransform>()->Stretch();
    if (engine::Node* label = button->GetNode()->FindChild("Text")) label->SetActive(false);
    engine::RectTransform* root = UiFactory::CreateRect(button->GetNode(), "BannerRoot");
    // Stays hidden until SetBannerLinkURL is given a picture name.
    root->GetNode()->SetActive(false);

    engine::RectTransform* src = UiFactory::CreateRect(&node, "src_img");
    src->GetNode()->AddComponent<engine::RawImage>();
    src->GetNode()->SetActive(false);
    // The online banner clones src_img under copy_root, once per entry; without these two links it
    // builds no pictures.
    online->src_img = src->GetNode();
    online->copy_root = root->GetNode();
    canvas->SetActive(false);
}

void OrbaBanner::Init() {
    AddButtonCallback("ButtonBanner", [this] { OnSelectBanner(0); });
}

void OrbaBanner::CreateFromOnlineData(bool b_android) {
    auto* online = GetComponent<OrbaOnlineBanner>();
    if (!online) return;
    // Appends to the list, so a second call without ClearBannerInfo lists every banner twice.
    for (const auto& info : online->setting_data.banner_list)
        AddBannerInfo(info.img_name, b_android ? info.link_url_android : info.link_url_ios);
}

void OrbaBanner::AddBannerInfo(const std::string& banner_name, const std::string& link_url) {
    BannerInfo info;
    info.index = int(bannerInfoList.size());
    info.banner_name = banner_name;
    info.link_url = link_url;
    bannerInfoList.push_back(std::move(info));
}

void OrbaBanner::ClearBannerInfo() {
    // The index is kept; SetBanner's modulo brings it back into range. From index 4, a new list of
    // 3 continues at (4 + 1) % 3 = 2.
    bannerInfoList.clear();
}

void OrbaBanner::SetBanner() {
    if (bannerInfoList.empty()) return;
    // Starting from -1, a list of 3 gives 0, 1, 2 and then 0 again.
    current_banner_index = (current_banner_index + 1) % int(bannerInfoList.size());
    const BannerInfo& info = bannerInfoList[size_t(current_banner_index)];
    SetBannerLinkURL(info.banner_name, info.link_url);
}

void OrbaBanner::SelectRandomBanner() {
    if (bannerInfoList.empty()) return;
    const int size = int(bannerInfoList.size());
    // Only moves the index; the picture and link stay as they are. A following SetBanner steps on
    // from here, so drawing 1 out of 3 shows entry 2.
    current_banner_index = engine::Random::Global().Range(0, size * 100) % size;
}

void OrbaBanner::SetBannerLinkURL(const std::string& banner_name, const std::string& url) {
    banner_node_name = banner_name;
    banner_link_url = url;
    // "BannerRoot" is somewhere below "Canvas/Size" (under the banner's button here).
    engine::Node* size = GetNode()->Find("Canvas/Size");
    engine::Node* root = size ? size->FindInDescendants("BannerRoot") : nullptr;
    if (!root) return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Node* child = root->GetChild(i);
        // The match is by exact node name. A name without a picture node hides all the children,
        // though BannerRoot itself stays active.
        child->SetActive(child->Name() == banner_name);
    }
    root->SetActive(!banner_name.empty());
}

void OrbaBanner::SetVisibleBanner(bool b) {
    // The next banner is chosen before the canvas appears, so the previous picture does not show
    // first. With an empty list the canvas is still switched on.
    if (b) SetBanner();
    if (engine::Node* canvas = GetNode()->FindChild("Canvas")) canvas->SetActive(b);
}

void OrbaBanner::OnSelectBanner(int) {
    // An entry without a link can be shown, but a tap on it does nothing.
    if (!banner_link_url.empty()) engine::UrlOpener::Open(banner_link_url);
}

}  // namespace game
