// UILang shows the nodes of the device's language.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/SystemLanguage.h"
#include "game/frame/UILang.h"
#include "support/UiTestScene.h"

using namespace engine;

TEST(UiLangTest, ShowsTheDevicesLanguageAndHidesTheOther) {
    struct Case {
        SystemLanguage language;
        bool en, jp;
    } cases[] = {{SystemLanguage::English, true, false}, {SystemLanguage::Japanese, false, true}};
    for (const Case& c : cases) {
        // The override is global and must be in place before the frame in which the component
        // picks the nodes.
        SetSystemLanguageOverride(c.language);
        Scene scene("lang");
        Node* root = scene.CreateRoot("Screen");
        Node* en = root->CreateChild("Title-EN");
        Node* jp = root->CreateChild("Title-JP");
        Node* plain = root->CreateChild("Plain");
        // Below a node that gets hidden, the walk goes on.
        Node* nestedEn = jp->CreateChild("Note-EN");
        Node* nestedJp = en->CreateChild("Note-JP");
        // These start hidden, so a shown one was switched on by the component. The nested JP node
        // starts shown, so in the English case it proves that hiding works.
        en->SetActive(false);
        jp->SetActive(false);
        plain->SetActive(false);
        nestedEn->SetActive(false);
        root->AddComponent<game::UILang>();
        testsupport::UiFrame(scene);
        EXPECT_EQ(en->ActiveSelf(), c.en);
        EXPECT_EQ(jp->ActiveSelf(), c.jp);
        // Checks the node's own flag: in English this one is switched on although its JP parent is
        // hidden.
        EXPECT_EQ(nestedEn->ActiveSelf(), c.en);
        EXPECT_EQ(nestedJp->ActiveSelf(), c.jp);
        EXPECT_FALSE(plain->ActiveSelf()) << "other nodes are left alone";
    }
    // Later tests in the same process must not inherit the last language.
    ResetSystemLanguageOverride();
}
