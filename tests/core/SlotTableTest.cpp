/*
 * Pins down the handle rules of SlotTable. An insert gives an index and generation pair, get turns
 * the pair into a pointer or null, and erase makes the pair stale while its index goes back into
 * use. The cases cover reuse of a slot, handles the table did not give out, and what erase and the
 * walk do with values.
 */
#include "platform/core/SlotTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace holdout;

namespace {

TEST(SlotTable, AFreedSlotIsReusedUnderANewGeneration) {
    SlotTable<std::string> table;
    const HandleId a = table.insert("a");
    const HandleId b = table.insert("b");
    table.erase(a);
    EXPECT_EQ(table.get(a), nullptr);
    const HandleId c = table.insert("c");
    EXPECT_EQ(c.index, a.index) << "the freed slot is taken first";
    EXPECT_NE(c.generation, a.generation);
    EXPECT_EQ(table.get(a), nullptr) << "the stale handle still reads as none";
    ASSERT_NE(table.get(c), nullptr);
    EXPECT_EQ(*table.get(c), "c");
    EXPECT_EQ(*table.get(b), "b");
    EXPECT_EQ(table.size(), 2u);
}

TEST(SlotTable, NoneAndForeignHandlesReadAsNone) {
    SlotTable<int> table;
    const HandleId a = table.insert(1);
    EXPECT_EQ(table.get(HandleId{}), nullptr);
    EXPECT_EQ(table.get(HandleId{a.index + 5, a.generation}), nullptr);
    // Generations are unique across tables: a handle of one never names a part of another.
    SlotTable<int> other;
    // Both tables give out the same first index, so only the generation can tell these handles
    // apart.
    const HandleId o = other.insert(2);
    EXPECT_EQ(o.index, a.index);
    EXPECT_EQ(table.get(o), nullptr);
    EXPECT_EQ(other.get(a), nullptr);
}

TEST(SlotTable, EraseReleasesTheValueAtOnceAndWalksSkipFreeSlots) {
    SlotTable<std::shared_ptr<int>> table;
    auto value = std::make_shared<int>(7);
    std::vector<HandleId> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(table.insert(i == 1 ? value : std::make_shared<int>(i)));
    table.erase(ids[1]);
    table.erase(ids[1]); // twice is harmless
    // One owner left, the local pointer: the table dropped its share in erase, without waiting for
    // the slot to be reused.
    EXPECT_EQ(value.use_count(), 1);
    std::vector<int> seen;
    table.forEach([&](HandleId id, const std::shared_ptr<int>& v) {
        EXPECT_EQ(table.get(id), &v);
        seen.push_back(*v);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 3}));
}

} // namespace
