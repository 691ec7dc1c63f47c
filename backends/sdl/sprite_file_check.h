// A sprite's file checked whole without decoding it: the window can then open while the art
// decodes, and a damaged install still says so before any window shows.
#pragma once

#include <string>
#include <string_view>

#include "platform/asset_manifest.h"
#include "platform/result.h"

namespace zintra {

// Empty when the bytes are a whole PNG (every chunk there and its checksum right) whose size is
// a whole multiple of the sprite's world size; otherwise why not, without the file's name.
[[nodiscard]] std::string png_fault(std::string_view bytes, const SpriteInfo& sprite);

// The same for the sprite's file in asset_dir; a fault names the file.
[[nodiscard]] Result<void> check_sprite_file(const SpriteInfo& sprite,
                                             const std::string& asset_dir);

// The first fault among every sprite's file.
[[nodiscard]] Result<void> check_sprite_files(const AssetManifest& manifest,
                                              const std::string& asset_dir);

}  // namespace zintra
