/*
 * Turns a score into a word by taking the first band whose limit it does not exceed: 5 stays in
 * the second band, 5.5 falls in the third, and 201 passes them all.
 */
#include "screens/verdict_word.h"

namespace zintra {
namespace {

struct Band {
  double most;  // the highest score that earns the word
  std::string_view word;
};

// Keep the limits rising: the first match wins, so a smaller limit placed after a larger one would
// never be reached.
constexpr Band bands[] = {
    {0, "TRIGGER HAPPY?"}, {5, "NOT THE BEST"}, {10, "GETTING BETTER"},
    {15, "EXCELLENT"},     {25, "AWESOME"},     {50, "SCORE ON FLEEK"},
    {75, "TERRIFIC"},      {100, "GANGSTA"},    {200, "INSANE"},
};

}  // namespace

std::string_view verdict_word(double points) {
  for (const Band& band : bands) {
    if (points <= band.most) return band.word;
  }
  return "YOU'RE A LEGEND";
}

}  // namespace zintra
