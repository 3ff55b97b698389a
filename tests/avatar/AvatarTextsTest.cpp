// The avatar's stored texts: the colour text and the seventeen-entry map.
#include "avatar/AvatarColor.h"
#include "avatar/AvatarMap.h"

#include <gtest/gtest.h>

namespace halden {
namespace {

using engine::Color;

// These tests pin the exact texts in which an avatar is stored: a colour as a hash and six hex
// digits, and the map as JSON with a fixed key order. Each goes both ways, writing a value and
// reading it back, and then feeds in texts that must be refused. They work on plain values, with
// no scene and no state shared between tests.
TEST(AvatarColor, WritesHashAndTwoUpperCaseDigitsPerChannelTruncated) {
    const struct {
        Color color;
        const char* text;
    } cases[] = {
        {Color::White(), "#FFFFFF"},
        {Color::Black(), "#000000"},
        {{1, 1, 1, 0}, "#FFFFFF"},                 // alpha is not stored
        {{0.5f, 0.25f, 0.999f}, "#7F3FFE"},       // 127.5, 63.75, 254.7: truncated toward zero
        {Color::FromRgb(0xAB12CD), "#AB12CD"},
        {{1.5f, -0.2f, 0.0f}, "#FF0000"},          // kept in range
    };
    for (const auto& c : cases) EXPECT_EQ(AvatarColor::ToText(c.color), c.text);
}

TEST(AvatarColor, EveryEightBitColourReadsAndWritesBackTheSameText) {
    // Saving an avatar again must never darken it: 244 / 255 × 255 is 243.99998 in floats.
    for (unsigned v = 0; v < 256; ++v) {
        // The channels run through the bytes in different orders, so swapped channels would show.
        // As 7 and 256 share no factor, the third also takes each of the 256 values. For v = 100
        // they are 100, 155 and 700 % 256 = 188, giving "#649BBC".
        const unsigned rgb = (v << 16) | ((255 - v) << 8) | (v * 7 % 256);
        const std::string text = AvatarColor::ToText(Color::FromRgb(rgb));
        auto read = AvatarColor::FromText(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(AvatarColor::ToText(*read), text);
        // The text holds no alpha, so a colour read back is opaque.
        EXPECT_EQ(read->a, 1.0f);
    }
}

TEST(AvatarColor, ReadsOnlyTheStoredForm) {
    EXPECT_EQ(AvatarColor::ToText(*AvatarColor::FromText("#ff80aa")), "#FF80AA") << "either case of digit";
    // Length, hash and digits are each tested: "#FFFFF " has the right seven bytes but ends in a
    // space, and the emoji takes four bytes in UTF-8, making that text nine bytes long.
    for (const char* bad : {"", "#", "#FFF", "FFFFFF", "#FFFFFF00", "#GG0000", " #FFFFFF", "#FFFFF ", "rojo", "#FFFF😀"})
        EXPECT_FALSE(AvatarColor::FromText(bad)) << bad;
}

TEST(AvatarMap, HasTheSeventeenStoredKeysInTheirOrderAllEmpty) {
    // The spellings, odd ones included, are the stored keys themselves and have to match letter
    // for letter.
    const std::vector<std::string> expected = {
        "HairColor",           "HairSprite",           "SkinColor",             "FaceSprite",           "AcesssoryBeardSprite",
        "AcesssoryBeardColor", "AcessesoryEyesSprite", "AcessesoryEyesColor",   "AcessesoryHeadSprite", "AcessesoryHeadColor",
        "AcessesoryHearsSprite", "AcessesoryHearsColor", "AcessesoryMouthSprite", "AcessesoryMouthColor", "AcessesoryNeckSprite",
        "AcessesoryNeckColor", "BackgroundSprite"};
    AvatarMap map;
    std::vector<std::string> keys;
    for (const auto& [k, v] : map.entries()) {
        keys.push_back(k);
        EXPECT_EQ(v, "");
    }
    EXPECT_EQ(keys, expected);
    // The last key is set before the first, to show that the order of Set calls does not move the
    // entries.
    map.Set("BackgroundSprite", "avatar/bg_sky");
    map.Set("HairColor", "#112233");
    EXPECT_EQ(map.entries().front(), (std::pair<std::string, std::string>{"HairColor", "#112233"})) << "overwritten in place";
    EXPECT_EQ(map.entries().size(), 17u);
    // The first 45 characters are enough to show the key order, the lack of spaces and an empty
    // value written as "".
    EXPECT_EQ(map.ToJsonText().substr(0, 45), R"({"HairColor":"#112233","HairSprite":"","SkinC)");
}

TEST(AvatarMap, ReadsCloudValuesAsTextsAndKeepsUnknownKeysAfterTheSeventeen) {
    auto map = AvatarMap::FromJsonText(R"({"Zeta":"x","HairSprite":"avatar/hair_bob","SkinColor":null,"HairColor":7,"FaceSprite":{"a":1}})");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Get("HairSprite"), "avatar/hair_bob");
    EXPECT_EQ(map->Get("SkinColor"), "");
    EXPECT_EQ(map->Get("HairColor"), "7");
    EXPECT_EQ(map->Get("FaceSprite"), R"({"a":1})");
    EXPECT_EQ(map->Get("BackgroundSprite"), "") << "a missing key reads empty";
    // Seventeen fixed keys plus Zeta, which moves to the end although it came first in the input.
    ASSERT_EQ(map->entries().size(), 18u);
    EXPECT_EQ(map->entries().back().first, "Zeta");
    // After the first reading each value is a text, so writing and reading again changes nothing.
    EXPECT_EQ(AvatarMap::FromJsonText(map->ToJsonText()), map);
    // Valid JSON that is not an object is refused just like broken JSON.
    for (const char* bad : {"", "[]", "\"HairSprite\"", "{", "null", "{\"a\":}"}) EXPECT_FALSE(AvatarMap::FromJsonText(bad)) << bad;
}

} // namespace
} // namespace halden
