#pragma once
// The real town with the player's settings (settings.json in the test's data directory, with
// this launch's overrides on top) and a way to the pause screen's parts by name.
#include "RealTownFixture.h"

#include "menus/PauseMenu.h"
#include "settings/GameSettings.h"

#include <string>
#include <utility>
#include <vector>

namespace holdout::test {

template <class Base>
class WithSettings : public Base {
protected:
    // A launch of the town as the base class starts it, with the settings service registered.
    void playFrom(const std::function<void(NilaiPlayer&)>& save) {
        const std::function<void(Engine&)> earlier = this->onEngine;
        this->onEngine = [this, earlier](Engine& e) {
            if (earlier) earlier(e);
            GameSettings& s = e.registerService<GameSettings>();
            s.loadFrom(settingsPath());
            for (const auto& [key, value] : overrides) s.override(key, value);
            settings = &s;
        };
        Base::playFrom(save);
        this->onEngine = earlier;
    }
    std::string settingsPath() const { return (this->dir / std::string(GameSettings::fileName)).string(); }

    PauseMenu* pauseMenu() const { return this->engine->template findComponent<PauseMenu>(); }
    // A part of the pause screen by its path below the canvas, "Pause/Choices/Resume" for example.
    SceneObject* pausePart(const std::string& path) const { return this->named(path); }
    SceneObject* pauseButton() const { return this->named("Game Display/Pause Button"); }
    bool panelShown() const { return this->shown(ObjectRef(pausePart("Pause"))); }

    void press(Key k) {
        this->input->keyDown(k);
        this->frames(1);
        this->input->keyUp(k);
        this->frames(1);
    }

    std::vector<std::pair<std::string, float>> overrides;
    GameSettings* settings = nullptr;
};

} // namespace holdout::test
