/*
 * Hides one int in an array of ten and converts that array to and from file text. Make builds the
 * array, ToFileText wraps it in JSON and Base64, and FromFileText undoes both, checking each layer
 * before it accepts the values. GetValue finds the number again through the index in element 0.
 */
#include "game/data/DecoyArray.h"

#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Random.h"
#include "game/data/Base64.h"

namespace game {
namespace {

engine::Random& DecoyRandom() {
    static engine::Random random = [] {
        std::random_device device;
        // The shift binds tighter than ^, so the first draw fills the upper 32 bits, the second
        // the lower, and the clock is mixed over both.
        uint64_t seed = uint64_t(device()) << 32 ^ uint64_t(device()) ^
                        uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        return engine::Random(seed);
    }();
    return random;
}

}  // namespace

DecoyArray::Values DecoyArray::Make(int value, int randomSize) {
    engine::Random& random = DecoyRandom();
    const int k = random.Range(1, length);
    Values values{};
    for (int& v : values) v = random.Range(0, randomSize);
    // These two writes must follow the loop, which fills all ten slots. With k = 3 and value 7,
    // values[0] becomes 3 and values[3] becomes 7.
    values[0] = k;
    values[size_t(k)] = value;
    return values;
}

std::string DecoyArray::ToFileText(std::string_view key, const Values& values) {
    nlohmann::json doc = nlohmann::json::object();
    doc[std::string(key)] = values;
    return Base64::Encode(doc.dump());
}

std::optional<DecoyArray::Values> DecoyArray::FromFileText(std::string_view text,
                                                           std::string_view key) {
    auto bytes = Base64::Decode(text);
    if (!bytes) return std::nullopt;
    // Not throwing: the parser rejects bad JSON and bad UTF-8 alike.
    nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    auto it = doc.find(std::string(key));
    if (it == doc.end() || !it->is_array() || it->size() < size_t(length)) return std::nullopt;
    Values values{};
    for (size_t i = 0; i < size_t(length); ++i) {
        const auto& e = (*it)[i];
        if (!e.is_number_integer()) return std::nullopt;
        // Unsigned numbers are tested in their own type: 18446744073709551615 read as int64_t
        // would turn into -1 and pass the range check.
        if (e.is_number_unsigned()) {
            if (e.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        } else {
            int64_t v = e.get<int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::nullopt;
        }
        values[i] = int(e.get<int64_t>());
    }
    if (!GetValue(values)) return std::nullopt;
    return values;
}

std::optional<int> DecoyArray::GetValue(const Values& values) {
    const int k = values[0];
    if (k < 1 || k >= length) return std::nullopt;
    return values[size_t(k)];
}

}  // namespace game
