// Analytics events. Fire and forget.
#pragma once

#include <string_view>

namespace zintra {

class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void start(std::string_view key) = 0;
  virtual void event(std::string_view name, double value) = 0;
  virtual void event(std::string_view name, std::string_view value) = 0;
};

}  // namespace zintra
