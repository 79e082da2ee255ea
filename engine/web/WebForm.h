#pragma once
// A URL-encoded form (application/x-www-form-urlencoded) for a POST: text
// fields sent in the order they were added. A name may repeat.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebForm {
  public:
    static constexpr const char* kContentType = "application/x-www-form-urlencoded";

    void AddField(std::string name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

    // "name=value&name=value", both sides percent-encoded (see Url::PercentEncode),
    // so any byte, '&', '=', '+' and non-ASCII text included, arrives as it was.
    std::string Encode() const;

  private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
