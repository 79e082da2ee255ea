#pragma once
// The enemy templates, children of "BlockSrc" by the names the enemy factory
// clones: the walking enemy "simple_char_03_water_ragdoll" (a red masked
// villain), its second model "simple_char_03m_water_ragdoll" (a purple one in
// sunglasses) and the flying one "simple_char_03fly_water_ragdoll" (a teal
// pilot with a jet pack, its flame at
// "test_char_02/Game_engine/Root/pelvis/spine_01/spine_02/Eff"); and the
// effects the factory clones once per enemy: the blood pool "EnemyBlood",
// the speech balloon "EnemyFukidashi" and the exclamation mark "EnemyEx".
//
// An enemy stands with its feet on its node's origin, about 0.95 units tall,
// facing away from the camera until the factory turns it round. Every node
// of it is on the "Enemy" layer. Standing, it is one dynamic body of 15 kg on
// the root (rotation frozen) with a capsule; below it a rig of hinged parts
// (pelvis, thighs, calves, chest, head, upper arms, forearms), each with a
// kinematic body and a disabled collider, that the ragdoll switch sets free.
// An Animator on "test_char_02" breathes it (bools "fear" and "moving", a
// "Fear" layer at weight 0) and maps the humanoid bones.
namespace engine {
class Node;
}

namespace game {
class EnemyFactory;
}

namespace content {

inline constexpr const char* kEnemyBloodTemplate = "EnemyBlood";
inline constexpr const char* kEnemyFukidashiTemplate = "EnemyFukidashi";
inline constexpr const char* kEnemyExTemplate = "EnemyEx";

// Adds the three enemy templates and the three effect templates to blockSrc,
// which is deactivated so that no template takes part in play.
void BuildEnemyTemplates(engine::Node* blockSrc);
// Points the factory's blood, balloon and exclamation resources at the
// effect templates under blockSrc.
void AssignEnemyResources(game::EnemyFactory& factory, engine::Node* blockSrc);

}  // namespace content
