/*
 * Answers with the pinned language while an override is set; otherwise it reads the environment
 * afresh on each call.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

std::optional<SystemLanguage> gOverride;

SystemLanguage FromLocale() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An empty variable counts as unset. The first non-empty one decides alone: LC_ALL=en_US
        // with LANG=ja_JP gives English.
        if (!value || !*value) continue;
        std::string v = value;
        return v.rfind("ja", 0) == 0 ? SystemLanguage::Japanese : SystemLanguage::English;
    }
    return SystemLanguage::English;
}

}  // namespace

SystemLanguage GetSystemLanguage() {
    return gOverride ? *gOverride : FromLocale();
}
void SetSystemLanguageOverride(SystemLanguage language) {
    gOverride = language;
}
void ResetSystemLanguageOverride() {
    gOverride.reset();
}

}  // namespace engine
