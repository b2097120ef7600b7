#pragma once
// Readable names of C++ types for log lines and error messages.
#include <string>
#include <typeinfo>

namespace holdout {

// The demangled type name without its namespaces ("Weapon", not "holdout::Weapon").
std::string readableTypeName(const std::type_info& type);

} // namespace holdout
