#pragma once
// Small helpers shared by the audio tests.
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

#include <cmath>
#include <string>
#include <vector>

namespace holdout::testing {

// A clip of exactly `seconds` (at 1000 samples a second unless told otherwise).
inline SoundClipPtr clipOf(double seconds, int rate = 1000, std::string name = "tone") {
    return SoundClip::make(std::move(name), rate, std::vector<float>(static_cast<size_t>(std::llround(seconds * rate)), 0.25f));
}

// A source that only plays when told to.
inline SoundSource& quietSource(Engine& engine, const std::string& name, SoundClipPtr clip = nullptr) {
    SoundSource& s = engine.createObject(name).addComponent<SoundSource>();
    s.playWhenActive = false;
    s.clip = std::move(clip);
    return s;
}

// A source that plays its clip whenever it is enabled; it starts disabled.
inline SoundSource& playWhenEnabled(Engine& engine, const std::string& name, SoundClipPtr clip, bool loop = true) {
    SceneObject& o = engine.createObject(name);
    SoundSource& s = o.addComponent<SoundSource>();
    s.setEnabled(false);
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
}

} // namespace holdout::testing
