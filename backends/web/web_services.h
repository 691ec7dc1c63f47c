// Game services, analytics and sharing in the browser: the game takes the "every other
// platform" branch here, so there is no leaderboard, no analytics and no Facebook app. Shares
// go to the browser's share sheet or the sites' share pages, web addresses open in a new tab,
// and the rating prompt is an overlay on the page.
#pragma once

#include "platform/null_services.h"

namespace zintra {

class WebServices final : public NullServices {
 public:
  void open_url(std::string_view address) override;
  void web_share(std::string_view text, std::string_view link, std::string_view address) override;
  void rating_prompt(std::string_view message, std::string_view accept, std::string_view decline,
                     std::string_view address) override;
};

}  // namespace zintra
