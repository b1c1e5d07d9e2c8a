// Sorting of a column and of paired columns: ascending, equal keys keep
// their order and their partners.
#include "app/calc/ColumnSort.h"

#include "stats/OneBased.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::OneBased;

// values(1..n) taken in `order`, 1-based as the worksheet's columns are read.
std::vector<double> Arranged(const std::vector<double>& values, const std::vector<int>& order)
{
    // Slot 0 is filled so the result stays 1-based like its input, and `values.at` throws if
    // `order` names an index past the end. With values 3, 1, 2 and order 2, 3, 1 the result holds
    // 1, 2, 3 in slots 1 to 3.
    std::vector<double> out(1);
    for (const int i : order)
        out.push_back(values.at(size_t(i)));
    return out;
}

TEST(AscendingOrder, SortsAColumn)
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
        // A 1-based vector holds one more slot than it has values: three values give size 4 and n
        // = 3.
        const int n = static_cast<int>(c.in.size()) - 1;
        // This checks the values after rearranging, not the order itself. Because of that, it can
        // tell the distinct doubles 0.3 and 0.30000000000000004 apart, but it cannot see how ties
        // were placed.
        EXPECT_EQ(Arranged(c.in, AscendingOrder(c.in, n)), c.out);
    }
}

TEST(AscendingOrder, OrdersOnlyTheFirstNValues)
{
    const std::vector<double> a = OneBased<double>({3, 2, 1, 0});
    // With n = 3 only a[1..3] = 3, 2, 1 are ordered, so the result is indices 3, 2, 1. a[4] = 0 is
    // ignored even though it is the smallest.
    EXPECT_EQ(AscendingOrder(a, 3), (std::vector<int>{3, 2, 1}));
    // Fewer values than asked for, or none: no order.
    EXPECT_TRUE(AscendingOrder(a, 4 + 1).empty());
    EXPECT_TRUE(AscendingOrder(a, 0).empty());
}

TEST(AscendingOrder, TiesKeepTheirOrderAndTheirPartners)
{
    struct Case {
        std::vector<double> key, second, keyOut, secondOut;
    };
    // Keys 4 sit at positions 1, 2 and 4, and keys 1 at positions 3 and 5. A stable order is
    // therefore 3, 5, 1, 2, 4, which the second column shows directly because its values equal
    // their positions.
    const Case cases[] = {
        {OneBased<double>({2, 1, 2}), OneBased<double>({10, 20, 30}), OneBased<double>({1, 2, 2}),
         OneBased<double>({20, 10, 30})},
        {OneBased<double>({4, 4, 1, 4, 1}), OneBased<double>({1, 2, 3, 4, 5}), OneBased<double>({1, 1, 4, 4, 4}),
         OneBased<double>({3, 5, 1, 2, 4})},
        {OneBased<double>({9.5, -2, 0}), OneBased<double>({0.1, 0.2, 0.3}), OneBased<double>({-2, 0, 9.5}),
         OneBased<double>({0.2, 0.3, 0.1})},
    };
    for (const Case& c : cases) {
        // One order is applied to both columns, so each key keeps its partner.
        const std::vector<int> order = AscendingOrder(c.key, static_cast<int>(c.key.size()) - 1);
        EXPECT_EQ(Arranged(c.key, order), c.keyOut);
        EXPECT_EQ(Arranged(c.second, order), c.secondOut);
    }
}

TEST(AscendingOrder, LargeColumnWithManyTiesMatchesAnExchangeSort)
{
    // 2000 keys with many ties against a plain exchange sort with a strict
    // comparison (never swaps equal keys).
    const int n = 2000;
    std::vector<double> key(n + 1), second(n + 1);
    for (int i = 1; i <= n; ++i) {
        // 7919 = 37 * 214 + 1, so each key is i % 37. That gives keys 0 to 36, each repeated about
        // 54 times.
        key[i] = (i * 7919) % 37;
        // The second column holds the original position, so a tie that got out of order shows up
        // as a falling run among equal keys.
        second[i] = i;
    }
    std::vector<double> k2 = key, s2 = second;
    for (int k = n - 1; k >= 1; --k) {
        for (int j = 1; j <= k; ++j) {
            // The strict `>` never swaps equal keys, which makes this reference sort stable. Pass
            // k leaves the largest of slots 1 to k + 1 in slot k + 1.
            if (k2[j] > k2[j + 1]) {
                std::swap(k2[j], k2[j + 1]);
                std::swap(s2[j], s2[j + 1]);
            }
        }
    }
    const std::vector<int> order = AscendingOrder(key, n);
    EXPECT_EQ(Arranged(key, order), k2);
    EXPECT_EQ(Arranged(second, order), s2);
}

} // namespace
} // namespace vq
