/*
 * Serializes errors through the JSON library, so quotes or line breaks in a detail stay escaped.
 */
#include "board/http_exchange.h"

#include <nlohmann/json.hpp>

namespace zintra::board {

HttpResponse error_response(int status, const std::string& code, const std::string& detail) {
  HttpResponse r;
  r.status = status;
  r.body = nlohmann::json{{"error", code}, {"detail", detail}}.dump();
  return r;
}

}  // namespace zintra::board
