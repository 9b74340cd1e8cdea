#include "foundation/JsonParse.h"

#include <exception>
#include <memory>

#include <json/reader.h>

namespace morvak {

namespace {

std::unique_ptr<Json::CharReader> NewStrictReader(JsonTrailingText trailing)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = kJsonMaxDepth;
    builder["failIfExtra"] = trailing == JsonTrailingText::Refuse;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// The thread's reader for the mode, made once: a reader starts every parse afresh.
Json::CharReader& StrictReader(JsonTrailingText trailing)
{
    thread_local const std::unique_ptr<Json::CharReader> ignoring = NewStrictReader(JsonTrailingText::Ignore);
    thread_local const std::unique_ptr<Json::CharReader> refusing = NewStrictReader(JsonTrailingText::Refuse);
    return trailing == JsonTrailingText::Refuse ? *refusing : *ignoring;
}

}  // namespace

bool ParseJson(std::string_view text, Json::Value& out, std::string* error)
{
    return ParseJson(text, out, error, JsonTrailingText::Ignore);
}

bool ParseJson(std::string_view text, Json::Value& out, std::string* error, JsonTrailingText trailing)
{
    out = Json::Value();
    std::string reason;
    bool ok = false;
    try {
        ok = StrictReader(trailing).parse(text.data(), text.data() + text.size(), &out, &reason);
    } catch (const std::exception& e) {
        reason = e.what();
        ok = false;
    }
    if (!ok) {
        out = Json::Value();
        if (error) *error = reason.empty() ? "does not parse" : reason;
    }
    return ok;
}

}  // namespace morvak
