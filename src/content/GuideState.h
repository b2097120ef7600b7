#pragma once
// What the game remembers of its guidance between games, apart from the save: whether the
// first-day hints have been seen through. It is the settings' key "hints_done" (settings.json,
// never the save); an engine without the settings service remembers nothing, so the hints show
// on every first day there.
namespace holdout {

class Engine;

class GuideState {
public:
    static constexpr const char* kHintsDone = "hints_done";

    // Whether the first-day hints were seen through in an earlier game.
    static bool hintsDone(const Engine& engine);
    // Remembers that they were (written to the settings file at once).
    static void markHintsDone(Engine& engine);
};

} // namespace holdout
