// Facebook dialog, the browser and the store rating prompt. No result is ever read back.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace zintra {

using DialogField = std::pair<std::string, std::string>;

class Social {
 public:
  virtual ~Social() = default;

  virtual void facebook_start() = 0;
  // The dialog keeps its own copy of the fields.
  virtual void facebook_dialog(std::string_view kind, std::span<const DialogField> fields) = 0;
  virtual void open_url(std::string_view address) = 0;
  // A share from the browser: the system's share sheet with the text and link (none if empty)
  // where the browser has one, else the site's share page at the address, in a new tab.
  virtual void web_share(std::string_view text, std::string_view link,
                         std::string_view address) = 0;
  // Shows the prompt without blocking the game; accepting opens the address.
  virtual void rating_prompt(std::string_view message, std::string_view accept,
                             std::string_view decline, std::string_view address) = 0;
};

}  // namespace zintra
