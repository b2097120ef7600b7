#include "content/sounds/GameSounds.h"

#include "content/sounds/GameSoundRecipes.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace holdout {
namespace {

constexpr bool listedInOrder() {
    for (size_t i = 0; i < kAllGameSounds.size(); ++i)
        if (static_cast<size_t>(kAllGameSounds[i]) != i) return false;
    return true;
}
static_assert(kAllGameSounds.size() == static_cast<size_t>(GameSound::ZombieBite) + 1, "a sound is missing from kAllGameSounds");
static_assert(listedInOrder(), "kAllGameSounds must list every sound in the order of the enum");

} // namespace

GameSounds::GameSounds(Engine&) : clips_(synthesizeAll()) {}

// The sounds do not depend on each other, so a few threads make them side by side, longest
// first; on a phone's slower cores this keeps the game's start short.
std::array<SoundClipPtr, kAllGameSounds.size()> GameSounds::synthesizeAll() {
    std::array<SoundRecipe, kAllGameSounds.size()> recipes;
    std::array<size_t, kAllGameSounds.size()> order{};
    for (size_t i = 0; i < kAllGameSounds.size(); ++i) {
        recipes[i] = gameSoundRecipe(kAllGameSounds[i]);
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return recipes[a].duration() > recipes[b].duration(); });

    std::array<SoundClipPtr, kAllGameSounds.size()> clips;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < order.size();) {
            const size_t i = order[k];
            clips[i] = recipes[i].synthesize(std::string(gameSoundName(kAllGameSounds[i])));
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> helpers;
    for (unsigned h = 1; h < std::min(cores, 4u); ++h) helpers.emplace_back(work);
    work();
    helpers.clear(); // joins: a helper may still be finishing its last sound
    return clips;
}

} // namespace holdout
