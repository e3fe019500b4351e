// Outside text in log lines: control characters, escape sequences and bytes that are not
// UTF-8 are shown as '?', a long piece is cut at a character boundary and says how long it
// was, and no line, whatever a caller passes, floods the log or reaches the terminal raw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"

namespace {

TEST(LogText, PrintableShowsOnlyWhatATerminalPrintsAsText) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {"plain text 123", "plain text 123"},
        {"line\nforged [error] line", "line?forged [error] line"},
        {"\x1b[31mred\x1b[0m", "?[31mred?[0m"},
        {std::string("nul\0byte", 8), "nul?byte"},
        {"del\x7f", "del?"},
        {"\xc2\x9b"
         "2J",
         "??2J"},                                                  // C1 control sequence introducer
        {"\xff\xfe broken", "?? broken"},                          // not UTF-8
        {"\xe4\xbd\xa0\xe5\xa5\xbd", "\xe4\xbd\xa0\xe5\xa5\xbd"},  // 你好 stays
        {"\xe4\xbd", "??"},                                        // a character cut short
        {"\xed\xa0\x80", "???"},                                   // a surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(engine::Printable(c.in), c.out);
        EXPECT_EQ(engine::IsPrintable(c.in), c.in == c.out);
    }
}

TEST(LogText, LongTextIsCutAtACharacterBoundaryAndSaysItsLength) {
    EXPECT_EQ(engine::Printable(std::string(250, 'x'), 10), "xxxxxxxxxx... (250 bytes in all)");
    // Three-byte characters: the cut never splits one.
    std::string wide;
    for (int i = 0; i < 10; ++i) wide += "\xe4\xbd\xa0";
    EXPECT_EQ(engine::Printable(wide, 10), wide.substr(0, 9) + "... (30 bytes in all)");
    EXPECT_EQ(engine::Printable(std::string(200, 'y')), std::string(200, 'y'));
}

TEST(LogText, EveryLineIsCappedAndPrintableWhateverTheCallerPassed) {
    std::vector<std::string> lines;
    auto old = engine::Log::SetSink(
        [&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    engine::Log::Warning("stored: " + std::string(10 * 1024 * 1024, 'z'));
    engine::Log::Info("\x1b]0;title\x07 ok");
    engine::Log::Info("a line as it is: 你好");
    engine::Log::SetSink(std::move(old));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_LE(lines[0].size(), engine::kLogLineBytes + 40);
    EXPECT_NE(lines[0].find("bytes in all"), std::string::npos);
    EXPECT_EQ(lines[1], "?]0;title? ok");
    EXPECT_EQ(lines[2], "a line as it is: 你好");
}

}  // namespace
