/*
 * Keeps form fields as pairs and joins them on demand into a POST body.
 */
#include "engine/web/WebForm.h"

#include "engine/web/Url.h"

namespace engine {

void WebForm::AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

std::string WebForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Even an empty field appends '=', so out is empty only before the first one.
        if (!out.empty()) out += '&';
        out += Url::PercentEncode(name);
        out += '=';
        out += Url::PercentEncode(value);
    }
    return out;
}

}  // namespace engine
