// A file read a piece at a time, as a ByteSource.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "diagnostics/byte_source.h"
#include "platform/result.h"

namespace zintra {

class FileSource final : public ByteSource {
 public:
  // Refuses, without reading it, a regular file larger than most_bytes.
  [[nodiscard]] static Result<FileSource> open(const std::string& path, std::uint64_t most_bytes);
  FileSource(FileSource&& other) noexcept;
  FileSource& operator=(FileSource&&) = delete;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override;

  [[nodiscard]] std::size_t read(char* out, std::size_t room) override;
  [[nodiscard]] std::optional<std::string> failure() const override { return failure_; }

 private:
  explicit FileSource(std::FILE* file) : file_(file) {}

  std::FILE* file_ = nullptr;
  std::optional<std::string> failure_;
};

}  // namespace zintra
