// The game's one text colour: a dark slate that sits with the art, where plain black stood out.
#pragma once

#include "content/colour_catalogue.h"
#include "platform/types.h"

namespace zintra {

inline constexpr Rgb ink{ZINTRA_INK_RGB};  // from the asset catalogue

}  // namespace zintra
