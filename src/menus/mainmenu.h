#pragma once
// The main menu: continue or start a game, the light-effect switch, credits, the warning panel
// once per launch, and the loading screen into the town.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Routine.h"

#include <span>

namespace holdout {

class Slider;
class Text;
class Toggle;
class AnimationPlayer;
struct storagefunction;

struct mainmenu : ComponentOf<mainmenu> { // main menu
    Ref<Slider> sliderloading;     // loading bar
    ObjectRef canvasloading;       // loading screen
    ObjectRef canvasmenu;          // menu screen
    ObjectRef tombolcontinue;      // the Continue button
    ObjectRef peringatan;          // warning panel
    ObjectRef lighteffect;         // carries the light-effect toggle
    Ref<AnimationPlayer> animasi;         // camera animator (credits view)
    Ref<Text> teksloading;         // loading tip text
    ObjectRef postprocessing;

    void declareReferences(ReferenceList& refs) const override;
    void onSetUp() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<mainmenu>> operations();

    void continuegame();
    void loadgame(int level);
    void tekanlighteffect();            // press: flip the light-effect switch
    void ubahanimasikamera(bool value); // change camera animation: to or from the credits
    void preloading();                  // shows the loading screen and starts the load

private:
    void kondisikanlighteffect(bool value); // sets the post-processing to match
    Routine loadscene(int nilai);           // the loading routine (nilai: value, unused)
    Toggle* toggle() const;

    Ref<storagefunction> saveload; // the scene's storage bridge
};

} // namespace holdout
