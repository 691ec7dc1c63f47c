// Stores an ever larger best score as fast as it can, until it is killed. The crash test kills
// it at random moments and checks what it leaves on disk.
//   settings_writer DIRECTORY
#include <cstdio>

#include "backends/posix/file_storage.h"
#include "diagnostics/standard_error_log.h"
#include "services/settings_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: settings_writer DIRECTORY\n", stderr);
    return 2;
  }
  zintra::FileStorage storage(argv[1]);
  zintra::StandardErrorLog problems;
  zintra::SettingsFile settings(storage, problems);
  for (;;) {
    settings.open("saves.ini");
    const double best = settings.read(zintra::saved::best_score);
    settings.write(zintra::saved::best_score, best + 1);
    settings.close();
  }
}
