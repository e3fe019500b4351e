// The fuzz targets without a fuzzing engine: one program that holds every target of fuzz/ and,
// for the one named, runs each file of its seed corpus and then seeded random mutations of
// them for a few seconds. The targets check the same properties as under libFuzzer (a failed
// one aborts); the debug build runs this under AddressSanitizer and UBSan, which libFuzzer's
// clang build would need a build of every library of its own for. There is no coverage
// feedback: the mutations are blind, so this finds what lies near the seeds, and scripts/fuzz
// still does the deep search.
//
//   ballhop-fuzz-replay TARGET CORPUS-DIR [--dict FILE] [--max-len N] [--seconds S]
//                       [--runs N] [--seed N] [--findings DIR]
//
// The mutations are the same for the same seed: a finding is printed with the seed and the
// number of its run, and the input is written to the findings folder (default: the current
// one) as <target>-finding before the program dies, from an AddressSanitizer or UBSan report
// or a failed property alike.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzReplayTargets.h"
#include "FuzzSupport.h"

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

struct Target {
    const char* name;
    Entry entry;
};

#define BALLHOP_REPLAY_TARGET(name) {#name, BallhopReplay_##name},
constexpr Target kTargets[] = {BALLHOP_REPLAY_TARGETS};
#undef BALLHOP_REPLAY_TARGET

// SplitMix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (n > 0).
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

using Bytes = std::vector<std::uint8_t>;

// What the death callback writes out: the input being run.
const Bytes* g_current = nullptr;
std::string g_findingPath;
const char* g_targetName = "";
std::uint64_t g_seed = 0;
std::size_t g_run = 0;
bool g_inMutations = false;
const char* g_corpusFile = "";

void WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

void WriteText(const char* text) {
    WriteAll(2, text, std::char_traits<char>::length(text));
}

