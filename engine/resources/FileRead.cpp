/*
 * Reads a regular file into a string, or reports why it could not. The file is opened first and
 * then examined through its descriptor, so the checks and the reads concern the same file. The
 * size cap is applied twice: to the size reported before reading, and to the bytes that really
 * arrive.
 */
#include "engine/resources/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {
// Closes the descriptor on each way out of ReadRegularFile. Copying is deleted because two owners
// would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

FileRead Failed(FileReadError error, std::string why) {
    FileRead r;
    r.error = error;
    r.why = std::move(why);
    return r;
}
}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking: opening a FIFO with no writer would otherwise wait for one.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        const int e = errno;
        // ENOTDIR means that a parent in the path is not a folder, as in "a.txt/b", so it counts
        // as missing too.
        return Failed(
            e == ENOENT || e == ENOTDIR ? FileReadError::Missing : FileReadError::Unreadable,
            std::strerror(e));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Failed(FileReadError::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Failed(FileReadError::NotRegular, "not a regular file");
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        return Failed(FileReadError::TooLarge,
                      "larger than " + std::to_string(maxBytes) + " bytes");
    // The file may grow while it is read: never take more than the cap.
    std::string bytes;
    // Only a hint to save reallocations: the loop reads to the end of the file whatever size was
    // reported.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 14];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failed(FileReadError::Unreadable, std::strerror(errno));
        }
        if (n == 0) break;
        // Tested before appending: with a cap of 20000, a read of 16384 fits, and a further 4000
        // would make 20384 and is refused.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return Failed(FileReadError::TooLarge,
                          "larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    // An empty file gives a present but empty string, so success is told by `bytes` having a
    // value.
    FileRead r;
    r.bytes = std::move(bytes);
    return r;
}

}  // namespace engine
