// Sorting of a column and of paired columns: ascending, equal keys keep
// their order and their partners.
#include "app/calc/ColumnSort.h"

#include "stats/OneBased.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::OneBased;

TEST(SortAscending, SortsInPlace)
{
    struct Case {
        std::vector<double> in, out;
    };
    const Case cases[] = {
        {OneBased<double>({3, 1, 2}), OneBased<double>({1, 2, 3})},
        {OneBased<double>({5, -1.5, 5, 0, 2.25, -1.5}), OneBased<double>({-1.5, -1.5, 0, 2.25, 5, 5})},
        {OneBased<double>({1, 2, 3}), OneBased<double>({1, 2, 3})},
        {OneBased<double>({0.30000000000000004, 0.3}), OneBased<double>({0.3, 0.30000000000000004})},
        {OneBased<double>({7}), OneBased<double>({7})},
    };
    for (const Case& c : cases) {
        std::vector<double> a = c.in;
        SortAscending(a, static_cast<int>(a.size()) - 1);
        EXPECT_EQ(a, c.out);
    }
}

TEST(SortAscending, SortsOnlyTheFirstNValues)
{
    std::vector<double> a = OneBased<double>({3, 2, 1, 0});
    SortAscending(a, 3);
    EXPECT_EQ(a, OneBased<double>({1, 2, 3, 0}));
}

TEST(SortPairsByKey, TiesKeepTheirOrderAndTheirPartners)
{
    struct Case {
        std::vector<double> key, second, keyOut, secondOut;
    };
    const Case cases[] = {
        {OneBased<double>({2, 1, 2}), OneBased<double>({10, 20, 30}), OneBased<double>({1, 2, 2}),
         OneBased<double>({20, 10, 30})},
        {OneBased<double>({4, 4, 1, 4, 1}), OneBased<double>({1, 2, 3, 4, 5}), OneBased<double>({1, 1, 4, 4, 4}),
         OneBased<double>({3, 5, 1, 2, 4})},
        {OneBased<double>({9.5, -2, 0}), OneBased<double>({0.1, 0.2, 0.3}), OneBased<double>({-2, 0, 9.5}),
         OneBased<double>({0.2, 0.3, 0.1})},
    };
    for (const Case& c : cases) {
        std::vector<double> key = c.key, second = c.second;
        SortPairsByKey(key, second, static_cast<int>(key.size()) - 1);
        EXPECT_EQ(key, c.keyOut);
        EXPECT_EQ(second, c.secondOut);
    }
}

TEST(SortPairsByKey, LargeColumnWithManyTiesMatchesAnExchangeSort)
{
    // 2000 keys with many ties against a plain exchange sort with a strict
    // comparison (never swaps equal keys).
    const int n = 2000;
    std::vector<double> key(n + 1), second(n + 1);
    for (int i = 1; i <= n; ++i) {
        key[i] = (i * 7919) % 37;
        second[i] = i;
    }
    std::vector<double> k2 = key, s2 = second;
    for (int k = n - 1; k >= 1; --k) {
        for (int j = 1; j <= k; ++j) {
            if (k2[j] > k2[j + 1]) {
                std::swap(k2[j], k2[j + 1]);
                std::swap(s2[j], s2[j + 1]);
            }
        }
    }
    SortPairsByKey(key, second, n);
    EXPECT_EQ(key, k2);
    EXPECT_EQ(second, s2);
}

} // namespace
} // namespace vq
