// Recording over a back end: each call is logged, in order, and still reaches the facility
// below; the page's log stays empty until the state is first asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "content/asset_names.h"
#include "tests/support/game_session.h"
#include "tests/support/memory_storage.h"

namespace zintra::test {
namespace {

std::vector<std::string> names(const std::vector<nlohmann::json>& calls) {
  std::vector<std::string> out;
  for (const nlohmann::json& call : calls)
    out.push_back(call["call"]);
  return out;
}

TEST(CallRecording, EachCallIsLoggedAndReachesTheBackEnd) {
  MemoryStorage storage;
  HeadlessPlatform device(game_files().manifest, storage, PlatformKind::ios, 1);
  device.services.set_signed_in(true);
  device.display.set_levels(6);
  Platform& platform = device.platform();
  const SoundId music = sound_id(Sound::music);

  platform.audio.play(music, true, 10);
  EXPECT_TRUE(platform.audio.is_playing(music));
  EXPECT_TRUE(platform.services.signed_in());
  EXPECT_EQ(platform.display.multisampling_levels(), 6);
  const DialogField fields[] = {{"link", "https://www.example.com/"}};
  platform.social.facebook_dialog("feed", fields);
  platform.audio.stop(music);
  EXPECT_FALSE(platform.audio.is_playing(music));

  const std::vector<nlohmann::json> calls = device.log.take();
  ASSERT_EQ(names(calls), (std::vector<std::string>{"sound_play", "services_status",
                                                    "facebook_dialog", "sound_stop"}));
  EXPECT_EQ(calls[0]["args"], nlohmann::json({"music", 1, 10}));
  EXPECT_EQ(calls[2]["args"],
            nlohmann::json::parse(R"(["feed", [["link", "https://www.example.com/"]]])"));
}

TEST(CallRecording, ThePageLogWaitsForTheFirstAskAndStaysBounded) {
  CallLog log = CallLog::for_page();
  log.add("window_size", {576, 1024});
  EXPECT_FALSE(log.on());
  EXPECT_TRUE(log.take().empty());

  for (std::size_t i = 0; i < CallLog::page_limit + 10; ++i)
    log.add("window_size", {576, 1024});
  // The calls past the bound are dropped unseen: the page's state has no drop record.
  EXPECT_EQ(log.take().size(), CallLog::page_limit);
  EXPECT_TRUE(log.take().empty());
}

TEST(CallRecording, TheHeadlessLogCountsWhatItDrops) {
  CallLog log;
  for (std::size_t i = 0; i < CallLog::limit + 3; ++i)
    log.add("window_size");
  const std::vector<nlohmann::json> calls = log.take();
  ASSERT_EQ(calls.size(), CallLog::limit + 1);
  EXPECT_EQ(calls.back(), nlohmann::json({{"call", "calls_dropped"}, {"args", {3}}}));
}

}  // namespace
}  // namespace zintra::test
