// SHA-256 taken a block at a time, against the digests of Python's hashlib
// (sha256_cases.py beside this file): texts, contents of every length
// round a block's end, and large ones, each added whole and in pieces of
// many sizes.
#include "platform/basic/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vq::Sha256;

std::vector<uint8_t> Content(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t k = 0; k < n; ++k)
        bytes[k] = uint8_t((k * 131 + k / 7) % 256);
    return bytes;
}

struct Known {
    size_t length;
    const char* digest;
};

const Known kContents[] = {
    {1, "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d"},
    {55, "0ba6bc782735d917a64064877efe5dc6a8b0cea5905b9342711bd4698f256d71"},
    {56, "9826be3a5ed7ea6362abf4735ea9fd3824d90de789a9e09d42a3788ce31752b2"},
    {63, "5fe9fbf2af7de5db93fb42d0aba5e6435506d9a21370537e5668e630ec278b7c"},
    {64, "58affdb9b167c9d4a1259e484490f003a9edda5f01120f9dae26a447568d8453"},
    {65, "0c87cc9cf49d2f42248268eb12e2c45dbde9dba653e09557fa9da754cbbc5fd6"},
    {119, "e353ee1d28a1e87c41f1bc1692f38e1b56d4728bc37ce0a5d30a4f26fc91c5cb"},
    {120, "ba81f8eb292e888ad2a5f37a0f0dff5842cf3a2e62409fc647db478ade00644f"},
    {127, "01a38319088fb669a13a215aac92661da8a20de9b708d7c529f832141f7cb40e"},
    {128, "1bdc19682aac8a1218052891d74da5979fe905d1b88ca779c642dd8004c63492"},
    {1000, "eda00c3bf54490215a8b59aa5e78c56892f8616757607317088ccb12821c88c8"},
    {65553, "2f9cbfb09485da1b6106165f6cbf28b76eb2eba932dc059fa51b088873e8eaa8"},
    {3145733, "4e1d52e0cbe1d869ae49a5667f73fadb81fa8dde8dbe19e5a42c4e32aec2d3e3"},
};

std::string InPieces(const std::vector<uint8_t>& bytes, size_t piece)
{
    Sha256 sum;
    for (size_t at = 0; at < bytes.size(); at += piece)
        sum.Add(bytes.data() + at, std::min(piece, bytes.size() - at));
    return sum.FinishHex();
}

TEST(Sha256, TextsAsTheStandardsExamples)
{
    const struct {
        const char* text;
        const char* digest;
    } texts[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& t : texts) {
        Sha256 sum;
        sum.Add(t.text, std::string(t.text).size());
        EXPECT_EQ(sum.FinishHex(), t.digest) << '"' << t.text << '"';
    }
}

TEST(Sha256, ContentsWholeAndInPiecesAsHashlib)
{
    for (const Known& known : kContents) {
        const std::vector<uint8_t> bytes = Content(known.length);
        for (size_t piece : {size_t(1), size_t(3), size_t(63), size_t(64), size_t(65), size_t(1000),
                             size_t(1) << 20, known.length + 1}) {
            // The large contents in large pieces only: the small ones try
            // every way a piece meets a block's end.
            if (piece < 64 && piece != 63 && known.length > 70000)
                continue;
            EXPECT_EQ(InPieces(bytes, piece), known.digest) << known.length << " bytes in pieces of " << piece;
        }
    }
}

TEST(Sha256, FinishStartsAnew)
{
    const std::vector<uint8_t> bytes = Content(1000);
    Sha256 sum;
    sum.Add(bytes.data(), 500);
    (void)sum.Finish();
    sum.Add(bytes.data(), bytes.size());
    EXPECT_EQ(sum.FinishHex(), "eda00c3bf54490215a8b59aa5e78c56892f8616757607317088ccb12821c88c8");
    sum.Add(bytes.data(), 3);
    sum.Reset();
    EXPECT_EQ(sum.FinishHex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

} // namespace
