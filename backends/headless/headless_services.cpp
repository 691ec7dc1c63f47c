/*
 * Logs a dialog as its kind and an array of two-element arrays, which is empty when there are no
 * fields.
 */
#include "backends/headless/headless_services.h"

namespace zintra {

void HeadlessServices::facebook_dialog(std::string_view kind, std::span<const DialogField> fields) {
  nlohmann::json pairs = nlohmann::json::array();
  for (const DialogField& field : fields)
    pairs.push_back({field.first, field.second});
  log_.add("facebook_dialog", {kind, pairs});
}

}  // namespace zintra
