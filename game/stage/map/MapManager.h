#pragma once
// MapManager: builds one stage's map from the cells of its sheet, on the map
// root node. Each cell's text picks a template of the "BlockSrc" child to
// clone under the "BlockClone" child (the vocabulary is in MapManager.cpp),
// places the player's start ("S"), pairs bonus start and end cells into
// spawner paths, and reads belts from their code:
//
//   B (L|R) (A|B) digits*    direction, look (A slow, B fast), speed (1 when
//                            absent or too large; negated for L); anything
//                            may follow the digits
//
// It keeps the list of the map's gimmicks (belts, bonus spawners) and drives
// them only while EnableGimmick is set, freezes and thaws the map's bodies
// for the opening and the result, and publishes the rectangle of the map's
// counted cells, from which the cameras and the background are fitted.
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/StageData.h"
#include "game/stage/map/MapGimmick.h"
#include "game/stage/map/MapRect.h"

namespace game {

class MapManager : public engine::Component {
  public:
    using SpawnFunc = std::function<void(glm::vec3 start, glm::vec3 end)>;

    // What a belt cell's code says.
    struct BeltCell {
        bool left = false;   // direction L
        bool fast = false;   // look B
        float speed = 1.0f;  // signed: negative for L
        std::string templateName;
    };

    // Every template CreateMap needs under "BlockSrc".
    static const std::vector<std::string>& TemplateNames();

    MapManager();

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    void SetStageData(engine::Handle<StageData> data) { stageData = std::move(data); }
    engine::Node* BlockSrc() const;
    engine::Node* BlockClone() const;

    // Destroys every clone of the current map at once; the rectangle goes
    // back to zero. The gimmick list, PlayerPos and bonus_spawn_max stay.
    void ClearData();
    // For the next CreateMap: the bonus spawners' timing and count.
    void SetBonusStageInfo(float first_cool_time, float cool_time, int spawn_count);
    // Builds the current map of stageData. False, with an error line and
    // nothing placed, when a template is missing or there is no stage data.
    bool CreateMap();

    // Every body of the map becomes kinematic and every collider is switched
    // off (the stage is over).
    void StopAllRigidbody();
    // Freezes the map's moving bodies for the opening, remembering them...
    void StopAndSaveRigidBodies();
    // ...and lets exactly those move again.
    void RestartRigidBodies();

    // The belt reading of a cell, or none when it isn't a belt.
    std::optional<BeltCell> MatchBelt(const std::string& c) const;

    const Rect& stageRect() const { return stageRect_; }
    // Half a cell in from every side: the cameras are fitted from it.
    Rect stageRectInner() const;
    // Half a cell out on every side, the outer edges of the cells: the
    // background is placed from it.
    Rect stageRectOverlap() const;
    glm::vec2 PlayerPos() const { return playerPos_; }
    const std::vector<engine::Handle<MapGimmick>>& Gimmicks() const { return gimmicks; }

    engine::Handle<StageData> stageData;
    bool EnableGimmick = false;
    SpawnFunc SpawnBonusEnemy;
    float first_cool_time = 2.5f;
    float cool_time = 5.0f;
    int spawn_count = 1;
    int bonus_spawn_max = 0;
    // Numbered groups stand in for named ones (std::regex has none):
    // 1 direction, 2 color, 3 speed.
    std::regex beltRegex;

  private:
    engine::Node* Place(const engine::Node& source, const std::string& name, glm::vec2 pos);

    std::vector<engine::Handle<MapGimmick>> gimmicks;
    std::vector<engine::Handle<engine::Rigidbody>> tmp_rigidbodies;
    Rect stageRect_;
    glm::vec2 playerPos_{0.0f};
    bool blockSrcHidden_ = false;
};

}  // namespace game
