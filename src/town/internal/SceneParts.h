#pragma once
// Small steps the controller's files share: show or hide an object, write a text, reach the
// slider or animator an object carries. Each one skips a part the scene left unset.
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>
#include <variant>

namespace holdout::townparts {

inline void show(const ObjectRef& object, bool on) {
    if (SceneObject* o = object.get()) o->setActive(on);
}

inline void setText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->setText(std::move(value));
}

inline Slider* sliderOn(const ObjectRef& object) {
    SceneObject* o = object.get();
    return o ? o->getComponent<Slider>() : nullptr;
}

inline AnimationPlayer* animatorOn(const ObjectRef& object) {
    SceneObject* o = object.get();
    return o ? o->getComponent<AnimationPlayer>() : nullptr;
}

// A bool argument; anything else reads as false.
inline bool boolArg(const MessageArg& arg) { return std::holds_alternative<bool>(arg) && std::get<bool>(arg); }

} // namespace holdout::townparts
