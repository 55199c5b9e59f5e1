#include <gtest/gtest.h>

#include "app/command_line.h"

namespace quib {
namespace {

TEST(CommandLine, LongOptionsComeOutAndTheRestStaysInOrder) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(parse_command_line({"-BW", "--headless", "--keys", "k.txt", "amp.qib", "--scale=3",
                                    "--screenshot=s.png", "--printer", "/dev/null"},
                                   line, error))
        << error;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.keys_path, "k.txt");
    EXPECT_EQ(line.screenshot_path, "s.png");
    EXPECT_EQ(line.scale, 3);
    EXPECT_EQ(line.printer_path, "/dev/null");
    EXPECT_EQ(line.program_arguments, (std::vector<std::string>{"-BW", "amp.qib"}));
}

TEST(CommandLine, BadOptionsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message_part;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--keys"}, "--keys needs a value"},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--scale", "0"}, "--scale needs a whole number"},
        {{"--scale", "2x"}, "--scale needs a whole number"},
        {{"--scale", "99999999999"}, "--scale needs a whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        CommandLine line;
        std::string error;
        EXPECT_FALSE(parse_command_line(c.arguments, line, error));
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace quib
