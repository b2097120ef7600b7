#pragma once
// The privacy-policy page the main menu links to: where it is, and opening it in the system's
// browser. Only http and https addresses are opened (Files::openUrl refuses the rest).
#include <string>
#include <string_view>

namespace holdout::privacypage {

inline constexpr std::string_view kDefaultAddress = "https://holdout.example/privacy";
// Overrides the address for a build or a test run.
inline constexpr const char* kAddressVariable = "HOLDOUT_PRIVACY_URL";

// The default address unless the environment names another.
std::string configuredAddress();
// Opens `address` in the system's browser; nothing for an address that is not http or https.
void open(const std::string& address);

} // namespace holdout::privacypage
