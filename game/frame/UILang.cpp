/*
 * At start, picks one shown and one hidden name suffix from the system language, then walks the
 * node tree and switches matching nodes on or off.
 */
#include "game/frame/UILang.h"

#include <string>

#include "engine/platform/SystemLanguage.h"
#include "game/frame/NodeChecker.h"

namespace game {
namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first: for "A" and "-JP" the unsigned 1 - 3 would wrap and compare
    // would throw.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void UILang::Start() {
    const bool japanese = engine::GetSystemLanguage() == engine::SystemLanguage::Japanese;
    const std::string shown = japanese ? "-JP" : "-EN";
    const std::string hidden = japanese ? "-EN" : "-JP";
    NodeChecker::run(GetNode(), -1, [&](engine::Node* node, engine::Node*, int) {
        if (EndsWith(node->Name(), hidden))
            node->SetActive(false);
        else if (EndsWith(node->Name(), shown))
            node->SetActive(true);
        return true;
    });
}

}  // namespace game
