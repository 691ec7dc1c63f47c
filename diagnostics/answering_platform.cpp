/*
 * Each wrapper here follows one path: ask the back end, pack its reply into a PlatformAnswer
 * tagged with its kind, pass that through the filter, and unpack what comes back for the game. The
 * back end is asked even if the filter then replaces its reply, so side effects such as a file
 * write still happen. Packing and unpacking must use the same field, or a replaced answer would be
 * lost.
 */
#include "diagnostics/answering_platform.h"

#include <string>

#include "diagnostics/shown_bytes.h"

namespace zintra {

// Words the question as a phrase to set inside a longer message; names go through shown_bytes
// first.
std::string describe_question(const PlatformAnswer& answer) {
  using Kind = PlatformAnswer::Kind;
  switch (answer.kind) {
    case Kind::output_size:
      return "the display size";
    case Kind::multisampling:
      return "the multisampling levels";
    case Kind::signed_in:
      return "the sign-in status";
    case Kind::is_playing:
      return "whether sound " + std::to_string(answer.key) + " plays";
    case Kind::storage_read:
      return "the file " + shown_bytes(answer.name);
    case Kind::storage_write:
      return "to store " + shown_bytes(answer.name);
    case Kind::seed:
      return "a random seed";
  }
  return "something unknown";
}

// Five parts are wrapped; the others, such as the canvas and analytics, are the back end's own and
// bypass the filter.
AnsweringPlatform::AnsweringPlatform(Platform& inner, AnswerFilter& filter)
    : display_(inner.display, filter),
      services_(inner.services, filter),
      audio_(inner.audio, filter),
      storage_(inner.storage, filter),
      random_(inner.random, filter),
      platform_{inner.kind,
                inner.canvas,
                audio_,
                display_,
                storage_,
                services_,
                inner.analytics,
                inner.social,
                random_,
                inner.problems,
                inner.shares_on_web,
                inner.store,
                inner.board_services} {}

Size AnsweringPlatform::AnsweringDisplay::output_size() {
  PlatformAnswer answer;
  answer.kind = PlatformAnswer::Kind::output_size;
  answer.size = inner_.output_size();
  return filter_.pass(std::move(answer)).size;
}

int AnsweringPlatform::AnsweringDisplay::multisampling_levels() {
  PlatformAnswer answer;
  answer.kind = PlatformAnswer::Kind::multisampling;
  answer.value = inner_.multisampling_levels();
  // The shared value field is wider than an int, so the level is narrowed back here.
  return static_cast<int>(filter_.pass(std::move(answer)).value);
}

bool AnsweringPlatform::AnsweringServices::signed_in() {
  PlatformAnswer answer;
  answer.kind = PlatformAnswer::Kind::signed_in;
  answer.value = inner_.signed_in() ? 1 : 0;
  // Booleans travel as 1 or 0, and any nonzero value reads back as true.
  return filter_.pass(std::move(answer)).value != 0;
}

bool AnsweringPlatform::AnsweringAudio::is_playing(SoundId sound) {
  PlatformAnswer answer;
  answer.kind = PlatformAnswer::Kind::is_playing;
  answer.key = sound;
  answer.value = inner_.is_playing(sound) ? 1 : 0;
  return filter_.pass(std::move(answer)).value != 0;
}

StorageRead AnsweringPlatform::AnsweringStorage::read(std::string_view name) {
  StorageRead found = inner_.read(name);
  PlatformAnswer answer;
  answer.kind = PlatformAnswer::Kind::storage_read;
  answer.name = std::string(name);
  answer.value = static_cast<std::int64_t>(found.status);
  // One text field serves both cases: the error when the file is unreadable, its contents
  // otherwise. The status, already copied into value, tells them apart.
  answer.text =
      std::move(found.status == StorageRead::Status::unreadable ? found.error : found.text);
  PlatformAnswer given = filter_.pass(std::move(answer));
  // Branches on the filter's status, not the back end's. If the file was found but the filter
  // answers missing, the game gets missing and the text is dropped. A number that matches neither
  // case also reads as missing.
  switch (given.value) {
    case static_cast<std::int64_t>(StorageRead::Status::found):
      return StorageRead::found(std::move(given.text));
    case static_cast<std::int64_t>(StorageRead::Status::unreadable):
      return StorageRead::unreadable(std::move(given.text));
    default:
      return StorageRead::missing();
  }
}

bool AnsweringPlatform::AnsweringStorage::write(std::string_view name, std::string_view text) {
  PlatformAnswer answer;
  answer.kind = PlatformAnswer::Kind::storage_write;
  answer.name = std::string(name);
  answer.value = inner_.write(name, text) ? 1 : 0;
  return filter_.pass(std::move(answer)).value != 0;
}

std::uint64_t AnsweringPlatform::AnsweringRandom::seed() {
  PlatformAnswer answer;
  answer.kind = PlatformAnswer::Kind::seed;
  // Seeds have their own unsigned field, since one above the signed 64-bit maximum would not fit
  // in value.
  answer.seed = inner_.seed();
  return filter_.pass(std::move(answer)).seed;
}

}  // namespace zintra
