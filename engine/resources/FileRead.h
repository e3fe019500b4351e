// Reading a whole file that comes from outside the program (a resource, a document named on
// the command line). Only a regular file is read, and only up to a size cap: a path that is a
// FIFO would block the game's loop, and one that links to /dev/zero would read until memory
// runs out. The file is opened without blocking and checked on the open descriptor, so a path
// swapped between a check and the read cannot slip past.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// A document of the game is a few kilobytes; this leaves room for any the game could ship.
inline constexpr std::size_t kMaxDocumentBytes = 8u << 20;

enum class FileReadError { None, Missing, NotRegular, TooLarge, Unreadable };

struct FileRead {
    std::optional<std::string> bytes;  // the whole file, when it could be read
    FileReadError error = FileReadError::None;
    std::string why;  // what went wrong, for a log line ("" when read)
};

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes = kMaxDocumentBytes);

}  // namespace engine
