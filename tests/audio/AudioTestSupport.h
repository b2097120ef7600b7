#pragma once
// Small helpers shared by the audio tests.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

#include <cmath>
#include <string>
#include <vector>

namespace holdout::testing {

// A clip of exactly `seconds` (at 1000 samples a second unless told otherwise).
inline AudioClipPtr clipOf(double seconds, int rate = 1000, std::string name = "tone") {
    return AudioClip::make(std::move(name), rate, std::vector<float>(static_cast<size_t>(std::llround(seconds * rate)), 0.25f));
}

// A source that only plays when told to.
inline AudioSource& quietSource(Engine& engine, const std::string& name, AudioClipPtr clip = nullptr) {
    AudioSource& s = engine.createObject(name).addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    return s;
}

// A source that plays its clip whenever it is enabled; it starts disabled.
inline AudioSource& playWhenEnabled(Engine& engine, const std::string& name, AudioClipPtr clip, bool loop = true) {
    SceneObject& o = engine.createObject(name);
    AudioSource& s = o.addComponent<AudioSource>();
    s.setEnabled(false);
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
}

} // namespace holdout::testing
