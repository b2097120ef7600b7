#include "state/SavedRanges.h"

#include <cmath>
#include <cstdio>
#include <variant>

namespace holdout {
namespace {

template <class T>
struct Range {
    T playerdata::*member;
    T low;
    T high;
};

struct SavedRange {
    const char* name;
    std::variant<Range<int32_t>, Range<float>> range;
};

using P = playerdata;
using I = Range<int32_t>;
using F = Range<float>;
constexpr int32_t kCounts = SavedRanges::countCeiling;
constexpr int32_t kRounds = SavedRanges::mostRounds;

// Every saved number but weaponnow, in member order. Flags need no range: any byte reads as true
// or false. weaponnow is an index that each of its readers checks against its own list (the
// town's weapon rack, the weapon system, the shop), with a warning of its own where it matters.
const SavedRange kRanges[] = {
    {"jam", I{&P::jam, 1, 3}},
    {"daysurvive", I{&P::daysurvive, 0, kCounts}},
    {"jumlahmedkit", I{&P::jumlahmedkit, 0, 6}},
    {"healAmmount", I{&P::healAmmount, 13, 13}},
    {"zombieroaming", I{&P::zombieroaming, 0, 100}},
    {"batasmobspawn", I{&P::batasmobspawn, 0, 30}},
    {"killcount", I{&P::killcount, 0, kCounts}},
    {"point", I{&P::point, 0, kCounts}},
    {"jumlahpelururifle", I{&P::jumlahpelururifle, 0, kRounds}},
    {"jumlahpelurushotgun", I{&P::jumlahpelurushotgun, 0, kRounds}},
    {"maxholdrifle", I{&P::maxholdrifle, 300, 300}},
    {"maxholdshotgun", I{&P::maxholdshotgun, 80, 80}},
    {"health", F{&P::health, SavedRanges::lowestHealth, 100.f}},
    {"maxcastingloottime", F{&P::maxcastingloottime, 0.1f, 60.f}},
    {"maxhealtime", F{&P::maxhealtime, 0.1f, 60.f}},
    {"areadengarzombie", F{&P::areadengarzombie, 0.f, 500.f}},
    {"jumlahpelurusniper", I{&P::jumlahpelurusniper, 0, kRounds}},
    {"maxholdsniper", I{&P::maxholdsniper, 30, 30}},
    {"mwammonow", I{&P::mwammonow, 0, 0}},
    {"mwammocarrynow", I{&P::mwammocarrynow, 0, 0}},
};

std::string text(int32_t v) { return std::to_string(v); }

std::string text(float v) {
    if (std::isnan(v)) return "not a number";
    char s[32];
    std::snprintf(s, sizeof s, "%.9g", static_cast<double>(v));
    return s;
}

std::string span(int32_t low, int32_t high) { return low == high ? text(low) : text(low) + " to " + text(high); }
std::string span(float low, float high) { return low == high ? text(low) : text(low) + " to " + text(high); }

int32_t within(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }
float within(float v, float low, float high) {
    if (std::isnan(v)) return low;
    return v < low ? low : v > high ? high : v;
}

void tell(const SavedRanges::Adjusted& a, const std::string& range) {
    const std::string line = "holdout: the saved " + a.field + " (" + a.loaded + ") is outside what the game reaches (" +
                             range + "); play goes on with " + a.kept + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace

std::vector<SavedRanges::Adjusted> SavedRanges::keepInRange(playerdata& record) {
    std::vector<Adjusted> changed;
    for (const SavedRange& r : kRanges) {
        std::visit(
            [&](const auto& range) {
                auto& value = record.*range.member;
                const auto kept = within(value, range.low, range.high);
                // Only a value the rules cannot reach is changed (-0 health is 0 health; not a
                // number equals nothing).
                if (kept == value) return;
                changed.push_back({r.name, text(value), text(kept)});
                value = kept;
                tell(changed.back(), span(range.low, range.high));
            },
            r.range);
    }
    return changed;
}

} // namespace holdout
