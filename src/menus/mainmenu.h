#pragma once
// The main menu: continue or start a game, the light-effect switch, credits, the warning panel
// once per launch, and the loading screen into the town.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace holdout {

class Slider;
class Text;
class Toggle;
class Animator;
struct storagefunction;

struct mainmenu : Behaviour<mainmenu> {
    Ref<Slider> sliderloading;
    ObjectRef canvasloading;
    ObjectRef canvasmenu;
    ObjectRef tombolcontinue;
    ObjectRef peringatan;
    ObjectRef lighteffect; // carries the toggle
    Ref<Animator> animasi;
    Ref<Text> teksloading;
    ObjectRef postprocessing;

    void declareReferences(ReferenceList& refs) const override;
    void start() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;

    void continuegame();
    void loadgame(int level);
    void tekanlighteffect();
    void ubahanimasikamera(bool value);
    void preloading();

private:
    void kondisikanlighteffect(bool value);
    Routine loadscene(int nilai);
    Toggle* toggle() const;

    Ref<storagefunction> saveload;
};

} // namespace holdout
