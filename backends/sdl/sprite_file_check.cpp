/*
 * Checks sprite files without decoding their pixels: each file is read whole, its PNG chunks are
 * walked from the signature to IEND with every checksum verified, and the size in the header is
 * compared with the manifest. The first fault found ends the check and is returned with the file's
 * path.
 */
#include "backends/sdl/sprite_file_check.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "backends/sdl/sprite_images.h"

namespace zintra {
namespace {

constexpr std::string_view png_signature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The caller makes sure four bytes are there. The cast to unsigned char stops bytes above 127
  // from being sign-extended into the higher bits.
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string png_fault(std::string_view bytes, const SpriteInfo& sprite) {
  if (bytes.substr(0, png_signature.size()) != png_signature) return "not a PNG image";
  std::size_t at = png_signature.size();
  bool first = true;
  while (true) {
    // A chunk takes 12 bytes besides its data: length, type and checksum, four each. at never
    // passes the end, so the subtraction cannot wrap.
    if (bytes.size() - at < 12) return "the image is cut short";
    const std::uint32_t length = big_endian(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    if (length > bytes.size() - at - 12) return "the image is cut short";
    // The checksum covers the type and the data but not the length field.
    const std::string_view body = bytes.substr(at + 4, 4 + length);
    if (SDL_crc32(0, body.data(), body.size()) != big_endian(bytes, at + 8 + length)) {
      return "the image is damaged (a checksum does not match)";
    }
    if (first) {
      // The header must come first, and eight bytes of data are needed to hold the width and
      // height read below.
      if (type != "IHDR" || length < 8) return "not a PNG image";
      const auto width = static_cast<int>(big_endian(bytes, at + 8));
      const auto height = static_cast<int>(big_endian(bytes, at + 12));
      if (!pixel_density(width, height, sprite.width, sprite.height)) {
        return "image is " + std::to_string(width) + "x" + std::to_string(height) +
               ", not a whole multiple of the manifest's " + std::to_string(sprite.width) + "x" +
               std::to_string(sprite.height);
      }
      first = false;
    }
    if (type == "IEND") return {};
    // A 13-byte header chunk at offset 8 puts the next chunk at 33.
    at += 12 + length;
  }
}

Result<void> check_sprite_file(const SpriteInfo& sprite, const std::string& asset_dir) {
  const std::string path = asset_dir + "/" + sprite.file;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return Error{path + ": cannot be read"};
  std::string bytes;
  char block[16384];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file.get())) > 0;)
    bytes.append(block, got);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  if (std::ferror(file.get()) != 0) return Error{path + ": cannot be read"};
  if (std::string fault = png_fault(bytes, sprite); !fault.empty()) {
    return Error{path + ": " + fault};
  }
  return {};
}

Result<void> check_sprite_files(const AssetManifest& manifest, const std::string& asset_dir) {
  for (const SpriteInfo& sprite : manifest.sprites) {
    if (Result<void> checked = check_sprite_file(sprite, asset_dir); !checked) return checked;
  }
  return {};
}

}  // namespace zintra
