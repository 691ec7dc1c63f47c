/*
 * Hands each request from the game straight to the page bridge and keeps nothing between calls. A
 * string view need not end in a zero byte, so each text travels as a pointer with its length.
 */
#include "backends/web/web_services.h"

#include "backends/web/page_bridge.h"

namespace zintra {
namespace {

// Counts bytes, not characters, so "é" in UTF-8 has length 2.
int length(std::string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace

void WebServices::open_url(std::string_view address) {
  page_open_url(address.data(), length(address));
}

void WebServices::web_share(std::string_view text, std::string_view link,
                            std::string_view address) {
  page_web_share(text.data(), length(text), link.data(), length(link), address.data(),
                 length(address));
}

void WebServices::rating_prompt(std::string_view message, std::string_view accept,
                                std::string_view decline, std::string_view address) {
  page_rating_prompt(message.data(), length(message), accept.data(), length(accept), decline.data(),
                     length(decline), address.data(), length(address));
}

}  // namespace zintra
