#pragma once
// Interface stand-in: the real header comes with its templates.
namespace engine {
class Node;
}

namespace content {

void BuildAvatarTemplates(engine::Node* parent);

}  // namespace content
