// SDL and its image and font libraries, started for the life of the program. Sound has its own
// start in SdlAudio, since the game runs on without it.
#pragma once

#include <string>

namespace zintra {

class SdlLibraries {
 public:
  SdlLibraries();
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

  [[nodiscard]] bool ok() const { return error_.empty(); }
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  bool video_ = false;
  bool image_ = false;
  bool fonts_ = false;
  std::string error_;
};

}  // namespace zintra
