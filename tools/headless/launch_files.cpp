/*
 * Saves recordings and plays them back into a session. run_replay() runs frames until the replay
 * stops playing, copies the last recorded device answers onto the back end, then reports. A
 * mismatch still returns true and is told in the JSON line; only a recording that stopped short
 * returns false.
 */
#include "tools/headless/launch_files.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace zintra {

int replay_status(RecordingProblem problem) {
  return problem == RecordingProblem::other_version ? replay_other_version : replay_unreadable;
}

Result<void> save_recording(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the last buffered bytes, so the test below also catches a write that fails
  // only then, as on a full disk.
  out.close();
  if (!out) return Error{"cannot write recording " + path};
  return {};
}

bool run_replay(HeadlessSession& session, LaunchReplay& replay, const RecordingReader& reader,
                std::ostream& out, std::ostream& errors) {
  while (replay.playing())
    session.run_frame();
  if (replay.stopped_short()) {
    errors << "zintra-headless: " << reader.error() << '\n';
    return false;
  }
  using Kind = PlatformAnswer::Kind;
  // An answer the recording never gave leaves the device as it was. These three steps run after a
  // mismatch too.
  if (const auto size = replay.last_answer(Kind::output_size)) {
    session.device().display.set_size(size->size);
  }
  if (const auto levels = replay.last_answer(Kind::multisampling)) {
    session.device().display.set_levels(static_cast<int>(levels->value));
  }
  if (const auto signed_in = replay.last_answer(Kind::signed_in)) {
    session.device().services.set_signed_in(signed_in->value != 0);
  }
  // Stays a JSON null when nothing differed, so the "mismatch" key is always printed.
  nlohmann::json mismatch = nullptr;
  if (const auto& m = replay.mismatch()) {
    mismatch = {{"frame", m->frame}, {"what", m->what}, {"fields", m->fields}};
    errors << "zintra-headless: the replay differs from the recording at frame " << m->frame << ": "
           << m->what;
    for (std::size_t i = 0; i < m->fields.size(); ++i)
      errors << (i == 0 ? ": " : ", ") << m->fields[i];
    errors << '\n';
  }
  out << nlohmann::json{{"replay",
                         {{"frames", replay.frames_played()},
                          {"checkpoints", replay.checkpoints_checked()},
                          {"mismatch", mismatch}}}}
             .dump()
      << '\n';
  out.flush();
  return true;
}

}  // namespace zintra
