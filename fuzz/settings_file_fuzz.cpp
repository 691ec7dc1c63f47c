// The settings file's calls over an in-memory storage, held against a model built on the
// independent reading: a read gives the stored number, the number written since or the
// fallback; a close stores every number written; a file that could not be taken in is never
// stored over; every line the game does not own survives each store.
//
// Input: how saves.ini starts (missing, unreadable, or a text: FuzzedDataProvider's
// random-length string, up to a '\' and another byte), then the calls, drawn from the rest.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/standard_error_log.h"
#include "fuzz/independent_ini.h"
#include "fuzz/property.h"
#include "services/ini_document.h"
#include "services/settings_file.h"
#include "tests/support/memory_storage.h"

namespace zintra::fuzz {
namespace {

constexpr const char* file_names[] = {"saves.ini", "other.ini"};
constexpr const char* sections[] = {"saves", "Saves", "other"};
constexpr const char* keys[] = {"best_score", "BEST_SCORE", "sound", "points"};

std::string lower(std::string_view key) {
  std::string out(key);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// What one file holds in this launch, as the model sees it.
struct ModelFile {
  bool untouchable = false;  // there but unreadable, binary or oversized
  std::string launch_text;   // as the launch's first open found it
  std::map<std::pair<std::string, std::string>, double> written;  // by section and lower key
  std::set<std::string> sections;
  std::vector<std::string> keys;
};

class Model {
 public:
  explicit Model(test::MemoryStorage& storage) : storage_(storage), initial_(storage.files) {}

  void open(const std::string& name) {
    if (open_) close();
    open_ = true;
    current_ = name;
    if (files_.count(name) != 0) return;
    ModelFile& file = files_[name];
    const auto found = storage_.files.find(name);
    if (storage_.unreadable.count(name) != 0) {
      file.untouchable = true;
    } else if (found != storage_.files.end()) {
      file.launch_text = found->second;
      file.untouchable = found->second.size() > IniDocument::max_text_size ||
                         found->second.find('\0') != std::string::npos;
    }
  }

  [[nodiscard]] double expected_read(const std::string& section, const std::string& key,
                                     double fallback) const {
    if (!current_) return fallback;
    const ModelFile& file = files_.at(*current_);
    const auto written = file.written.find({section, lower(key)});
    if (written != file.written.end()) return written->second;
    if (file.untouchable) return fallback;
    return independent_number(file.launch_text, section, key).value_or(fallback);
  }

  void write(const std::string& section, const std::string& key, double value) {
    if (!current_ || !std::isfinite(value)) return;
    ModelFile& file = files_.at(*current_);
    file.written[{section, lower(key)}] = value;
    file.sections.insert(section);
    file.keys.push_back(key);
  }

  // Checks what the close of the open file left in storage.
  void close() {
    if (!open_) return;
    open_ = false;
    const ModelFile& file = files_.at(*current_);
    const auto stored = storage_.files.find(*current_);
    if (file.untouchable) {
      const auto initial = initial_.find(*current_);
      require((stored == storage_.files.end()) == (initial == initial_.end()) &&
                  (stored == storage_.files.end() || stored->second == initial->second),
              "a file that could not be taken in is never stored over");
      return;
    }
    const std::string text = stored == storage_.files.end() ? std::string() : stored->second;
    for (const auto& [where, value] : file.written) {
      require(independent_number(text, where.first, where.second) == value,
              "after a close the file holds every number written");
    }
    require_only_written_lines_changed(file.launch_text, text, file.sections, file.keys);
  }

  void relaunch() {
    files_.clear();
    current_.reset();
    open_ = false;
  }

 private:
  test::MemoryStorage& storage_;
  const std::map<std::string, std::string, std::less<>> initial_;
  std::map<std::string, ModelFile> files_;
  std::optional<std::string> current_;  // the file opened last
  bool open_ = false;
};

double value(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
      return static_cast<double>(input.ConsumeIntegral<std::int32_t>());
    case 1:
      return input.ConsumeFloatingPoint<double>();
    default:
      return input.ConsumeIntegralInRange(0, 3);
  }
}

void check(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  test::MemoryStorage storage;
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      break;
    case 1:
      storage.unreadable["saves.ini"] = "Input/output error";
      break;
    default:
      storage.files["saves.ini"] = input.ConsumeRandomLengthString();
  }
  Model model(storage);
  StandardErrorLog problems;
  auto settings = std::make_unique<SettingsFile>(storage, problems);
  for (int call = 0; call < 64 && input.remaining_bytes() > 0; ++call) {
    switch (input.ConsumeIntegralInRange(0, 8)) {
      case 0:
      case 1: {
        const std::string name = input.PickValueInArray(file_names);
        settings->open(name);  // first: it may store the file open before
        model.open(name);
        break;
      }
      case 2:
      case 3:
      case 4: {
        const std::string section = input.PickValueInArray(sections);
        const std::string key = input.PickValueInArray(keys);
        const double fallback = input.ConsumeIntegralInRange(-1, 1);
        require(settings->read(SavedSetting{section, key, SettingType::count, fallback}) ==
                    model.expected_read(section, key, fallback),
                "a read gives the number stored or written, or the fallback");
        break;
      }
      case 5:
      case 6: {
        const std::string section = input.PickValueInArray(sections);
        const std::string key = input.PickValueInArray(keys);
        const double number = value(input);
        model.write(section, key, number);
        settings->write(SavedSetting{section, key, SettingType::count, 0}, number);
        break;
      }
      case 7:
        settings->close();
        model.close();
        break;
      default:
        settings = std::make_unique<SettingsFile>(storage, problems);
        model.relaunch();
    }
  }
}

}  // namespace
}  // namespace zintra::fuzz

// The game says once per launch on stderr that a file could not be read; at thousands of
// launches a second that would bury the fuzzer's own report, so the game's stream goes nowhere.
// Sanitizer reports and failed properties write to the descriptor itself and still show.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  stderr = std::fopen("/dev/null", "w");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zintra::fuzz::check(data, size);
  return 0;
}
