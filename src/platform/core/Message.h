#pragma once
// The argument of a named message.
#include <string>
#include <variant>

namespace holdout {

using MessageArg = std::variant<std::monostate, float, int, bool, std::string>;

inline float messageFloat(const MessageArg& arg, float fallback = 0.f) {
    if (const float* f = std::get_if<float>(&arg)) return *f;
    if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return fallback;
}

} // namespace holdout
