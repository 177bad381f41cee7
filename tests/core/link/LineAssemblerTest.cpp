#include "link/LineAssembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vekora::link {
namespace {

std::vector<std::string> feed(const std::vector<std::string>& chunks, LineAssembler& assembler) {
    std::vector<LineAssembler::Line> lines;
    for (const std::string& chunk : chunks) {
        assembler.append(chunk, lines);
    }
    std::vector<std::string> texts;
    for (const auto& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

TEST(LineAssembler, CutsTheStreamAtCarriageReturnLineFeedOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<std::string> lines;
        std::size_t pending;
    };
    const Case cases[] = {
        {"split over chunks", {"S S   12", ".345 g\r", "\n"}, {"S S   12.345 g"}, 0},
        {"two in one chunk", {"A\r\nB\r\nC"}, {"A", "B"}, 1},
        {"lone CR and LF are characters", {"a\rb\nc\r\n"}, {"a\rb\nc"}, 0},
        {"empty line", {"x\r\n\r\n"}, {"x", ""}, 0},
        {"CR LF split across chunks", {"x\r", "\ny\r", "\r\n"}, {"x", "y\r"}, 0},
        {"LF CR is no terminator", {"x\n\r", "y\r\n"}, {"x\n\ry"}, 0},
        {"binary bytes pass", {std::string("a\0\xff", 3) + "\r\n"}, {std::string("a\0\xff", 3)}, 0},
    };
    for (const Case& c : cases) {
        LineAssembler assembler;
        EXPECT_EQ(feed(c.chunks, assembler), c.lines) << c.name;
        EXPECT_EQ(assembler.pendingBytes(), c.pending) << c.name;
    }
}

TEST(LineAssembler, ClearDropsThePartialLine) {
    LineAssembler assembler;
    EXPECT_TRUE(feed({"half a li"}, assembler).empty());
    assembler.clear();
    EXPECT_EQ(feed({"ne\r\n"}, assembler), std::vector<std::string>{"ne"});
}

TEST(LineAssembler, AnEndlessLineIsCutAtTheLimitAndMarked) {
    LineAssembler assembler(8);
    std::vector<LineAssembler::Line> lines;
    assembler.append("0123456789abcdefghij", lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "01234567");
    EXPECT_TRUE(lines[0].cut);
    EXPECT_EQ(lines[1].text, "89abcdef");
    EXPECT_LE(assembler.pendingBytes(), 8u);
    assembler.append("\r\n", lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].text, "ghij");
    EXPECT_FALSE(lines[2].cut);
}

TEST(LineAssembler, ACutNeverSeparatesCarriageReturnFromLineFeed) {
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<LineAssembler::Line> lines;
    };
    // Limit 4: a line of four characters is whole; only a longer run is cut.
    const Case cases[] = {
        {"CR of a longest line in its own chunk", {"abc\r", "\r", "\n"}, {{"abc\r", false}}},
        {"longest line, terminator split", {"abcd\r", "\n"}, {{"abcd", false}}},
        {"longest line, terminator whole", {"abcd\r\n"}, {{"abcd", false}}},
        {"longest line, byte by byte", {"a", "b", "c", "d", "\r", "\n"}, {{"abcd", false}}},
        {"one character too long", {"abcde\r\n"}, {{"abcd", true}, {"e", false}}},
        {"CR at the cut", {"abc\rx\r\n"}, {{"abc\r", true}, {"x", false}}},
    };
    for (const Case& c : cases) {
        LineAssembler assembler(4);
        std::vector<LineAssembler::Line> lines;
        for (const std::string& chunk : c.chunks) {
            assembler.append(chunk, lines);
        }
        ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i].text) << c.name;
            EXPECT_EQ(lines[i].cut, c.lines[i].cut) << c.name;
        }
        EXPECT_EQ(assembler.pendingBytes(), 0u) << c.name;
    }
}

TEST(LineAssembler, MemoryStaysBoundedForAHugeUnterminatedStream) {
    LineAssembler assembler;
    std::vector<LineAssembler::Line> lines;
    const std::string megabyte(1 << 20, 'x');
    assembler.append(megabyte, lines);
    EXPECT_EQ(lines.size(), 15u); // the sixteenth block waits for its terminator
    EXPECT_LE(assembler.pendingBytes(), LineAssembler::kMaxLineLength);
}

} // namespace
} // namespace vekora::link
