#pragma once
// UTF-8 helpers for text editing: text fields count, move and cut by code points (so "ñ" is one
// character), while strings stay UTF-8 everywhere else. Invalid bytes decode as U+FFFD.

#include <string>
#include <string_view>

namespace engine::utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::string Encode(char32_t codePoint);
// The number of code points.
size_t Length(std::string_view text);

} // namespace engine::utf8
