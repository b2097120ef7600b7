#pragma once
// Streams the reader must accept and streams it must refuse, shared by the tests and by the
// generator of the fuzzing corpus.
#include "state/playerdata.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holdout::test {

struct StreamCase {
    std::string name;
    std::vector<uint8_t> bytes;
    std::optional<playerdata> expected; // none: the reader must refuse it
};

// The record the cases are built from.
playerdata caseRecord();
std::vector<StreamCase> acceptedStreams();
std::vector<StreamCase> refusedStreams();

} // namespace holdout::test