void WriteNumber(std::uint64_t n) {
    char digits[24];
    std::size_t at = sizeof digits;
    do {
        digits[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    WriteAll(2, digits + at, sizeof digits - at);
}

// Called from a signal handler or the sanitizers' death path: write(2) and open(2) only.
void KeepFinding() {
    static bool kept = false;
    if (kept || g_current == nullptr) return;
    kept = true;
    const int fd = ::open(g_findingPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteAll(fd, g_current->data(), g_current->size());
        ::close(fd);
    }
    WriteText("fuzz-replay: ");
    WriteText(g_targetName);
    if (g_inMutations) {
        WriteText(": mutation ");
        WriteNumber(g_run);
        WriteText(" of seed ");
        WriteNumber(g_seed);
        WriteText(" failed");
    } else {
        WriteText(": the corpus file ");
        WriteText(g_corpusFile);
        WriteText(" failed");
    }
    WriteText("; the input is kept as ");
    WriteText(g_findingPath.c_str());
    WriteText("\n");
}

void OnAbort(int sig) {
    KeepFinding();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A libFuzzer dictionary: one quoted token a line (`"tap"` or `name="tap"`), with \\, \" and
// \xAB escapes; '#' starts a comment line. A line it cannot read is an error.
bool ReadDictionary(const std::filesystem::path& path, std::vector<Bytes>& tokens) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "fuzz-replay: cannot read the dictionary %s\n", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (open == std::string::npos || close <= open) {
            std::fprintf(stderr, "fuzz-replay: %s:%d: no quoted token\n", path.c_str(), number);
            return false;
        }
        Bytes token;
        for (std::size_t i = open + 1; i < close; ++i) {
            char c = line[i];
            if (c == '\\' && i + 1 < close) {
                const char e = line[++i];
                if (e == 'x' && i + 2 < close && HexDigit(line[i + 1]) >= 0 &&
                    HexDigit(line[i + 2]) >= 0) {
                    c = static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
                    i += 2;
                } else {
                    c = e;
                }
            }
            token.push_back(static_cast<std::uint8_t>(c));
        }
        if (!token.empty()) tokens.push_back(std::move(token));
    }
    return true;
}

// Bytes that readers of text and numbers treat specially.
constexpr char kSpecialBytes[] = "\0\n\r\t \"\\{}[]:,.-+eE0123456789#/\x7f\x80\xff";
constexpr std::string_view kSpecial(kSpecialBytes, sizeof kSpecialBytes - 1);

class Mutator {
public:
    Mutator(const std::vector<Bytes>& corpus, const std::vector<Bytes>& dictionary,
            std::size_t maxLen, std::uint64_t seed)
        : corpus_(corpus), dictionary_(dictionary), maxLen_(maxLen), random_(seed) {}

    // One to five stacked changes to a corpus file.
    void Make(Bytes& out) {
        out = corpus_[random_.Below(corpus_.size())];
        const std::size_t changes = 1 + random_.Below(5);
        for (std::size_t i = 0; i < changes; ++i) Change(out);
        if (out.size() > maxLen_) out.resize(maxLen_);
    }

private:
    std::size_t Pos(const Bytes& b) { return b.empty() ? 0 : random_.Below(b.size()); }
    std::size_t Gap(const Bytes& b) { return random_.Below(b.size() + 1); }

    void Insert(Bytes& b, const Bytes& what) {
        const auto at = static_cast<std::ptrdiff_t>(Gap(b));
        b.insert(b.begin() + at, what.begin(), what.end());
    }

    void Change(Bytes& b) {
        switch (random_.Below(dictionary_.empty() ? 10 : 12)) {
            case 0:  // flip a bit
                if (!b.empty()) b[Pos(b)] ^= static_cast<std::uint8_t>(1u << random_.Below(8));
                break;
            case 1:  // any byte
                if (!b.empty()) b[Pos(b)] = static_cast<std::uint8_t>(random_.Next());
                break;
            case 2:  // a special byte
                if (!b.empty())
                    b[Pos(b)] = static_cast<std::uint8_t>(kSpecial[random_.Below(kSpecial.size())]);
                break;
            case 3:  // insert special bytes
                Insert(b,
                       Bytes(1 + random_.Below(4),
                             static_cast<std::uint8_t>(kSpecial[random_.Below(kSpecial.size())])));
                break;
            case 4: {  // erase a stretch
                if (b.empty()) break;
                const std::size_t at = Pos(b);
                const std::size_t n = 1 + random_.Below(std::min<std::size_t>(b.size() - at, 16));
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                        b.begin() + static_cast<std::ptrdiff_t>(at + n));
                break;
            }
            case 5: {  // repeat a stretch of the input itself
                if (b.empty()) break;
                const std::size_t at = Pos(b);
                const std::size_t n = 1 + random_.Below(std::min<std::size_t>(b.size() - at, 64));
                const Bytes piece(b.begin() + static_cast<std::ptrdiff_t>(at),
                                  b.begin() + static_cast<std::ptrdiff_t>(at + n));
                const std::size_t times = 1 + random_.Below(random_.OneIn(8) ? 64 : 3);
                for (std::size_t t = 0; t < times && b.size() < maxLen_; ++t) Insert(b, piece);
                break;
            }
            case 6: {  // a stretch of another corpus file
                const Bytes& other = corpus_[random_.Below(corpus_.size())];
                if (other.empty()) break;
                const std::size_t at = Pos(other);
                const std::size_t n =
                    1 + random_.Below(std::min<std::size_t>(other.size() - at, 128));
                Insert(b, Bytes(other.begin() + static_cast<std::ptrdiff_t>(at),
                                other.begin() + static_cast<std::ptrdiff_t>(at + n)));
                break;
            }
            case 7:  // cut the end
                if (!b.empty()) b.resize(Pos(b));
                break;
            case 8: {  // a digit run: numbers near and past the limits of their types
                static constexpr std::string_view kNumbers[] = {"0",
                                                                "-1",
                                                                "1e400",
                                                                "-0",
                                                                "2147483648",
                                                                "4294967296",
                                                                "9223372036854775808",
                                                                "-9223372036854775809",
                                                                "18446744073709551616",
                                                                "1.5",
                                                                "NaN",
                                                                "99999999999"};
                const std::string_view n = kNumbers[random_.Below(std::size(kNumbers))];
                Insert(b, Bytes(n.begin(), n.end()));
                break;
            }
            case 9: {  // a little-endian integer over four bytes (sizes in binary formats)
                if (b.size() < 4) break;
                const std::size_t at = random_.Below(b.size() - 3);
                static constexpr std::uint32_t kValues[] = {
                    0, 1, 0x7f, 0xff, 0xffff, 0x7fffffff, 0xffffffff, 0x10000};
                std::uint32_t v = kValues[random_.Below(std::size(kValues))];
                if (random_.OneIn(2)) v = __builtin_bswap32(v);
                for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
                break;
            }
            default:  // a dictionary token, inserted or written over
                const Bytes& token = dictionary_[random_.Below(dictionary_.size())];
                if (random_.OneIn(2) || b.size() < token.size()) {
                    Insert(b, token);
                } else {
                    std::copy(token.begin(), token.end(),
                              b.begin() + static_cast<std::ptrdiff_t>(
                                              random_.Below(b.size() - token.size() + 1)));
                }
                break;
        }
    }

    const std::vector<Bytes>& corpus_;
    const std::vector<Bytes>& dictionary_;
    std::size_t maxLen_;
    Random random_;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: ballhop-fuzz-replay TARGET CORPUS-DIR [--dict FILE] [--max-len N] "
                 "[--seconds S] [--runs N] [--seed N] [--findings DIR]\ntargets:");
    for (const Target& t : kTargets) std::fprintf(stderr, " %s", t.name);
    std::fprintf(stderr, "\n");
    return 2;
}

