#pragma once
// The device's language, from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG,
// in that order of precedence): "ja*" is Japanese, anything else English.
namespace engine {

enum class SystemLanguage { English, Japanese };

SystemLanguage GetSystemLanguage();
// Tests and the developer menu pin the language; Reset goes back to the locale.
void SetSystemLanguageOverride(SystemLanguage language);
void ResetSystemLanguageOverride();

}  // namespace engine
