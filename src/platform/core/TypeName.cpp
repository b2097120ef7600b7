/*
 * Turns the mangled name in a type_info into a short readable one, by demangling it and then
 * cutting the namespace qualifiers out of the text.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace holdout {

namespace {

// Drops every "name::" qualifier, also inside template arguments.
std::string stripNamespaces(std::string full) {
    // Goes first because its brackets and space end words, so the loop below would leave it in the
    // output.
    static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    for (size_t at; (at = full.find(kAnonymous)) != std::string::npos;) full.erase(at, kAnonymous.size());
    std::string out;
    size_t wordStart = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char ch = full[i];
        if (ch == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out.resize(wordStart);
            ++i;
            continue;
        }
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) wordStart = out.size() + 1;
        out.push_back(ch);
    }
    return out;
}

} // namespace

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free has to release it.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return stripNamespaces(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace holdout
