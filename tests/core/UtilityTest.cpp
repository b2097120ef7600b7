/*
 * Tests small core helpers that do not depend on one another: random ranges and seeding, the log
 * switch, the data directory, the filter on web addresses, and the table that declares and
 * dispatches named operations. Random, Log and Files are used through static calls, so what a case
 * sets there outlives the case unless it is set again.
 */
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Message.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cstdlib>
#include <filesystem>

using namespace holdout;

TEST(RandomSource, RangesHonourTheirBoundsAndSeedRepeats) {
    Random::seed(7);
    bool sawMin = false, sawMaxMinusOne = false;
    // The whole-number range leaves out its upper bound: range(1, 8) gives 1 to 7, and in 5000
    // draws both ends are all but certain to turn up. The float range may reach its upper bound.
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::range(1, 8);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 8);
        sawMin |= v == 1;
        sawMaxMinusOne |= v == 7;
        const float f = Random::range(2.f, 3.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 3.f);
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
    Random::seed(42);
    const int a = Random::range(0, 1000000);
    Random::seed(42);
    EXPECT_EQ(Random::range(0, 1000000), a);
}

TEST(Logging, SwitchOffDropsLines) {
    LogCapture log;
    Log::debug("one");
    Log::setEnabled(false);
    Log::warning("two");
    Log::setEnabled(true);
    EXPECT_TRUE(log.contains(LogLevel::Debug, "one"));
    EXPECT_FALSE(log.contains("two"));
}

TEST(DataDirectory, OverrideAndXdgAreCreatedWhenMissing) {
    // The process id keeps test runs side by side out of each other's directories.
    const auto base = std::filesystem::temp_directory_path() / ("holdout-dirs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    ::setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
    // With no override set, the directory follows XDG_DATA_HOME, with "holdout" added below it.
    Files::setDataDirectory({});
    EXPECT_EQ(Files::dataDirectory(), (base / "xdg" / "holdout").string());
    EXPECT_TRUE(std::filesystem::is_directory(base / "xdg" / "holdout"));
    Files::setDataDirectory(base / "custom");
    EXPECT_EQ(Files::dataDirectory(), (base / "custom").string());
    EXPECT_TRUE(std::filesystem::is_directory(base / "custom"));
    Files::setDataDirectory({});
    std::filesystem::remove_all(base);
}

TEST(WebPages, OnlyPlainWebAddressesAreOpened) {
    EXPECT_TRUE(Files::isOpenableUrl("https://example.org/privacy"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "--help", "", "http://x\n"})
        EXPECT_FALSE(Files::isOpenableUrl(bad)) << bad;
}

namespace {

struct Counter {
    float total = 0.f;
    int resets = 0;
    static std::span<const OperationEntry<Counter>> operations() {
        // Static, so the returned span still points at live rows after the call. The lambdas
        // capture nothing, which lets the rows be constants.
        static constexpr std::array<OperationEntry<Counter>, 2> table{{
            {"Add", ArgKind::Float, [](Counter& self, const MessageArg& arg) { self.total += messageFloat(arg); }},
            {"Reset", ArgKind::None, [](Counter& self, const MessageArg&) { ++self.resets; }},
        }};
        return table;
    }
};

} // namespace

TEST(OperationTable, DeclaresAndAnswersTheSameRows) {
    OperationList ops;
    declareFrom(Counter::operations(), ops);
    ASSERT_EQ(ops.operations().size(), 2u);
    ASSERT_NE(ops.find("Add"), nullptr);
    EXPECT_EQ(ops.find("Add")->argument, ArgKind::Float);
    EXPECT_EQ(ops.find("Reset")->argument, ArgKind::None);

    Counter c;
    // The row asks for a float but the message holds the int 2. messageFloat converts it, so the
    // total is 2 + 0.5 = 2.5.
    EXPECT_TRUE(answerFrom(Counter::operations(), c, "Add", MessageArg{2}));
    EXPECT_TRUE(answerFrom(Counter::operations(), c, "Add", MessageArg{0.5f}));
    EXPECT_TRUE(answerFrom(Counter::operations(), c, "Reset", MessageArg{}));
    EXPECT_FALSE(answerFrom(Counter::operations(), c, "add", MessageArg{1.f})) << "names are matched exactly";
    EXPECT_FLOAT_EQ(c.total, 2.5f);
    EXPECT_EQ(c.resets, 1);
}

TEST(OperationTable, ArgumentReadersFallBackForOtherKinds) {
    EXPECT_TRUE(messageBool(MessageArg{true}));
    // messageBool does not take a number for a truth value: an int 1 reads as false. messageInt
    // does convert a float, cutting 2.9 to 2, while text reads as 0.
    EXPECT_FALSE(messageBool(MessageArg{1}));
    EXPECT_EQ(messageInt(MessageArg{2.9f}), 2);
    EXPECT_EQ(messageInt(MessageArg{std::string("3")}), 0);
}