std::optional<std::uint64_t> Number(const char* text) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-') return std::nullopt;
    return v;
}

}  // namespace

// GCC's UBSan has a runtime of its own, which the death callback above does not reach: there an
// error that stops the run aborts instead, so that the SIGABRT handler keeps the input.
extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1";
}

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string_view name = argv[1];
    const Target* target = nullptr;
    for (const Target& t : kTargets) {
        if (name == t.name) target = &t;
    }
    if (target == nullptr) {
        std::fprintf(stderr, "fuzz-replay: unknown target '%s'\n", argv[1]);
        return Usage();
    }
    const std::filesystem::path corpusDir = argv[2];
    std::vector<std::filesystem::path> dictionaries;
    std::size_t maxLen = 4096;
    std::uint64_t seconds = 5, runs = 0, seed = 1;
    std::filesystem::path findings = ".";
    for (int i = 3; i < argc; ++i) {
        const std::string_view opt = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        std::optional<std::uint64_t> n;
        if (opt == "--dict") {
            dictionaries.emplace_back(value);
            continue;
        }
        if (opt == "--findings") {
            findings = value;
            continue;
        }
        n = Number(value);
        if (!n) return Usage();
        if (opt == "--max-len" && *n > 0) {
            maxLen = *n;
        } else if (opt == "--seconds") {
            seconds = *n;
        } else if (opt == "--runs") {
            runs = *n;
        } else if (opt == "--seed") {
            seed = *n;
        } else {
            return Usage();
        }
    }

    std::vector<Bytes> dictionary;
    for (const auto& d : dictionaries) {
        if (!ReadDictionary(d, dictionary)) return 2;
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(corpusDir, ec)) {
        if (e.is_regular_file()) files.push_back(e.path());
    }
    if (ec || files.empty()) {
        std::fprintf(stderr, "fuzz-replay: no corpus files in %s\n", corpusDir.c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());  // the same order, and so the same mutations, everywhere
    std::vector<Bytes> corpus;
    for (const auto& f : files) {
        auto bytes = ReadFile(f);
        if (!bytes) {
            std::fprintf(stderr, "fuzz-replay: cannot read %s\n", f.c_str());
            return 2;
        }
        corpus.push_back(std::move(*bytes));
    }

    fuzz::QuietLogs();
    g_targetName = target->name;
    g_seed = seed;
    g_findingPath = (findings / (std::string(target->name) + "-finding")).string();
    __sanitizer_set_death_callback(KeepFinding);
    ::signal(SIGABRT, OnAbort);
    ::signal(SIGSEGV, OnAbort);
    ::signal(SIGFPE, OnAbort);

    // The corpus files first, each as it is (a copy of its own, so that a read past its end is
    // seen by AddressSanitizer).
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const Bytes input = corpus[i];
        g_corpusFile = files[i].c_str();
        g_current = &input;
        target->entry(input.data(), input.size());
        g_current = nullptr;
    }

    g_inMutations = true;
    Mutator mutator(corpus, dictionary, maxLen, seed);
    Bytes input;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::size_t run = 0;
    for (;; ++run) {
        if (runs > 0 ? run >= runs : (run % 16 == 0 && std::chrono::steady_clock::now() >= until))
            break;
        mutator.Make(input);
        // An input of its own size, so that a read past its end is caught.
        const Bytes exact(input);
        g_run = run + 1;
        g_current = &exact;
        target->entry(exact.data(), exact.size());
        g_current = nullptr;
    }
    std::printf("fuzz-replay: %s: %zu corpus files and %zu mutations (seed %llu), no finding\n",
                target->name, corpus.size(), run, static_cast<unsigned long long>(seed));
    return 0;
}
