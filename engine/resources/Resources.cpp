/*
 * Finds a document by trying the extensions under each root in turn and returns the first text
 * that can be read. The path is checked once, before it is joined to a root. The root list is a
 * single static, shared by the whole program.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/resources/FileRead.h"

namespace engine {
namespace {
std::vector<std::string>& RootList() {
    static std::vector<std::string> roots;
    return roots;
}

// Splits at both kinds of slash and refuses a part that is exactly "..": "a/../b" fails, while
// "a..b" passes.
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find_first_of("/\\", start);
        const std::string_view part = path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// The file's text; nothing when there is no such file. A path that is there but cannot be
// a document (a FIFO, a device, a folder, something huge) is refused with a log line.
std::optional<std::string> ReadFile(const std::string& file) {
    FileRead read = ReadRegularFile(file);
    if (read.bytes) return std::move(read.bytes);
    // A missing file stays silent, because LoadText probes up to three names in each root and
    // misses are normal there.
    if (read.error != FileReadError::Missing)
        Log::Error("resource refused: " + Printable(file) + ": " + read.why);
    return std::nullopt;
}
}  // namespace

void Resources::ClearRoots() {
    RootList().clear();
}
void Resources::AddRoot(std::string folder) {
    RootList().push_back(std::move(folder));
}
const std::vector<std::string>& Resources::Roots() {
    return RootList();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!SafeRelative(path)) {
        Log::Error("resource path refused: " + Printable(path));
        return std::nullopt;
    }
    static constexpr const char* kExtensions[] = {".json", ".txt", ""};
    // Roots outside, extensions inside: a ".txt" in an earlier root wins over a ".json" in a later
    // one.
    for (const std::string& root : RootList()) {
        for (const char* ext : kExtensions) {
            // The test is on the optional, so an empty document counts as found. A refused file is
            // logged and the search goes on.
            if (auto text = ReadFile(root + "/" + std::string(path) + ext)) return text;
        }
    }
    Log::Error("resource not found: " + Printable(path));
    return std::nullopt;
}

}  // namespace engine
