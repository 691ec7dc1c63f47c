// The game's one text colour: a dark slate that sits with the art, where plain black stood out.
#pragma once

#include "platform/types.h"

namespace zintra {

inline constexpr Rgb ink{33, 37, 58};

}  // namespace zintra
