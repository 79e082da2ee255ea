#pragma once
// PerfChecker: a name-keyed tally of elapsed stopwatch ticks and call counts,
// for measuring a piece of logic while the game runs. A name counts only
// while it is enabled; a recorder for a name that is not costs nothing but a
// virtual call, so measuring code can stay in place in release builds.
//
//   PerfChecker::Enable("k update");
//   auto rec = PerfChecker::CreateRecorder("k update");
//   rec->Start(); ... rec->End();          // adds the ticks and one count
//   PerfChecker::GetSumTick("k update");   // steady-clock ticks (ns)
//
// Main thread only: the tally is one process-wide map.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

class PerfChecker {
  public:
    struct Summary {
        std::int64_t tick = 0;
        std::int64_t cnt = 0;
    };

    // The do-nothing recorder, handed out for names that are not enabled.
    class Recorer {
      public:
        virtual ~Recorer() = default;
        virtual std::int64_t tick() const { return 0; }
        virtual void Start() {}
        virtual void End() {}
    };

    // Times one Start..End span and adds it to its name.
    class RecorerB : public Recorer {
      public:
        explicit RecorerB(std::string name = "") : target_name(std::move(name)) {}
        std::int64_t tick() const override { return tick_tm; }
        void Start() override;
        // Nothing without a Start before it (or for an empty name).
        void End() override;

        std::string target_name;
        std::int64_t tick_tm = 0;

      private:
        std::optional<std::chrono::steady_clock::time_point> sw;
    };

    static void Enable(const std::string& _target_name);
    static void Disable(const std::string& _target_name);
    static void DisableAll();
    static bool IsEnabled(const std::string& _target_name);

    static std::shared_ptr<Recorer> CreateRecorder(const std::string& _target_name);
    static void AddTick(const std::string& _target_name, std::int64_t tick);
    // 0 for a name that is not enabled.
    static std::int64_t GetSumTick(const std::string& _target_name);
    static std::int64_t GetSumCount(const std::string& _target_name);
    // Zeroes the sums; the names stay enabled.
    static void Clear();

  private:
    static std::map<std::string, Summary>& summary();
};

}  // namespace game
