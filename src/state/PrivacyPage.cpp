/*
 * Looks the address up afresh on each call; opening is delegated to Files.
 */
#include "state/PrivacyPage.h"

#include "platform/core/Files.h"

#include <cstdlib>

namespace holdout::privacypage {

std::string configuredAddress() {
    // A variable set to empty counts as unset.
    if (const char* url = std::getenv(kAddressVariable); url && *url) return url;
    return std::string(kDefaultAddress);
}

void open(const std::string& address) { Files::openUrl(address); }

} // namespace holdout::privacypage
