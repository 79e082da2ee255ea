/*
 * Keeps one writer function per key and calls them when the report is built, so each value is as
 * fresh as that moment unless Freeze has fixed it earlier.
 */
#include "engine/app/Report.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, Report::Writer>& Writers() {
    static std::map<std::string, Report::Writer> writers;
    return writers;
}

}  // namespace

void Report::Add(const std::string& key, Writer writer) {
    Writers()[key] = std::move(writer);
}
void Report::Remove(const std::string& key) {
    Writers().erase(key);
}

void Report::Freeze(const std::string& key) {
    auto it = Writers().find(key);
    if (it == Writers().end()) return;
    // The old writer runs while the new lambda is being made, before the assignment destroys it.
    // From then on the key returns that stored value.
    it->second = [value = it->second()] { return value; };
}

nlohmann::json Report::Build() {
    nlohmann::json report = nlohmann::json::object();
    for (auto& [key, writer] : Writers()) report[key] = writer();
    return report;
}

bool Report::Write(const std::string& path) {
    std::string text = Build().dump(2) + "\n";
    if (path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        Log::Error("Report: could not write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace engine
