/*
 * Builds a display name from a random adjective, a random animal and a number from 1 to 99. That
 * gives 32 * 32 * 99 = 101,376 names, and nothing here checks for repeats, so a name does not
 * identify a player.
 */
#include "board/player_names.h"

#include <array>
#include <string_view>

#include "board/secrets.h"

namespace zintra::board {
namespace {

// Keep the size in step with the list: too many words fail to compile, but too few leave empty
// words at the end that could be drawn.
constexpr std::array<std::string_view, 32> adjectives{
    "Amber",  "Brave",  "Bright", "Calm",   "Clever", "Cosmic", "Crimson", "Daring",
    "Eager",  "Fierce", "Gentle", "Golden", "Happy",  "Jolly",  "Lucky",   "Mighty",
    "Nimble", "Noble",  "Proud",  "Quick",  "Quiet",  "Rapid",  "Silent",  "Silver",
    "Sly",    "Sunny",  "Swift",  "Teal",   "Vivid",  "Wild",   "Wise",    "Zesty"};
constexpr std::array<std::string_view, 32> animals{
    "Badger", "Bison", "Crane",  "Dingo",  "Eagle", "Falcon", "Ferret", "Fox",
    "Gecko",  "Heron", "Ibis",   "Jaguar", "Koala", "Lemur",  "Lynx",   "Marten",
    "Moose",  "Newt",  "Ocelot", "Otter",  "Panda", "Puffin", "Quail",  "Raven",
    "Seal",   "Stoat", "Tapir",  "Toucan", "Viper", "Walrus", "Wombat", "Yak"};

// A random number below `bound` (small enough that the bias of a modulo does not matter).
unsigned random_below(unsigned bound) {
  return static_cast<unsigned>(std::stoul(random_hex(4), nullptr, 16) % bound);
}

}  // namespace

std::string generated_name() {
  std::string name(adjectives[random_below(adjectives.size())]);
  name += ' ';
  name += animals[random_below(animals.size())];
  name += ' ';
  // random_below(99) gives 0 to 98, so adding 1 avoids a zero.
  name += std::to_string(1 + random_below(99));
  return name;
}

}  // namespace zintra::board
