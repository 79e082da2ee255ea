/*
 * Keeps one tally per enabled name. Being enabled means having a map entry, so Enable creates it,
 * Disable drops it with its sums, and CreateRecorder checks it to choose a timing recorder or the
 * shared idle one. A timing recorder hands its span to AddTick at End.
 */
#include "game/frame/PerfChecker.h"

namespace game {

std::map<std::string, PerfChecker::Summary>& PerfChecker::summary() {
    static std::map<std::string, Summary> map;
    return map;
}

void PerfChecker::Enable(const std::string& _target_name) {
    // Enabling a name again keeps the sums it has.
    summary().try_emplace(_target_name);
}
void PerfChecker::Disable(const std::string& _target_name) {
    summary().erase(_target_name);
}
void PerfChecker::DisableAll() {
    summary().clear();
}
bool PerfChecker::IsEnabled(const std::string& _target_name) {
    return summary().count(_target_name) != 0;
}

std::shared_ptr<PerfChecker::Recorer> PerfChecker::CreateRecorder(const std::string& _target_name) {
    static const std::shared_ptr<Recorer> dmy = std::make_shared<Recorer>();
    if (!IsEnabled(_target_name)) return dmy;
    return std::make_shared<RecorerB>(_target_name);
}

void PerfChecker::AddTick(const std::string& _target_name, std::int64_t tick) {
    auto it = summary().find(_target_name);
    // A name disabled between Start and End has no entry, so its span is dropped rather than
    // enabling it again.
    if (it == summary().end()) return;
    it->second.tick += tick;
    it->second.cnt += 1;
}

std::int64_t PerfChecker::GetSumTick(const std::string& _target_name) {
    auto it = summary().find(_target_name);
    return it == summary().end() ? 0 : it->second.tick;
}
std::int64_t PerfChecker::GetSumCount(const std::string& _target_name) {
    auto it = summary().find(_target_name);
    return it == summary().end() ? 0 : it->second.cnt;
}

void PerfChecker::Clear() {
    for (auto& [name, sum] : summary()) sum = Summary{};
}

void PerfChecker::RecorerB::Start() {
    if (target_name.empty()) return;
    sw = std::chrono::steady_clock::now();
}

void PerfChecker::RecorerB::End() {
    if (target_name.empty() || !sw) return;
    tick_tm =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - *sw)
            .count();
    // Cleared so that a second End without a new Start adds nothing.
    sw.reset();
    AddTick(target_name, tick_tm);
}

}  // namespace game
