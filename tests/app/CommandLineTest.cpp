/*
 * Checks that the command line parser fills in the options from a full argument list, and that it
 * refuses bad arguments with the exact message shown to the user.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace halden;

TEST(CommandLine, ReadsEveryOptionAndRejectsBadOnes) {
    std::string error;
    auto o = ParseCommandLine({"--data-dir", "/tmp/d", "--config", "/tmp/c.json", "--dev", "--size", "720x1280"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->configFile, "/tmp/c.json");
    EXPECT_TRUE(o->dev);
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);

    struct Bad { std::vector<std::string> args; std::string error; };
    // The size 0x5 has the right form but a zero width, and it gets the same message as 12, which
    // has no height.
    for (const auto& c : {Bad{{"--data-dir"}, "--data-dir needs a folder"}, Bad{{"--wat"}, "unknown option --wat"},
                          Bad{{"--size", "12"}, "--size needs WIDTHxHEIGHT, for example 540x960"},
                          Bad{{"--size", "0x5"}, "--size needs WIDTHxHEIGHT, for example 540x960"}}) {
        // A fresh string for each case, so a message left from an earlier one cannot match.
        std::string e;
        EXPECT_FALSE(ParseCommandLine(c.args, &e));
        EXPECT_EQ(e, c.error);
    }
}
