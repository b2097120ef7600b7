#pragma once
// assets/tuning.json: the balance and look figures of content-independent rules (shop prices,
// body-part damage factors, the phases' light, the zombies' speeds, reach and hearing, the
// player's hold times). Each entry names one group and gives any of its values; a value left out
// keeps its default (state/Tuning.h). Read with the town and with the shop; checked whole before
// anything changes, with ranges, so a bad value names the file, line and key.
#include <memory>

namespace holdout {

class TemplateLibrary;

inline constexpr const char* kTuningFile = "tuning.json";

// The groups tuning.json names: "shop", "body parts", "morning look", "afternoon look",
// "night look", "lit night look", "zombies", "player".
std::shared_ptr<const TemplateLibrary> tuningTemplates();

} // namespace holdout
