/*
 * Keeps each named text under the prefix plus its name, and turns the bridge's pointer, flag and
 * byte count into a StorageRead.
 */
#include "backends/web/local_storage.h"

#include <cstdlib>
#include <utility>

#include "backends/web/page_bridge.h"

namespace zintra {

std::string LocalStorage::key(std::string_view name) const {
  std::string out = prefix_;
  out.append(name);
  return out;
}

StorageRead LocalStorage::read(std::string_view name) {
  const std::string k = key(name);
  int refused = 0;
  int size = 0;
  char* text = page_storage_read(k.data(), static_cast<int>(k.size()), &refused, &size);
  // The pointer is null for a refusal as well as for an absent key, so the flag is tested first;
  // otherwise a refusal would pass for a missing file.
  if (refused != 0) return StorageRead::unreadable("the browser refused to read its storage");
  if (text == nullptr) return StorageRead::missing();
  // Taken whole, NUL bytes and all: the settings then refuse it as the desktop does a file.
  std::string out(text, static_cast<std::size_t>(size));
  std::free(text);
  return StorageRead::found(std::move(out));
}

bool LocalStorage::write(std::string_view name, std::string_view text) {
  const std::string k = key(name);
  return page_storage_write(k.data(), static_cast<int>(k.size()), text.data(),
                            static_cast<int>(text.size())) != 0;
}

}  // namespace zintra
