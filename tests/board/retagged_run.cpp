/*
 * Reads a recording, puts the new id in its run marks and passes every frame through a fresh
 * writer, leaving the header, setup and inputs unchanged.
 */
#include "tests/board/retagged_run.h"

#include "diagnostics/recording_reader.h"

namespace zintra::test {

std::string with_run_id(const std::string& recording, const std::string& run_id) {
  ReadRecording read = read_recording(recording);
  RecordingWriter writer(read.recording.header, read.recording.setup);
  for (RecordedFrame& f : read.recording.frames) {
    for (RecordingMark& m : f.marks) {
      if (m.kind == RecordingMark::Kind::run) m.run_id = run_id;
    }
    writer.add(f);
  }
  return writer.finished();
}

}  // namespace zintra::test
