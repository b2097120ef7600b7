#pragma once
// The main menu's way out of the program.
//
// On a desktop the menu has a Quit button that ends the program at once, and Escape (or a pad's
// B) on the menu asks first: a small panel whose buttons quit or stay; Escape again stays. From
// the credits Escape goes back to the menu; while the warning panel or the loading screen is up
// it does nothing. On a phone there is no Quit button: the platform's back gesture, which
// arrives as Escape, leaves from the main menu at once, as apps there do at their first screen.
//
// Leaving asks the program through ExitRequest; nothing needs saving here, since the menu saved
// when it opened and a day in the town is never saved half way.
#include "platform/core/Component.h"
#include "platform/core/Message.h"

#include <span>

namespace holdout {

class AnimationPlayer;
struct SettingsMenu;

struct QuitPrompt : ComponentOf<QuitPrompt> {
    ObjectRef panel;               // the "Quit Holdout?" panel, hidden until asked
    ObjectRef menuScreen;          // the menu's canvas, hidden once a load starts
    ObjectRef warning;             // the warning panel
    Ref<AnimationPlayer> camera;   // its bool "credit" is true while the credits are shown
    Ref<SettingsMenu> settings;    // the menu's Settings panel
    bool phone = false;            // leave on Escape without asking, and have no Quit button

    void declareReferences(ReferenceList& refs) const override;
    void onTick() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<QuitPrompt>> operations();

    void ask();   // shows the panel
    void stay();  // hides it
    void leave(); // ends the program

private:
    void back(); // what Escape does, by what the menu shows
};

} // namespace holdout
