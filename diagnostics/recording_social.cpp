#include "diagnostics/recording_social.h"

namespace zintra {

void RecordingSocial::facebook_dialog(std::string_view kind, std::span<const DialogField> fields) {
  // The fields become JSON only for a log that keeps them.
  if (log_.on()) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const DialogField& field : fields)
      pairs.push_back({field.first, field.second});
    log_.add("facebook_dialog", {kind, pairs});
  }
  inner_.facebook_dialog(kind, fields);
}

}  // namespace zintra
