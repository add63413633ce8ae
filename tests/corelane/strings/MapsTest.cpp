#include "corelane/strings/BInt2IntMapExt.h"
#include "corelane/strings/BStr2StrMapExt.h"
#include "tests/corelane/strings/Shown.h"

#include <gtest/gtest.h>

namespace
{
TEST(BStr2StrMapExt, KeepsKeysInOrdinalOrderAndNeverInsertsOnLookup)
{
    BStr2StrMapExt map;
    map.Add(L"B", L"old");
    map.Add(L"a", nullptr);
    map.Add(L"A", L"1");
    map.Add(L"B", L"new");
    EXPECT_EQ(Shown(map[L"B"]), "new");
    EXPECT_EQ(Shown(map[L"b"]), "<null>");
    EXPECT_EQ(Shown(map.Find(L"b", L"fallback")), "fallback");

    BString value(L"kept");
    EXPECT_FALSE(map.GetValue(L"b", value));
    EXPECT_EQ(Shown(value), "kept");
    EXPECT_TRUE(map.GetValue(L"a", value));
    EXPECT_EQ(Shown(value), "");

    const BStr2StrMapExt copy = map;
    EXPECT_TRUE(map.Remove(L"A"));
    EXPECT_FALSE(map.Remove(L"A"));
    map.RemoveAll();
    EXPECT_FALSE(map.IsExists(L"B"));

    BStrArray keys;
    keys.Add(L"stale");
    copy.GetKeys(keys);
    EXPECT_EQ(Shown(keys), "[A][B][a]");
}

TEST(BInt2IntMapExt, InsertsOnlyWhenIndexed)
{
    BInt2IntMapExt map;
    map.Add(9, 1);
    map.Add(-1, 2);
    map.Add(9, 3);
    EXPECT_EQ(map[5], 0);
    EXPECT_EQ(map.Find(6, -1), -1);

    int value = 42;
    EXPECT_FALSE(map.GetValue(6, value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(map.GetValue(9, value));
    EXPECT_EQ(value, 3);

    std::vector<int> keys = {100};
    map.GetKeys(keys);
    EXPECT_EQ(keys, (std::vector{-1, 5, 9}));

    EXPECT_TRUE(map.Remove(5));
    EXPECT_FALSE(map.Remove(5));
    map.RemoveAll();
    EXPECT_FALSE(map.IsExists(9));
}
} // namespace
