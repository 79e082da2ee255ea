#pragma once
// UILang: shows the nodes of the device's language below its node. On a
// Japanese device nodes named "...-JP" are shown and "...-EN" hidden; on any
// other device the reverse. Other nodes are left alone; hidden nodes'
// children are still visited. Runs once, when the component starts.
#include "engine/core/Component.h"

namespace game {

class UILang : public engine::Component {
  public:
    void Start() override;
};

}  // namespace game
