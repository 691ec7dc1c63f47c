#include "backends/web/local_storage.h"

#include <cstdlib>

#include "backends/web/page_bridge.h"

namespace zintra {

std::string LocalStorage::key(std::string_view name) const {
  std::string out = prefix_;
  out.append(name);
  return out;
}

std::optional<std::string> LocalStorage::read(std::string_view name) {
  const std::string k = key(name);
  char* text = page_storage_read(k.data(), static_cast<int>(k.size()));
  if (text == nullptr) return std::nullopt;
  std::string out(text);
  std::free(text);
  return out;
}

bool LocalStorage::write(std::string_view name, std::string_view text) {
  const std::string k = key(name);
  return page_storage_write(k.data(), static_cast<int>(k.size()), text.data(),
                            static_cast<int>(text.size())) != 0;
}

}  // namespace zintra
