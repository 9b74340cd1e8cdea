#include "foundation/JsonArraySpans.h"
#include "foundation/JsonParse.h"

#include <gtest/gtest.h>

#include <string>

using morvak::ParseJson;

TEST(JsonParse, NestingPastTheLimitFailsWithoutThrowing)
{
    struct Row {
        std::string text;
        bool ok;
    };
    const Row rows[] = {
        {std::string(1000, '[') + std::string(1000, ']'), true},
        {std::string(1001, '['), false},
        {std::string(1001, '[') + std::string(1001, ']'), false},
        {std::string(100000, '['), false},
        {std::string(100000, '{'), false},
        {"{\"a\":", false},
        {"", false},
        {"not json", false},
        {"{\"ret\":0,\"msg\":\"成功\"}", true},
        {"[1] // trailing comment", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 40));
        Json::Value value(7);
        std::string error;
        EXPECT_EQ(ParseJson(row.text, value, &error), row.ok);
        if (!row.ok) {
            EXPECT_TRUE(value.isNull());
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(JsonParse, KeepsUtf8Text)
{
    Json::Value value;
    ASSERT_TRUE(ParseJson("{\"名称\":\"标签\"}", value));
    EXPECT_EQ(value["名称"].asString(), "标签");
}

TEST(JsonParse, TrailingTextRefusedOnRequest)
{
    const struct {
        const char* text;
        bool ok;
    } rows[] = {{"{\"a\":1}", true},
                {"{\"a\":1}  \r\n", true},
                {"{\"a\":1} // note", true},
                {"{\"a\":1} x", false},
                {"{\"a\":1}{}", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        Json::Value value;
        EXPECT_EQ(ParseJson(row.text, value, nullptr, morvak::JsonTrailingText::Refuse), row.ok);
        EXPECT_TRUE(ParseJson(row.text, value));
    }
}

TEST(JsonParse, WhatPassesAsAPlainObjectParsesAsThatObject)
{
    const struct {
        const char* text;
        bool plain;
    } rows[] = {
        {R"({"sku":"A-1","名称":"商品 1"})", true},
        {" {\"n\" : -12 , \"z\":0}\r\n", true},
        {"{}", true},
        {R"({"a":"x\"y"})", false},   // escape
        {"{\"a\":\"x\ty\"}", false},  // control character
        {R"({"a":01})", false},       // leading zero
        {R"({"a":1234567890123456})", false},
        {R"({"a":1.5})", false},
        {R"({"a":true})", false},
        {R"({"a":{}})", false},
        {R"({"a":"1",})", false},
        {R"({"a" "1"})", false},
        {R"({"a":"1"} x)", false},
        {R"({"a":"1")", false},
        {R"(["a"])", false},
        {"{\"a\":\"1\"} // note", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(morvak::IsPlainJsonObject(row.text), row.plain);
        Json::Value value;
        if (row.plain) {
            EXPECT_TRUE(ParseJson(row.text, value, nullptr, morvak::JsonTrailingText::Refuse) && value.isObject());
        }
    }
}
