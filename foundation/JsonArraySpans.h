#pragma once
// The elements of a JSON array text found without parsing them, so that each can be parsed on its
// own: top-level commas and the closing bracket are looked for outside strings and comments.

#include <cstddef>
#include <string_view>
#include <vector>

namespace morvak {

struct JsonSpan {
    size_t offset = 0;
    size_t length = 0;
};

// Replaces elements with the spans of the array's elements, each with the white space and comments
// around it. False when the text does not start (after white space and comments) with an array of
// elements that are not blank, when brackets nest deeper than maxDepth or do not close; the caller
// then parses the text whole. True says nothing of whether an element parses.
bool SplitJsonArray(std::string_view text, std::vector<JsonSpan>& elements, int maxDepth);

// Whether the text is an object of plain members only: keys and string values without escapes or
// control characters, integer values of up to 15 digits, between white space. Such a text surely
// parses; false says only that it must be parsed to be known.
bool IsPlainJsonObject(std::string_view text);

}  // namespace morvak
