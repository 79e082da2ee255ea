/*
 * Picks the address for error reports from two sources, the command line first and a JSON config
 * file second, and puts both through the same check. Every step answers "" when there is nothing
 * usable, so the caller has one value to test for "no reports".
 */
#include "game/net/ErrorReporterEndpoint.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/Assets.h"
#include "engine/web/Url.h"

namespace game {

void ErrorReporterEndpoint::AddCommandLineOptions() {
    engine::CommandLine::AddOption(kOption, "URL",
                                   "post error reports to URL/Report (default: the endpoint of "
                                   "assets/config/report.json; empty there: no reports)",
                                   "");
}

std::string ErrorReporterEndpoint::Current() {
    const std::string flag = engine::CommandLine::Current().Value(kOption);
    // A flag that is given but refused ends here with "": the config file is not tried as a
    // fallback.
    if (!flag.empty()) return Checked(flag, "--report-endpoint");

    const std::string path = engine::AssetPath(kConfigPath);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A missing file is a build without reporting, not a fault.
        return "";
    }
    std::stringstream text;
    text << in.rdbuf();
    return Checked(FromConfigText(text.str()), kConfigPath);
}

std::string ErrorReporterEndpoint::FromConfigText(const std::string& text) {
    // The false argument turns exceptions off, so malformed text comes back as a discarded value
    // that the next test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("ErrorReporter: config/report.json is not a JSON object; no reports");
        return "";
    }
    auto it = j.find("endpoint");
    // A missing key is as quiet as an empty value; a value of the wrong type gets a warning.
    if (it == j.end()) return "";
    if (!it->is_string()) {
        engine::Log::Warning(
            "ErrorReporter: the endpoint in config/report.json is not text; "
            "no reports");
        return "";
    }
    return it->get<std::string>();
}

std::string ErrorReporterEndpoint::Checked(const std::string& url, const std::string& from) {
    if (url.empty()) return "";
    const std::string scheme = engine::Url::Scheme(url);
    const bool web = scheme == "http" || scheme == "https";
    // Skips the scheme and "://": for "https" that is 5 + 3, so the host starts at index 8.
    const size_t hostAt = scheme.size() + 3;
    const bool hasHost = web && url.compare(scheme.size(), 3, "://") == 0 && url.size() > hostAt &&
                         url[hostAt] != '/';
    if (!hasHost) {
        engine::Log::Warning("ErrorReporter: the endpoint '" + engine::PrintableForLog(url) +
                             "' from " + from + " is not an http(s) URL; no reports");
        return "";
    }
    return url;
}

}  // namespace game
