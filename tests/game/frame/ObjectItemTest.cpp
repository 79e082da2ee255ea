// ObjectItem: lazy, once-only child lookups by path.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/frame/ObjectItem.h"

using namespace engine;

TEST(UiObjectItemTest, LooksUpOnceAndKeepsWhatItFound) {
    Scene scene("items");
    Node* root = scene.CreateRoot("Root");
    Node* item = root->CreateChild("Src")->CreateChild("WatergunItem");

    game::ObjectItem<Node> self;
    game::ObjectItem<Node> blank{"  "};
    game::ObjectItem<Node> byPath{"Src/WatergunItem"};
    game::ObjectItem<Node> missing{"Src/Nothing"};
    game::ObjectItem<Button> component{"Src/WatergunItem"};
    EXPECT_EQ(self.Get(root), root);
    EXPECT_EQ(blank.Get(root), root);
    EXPECT_EQ(byPath.Get(root), item);
    EXPECT_EQ(missing.Get(root), nullptr);
    EXPECT_EQ(component.Get(root), nullptr);
    // The lookup is done: adding the component later does not change the answer.
    item->AddComponent<Button>();
    EXPECT_EQ(component.Get(root), nullptr);
    EXPECT_TRUE(component.searched);
    // A destroyed target reads null.
    DestroyImmediate(item);
    EXPECT_EQ(byPath.Get(root), nullptr);
}
