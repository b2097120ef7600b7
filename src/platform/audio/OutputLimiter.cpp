/*
 * Works out how loud a frame could get and the one gain that holds it below the ceiling. The
 * voices' gains must be mixed before worstPeak reads them; its sum goes to update, which asks
 * shaped for the target and moves the stored gain towards it.
 */
#include "platform/audio/OutputLimiter.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace holdout {

float OutputLimiter::worstPeak(const std::vector<AudioVoice>& voices, size_t heard) {
    std::vector<float>& levels = levels_;
    levels.clear();
    for (const AudioVoice& v : voices) {
        const float loudest = v.loop ? v.clip->peak() : v.clip->peakFrom(v.position - kLookBackSeconds);
        levels.push_back(v.gain * loudest * (v.spatial ? 1.f : kCentreShare));
    }
    // Whichever voices the device keeps, none adds more than the loudest `heard` together.
    if (levels.size() > heard) {
        std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(heard), levels.end(),
                         std::greater<>());
        levels.resize(heard);
    }
    float sum = 0.f;
    for (const float l : levels) sum += l;
    return sum;
}

float OutputLimiter::shaped(float worstPeak) {
    if (worstPeak <= kKnee) return worstPeak;
    const float room = kCeiling - kKnee;
    return kKnee + room * std::tanh((worstPeak - kKnee) / room);
}

float OutputLimiter::update(float worstPeak, double seconds) {
    // Dividing the bent level by the raw one gives a gain: a worst peak of 1.0 is shaped to about
    // 0.83, so each voice is scaled by 0.83.
    const float wanted = worstPeak > kKnee ? shaped(worstPeak) / worstPeak : 1.f;
    if (wanted <= gain_) {
        gain_ = wanted;
    } else {
        // Exponential release is independent of frame rate: after 0.3 s about 63% of the gap is
        // closed, however many frames that took.
        const float keep = static_cast<float>(std::exp(-std::max(0.0, seconds) / kReleaseSeconds));
        gain_ = wanted - (wanted - gain_) * keep;
    }
    return gain_;
}

} // namespace holdout
