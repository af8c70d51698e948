#include <gtest/gtest.h>

#include <set>

#include "shell/invoke_key.hpp"

namespace zhezhai::shell {
namespace {

TEST(InvokeKey, IsTwentyCharactersOfTheAlphabet) {
    for (int i = 0; i < 50; ++i) {
        std::string key = make_invoke_key();
        ASSERT_EQ(key.size(), 20u);
        for (char c : key) EXPECT_NE(kInvokeKeyAlphabet.find(c), std::string_view::npos) << key;
    }
}

TEST(InvokeKey, IsNewOnEveryCall) {
    std::set<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.insert(make_invoke_key());
    EXPECT_EQ(keys.size(), 200u);
}

TEST(InvokeKey, EncodesFourBytesAsFiveCharacters) {
    // The reference vector of the Z85 encoding: 86 4F D2 6F B5 59 F7 5B is "HelloWorld".
    std::array<std::uint8_t, 16> bytes{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B,
                                       0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    EXPECT_EQ(z85_encode(bytes), "HelloWorldHelloWorld");
    EXPECT_EQ(z85_encode({}), "00000000000000000000");
    std::array<std::uint8_t, 16> ones;
    ones.fill(0xFF);
    EXPECT_EQ(z85_encode(ones), "%nSc0%nSc0%nSc0%nSc0");
}

TEST(InvokeKey, ComparesWholeKeys) {
    EXPECT_TRUE(keys_equal("abcde", "abcde"));
    // One differing byte at the start, in the middle and at the end: every byte counts.
    for (std::string_view other : {"xbcde", "abXde", "abcdf"}) EXPECT_FALSE(keys_equal("abcde", other)) << other;
    EXPECT_FALSE(keys_equal("abcde", "abcd"));
    EXPECT_FALSE(keys_equal("abcde", ""));
}

}  // namespace
}  // namespace zhezhai::shell
