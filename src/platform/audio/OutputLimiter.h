#pragma once
// Keeps the mixed output under full scale while leaving an ordinary moment as it was mixed.
//
// Every heard voice adds at most its gain times the loudest sample it still has to play to one
// output channel (panning never raises a channel above the voice's own gain, and a voice heard
// from nowhere in particular sits in the middle, where a constant-power panner gives each
// channel 1/sqrt(2) of it), so their sum is the worst the output can reach. Up to a knee that sum passes untouched; above it, it is bent
// softly towards a ceiling below full scale by one gain shared by every voice, so the sounds
// keep their loudness against each other and the player's volumes keep their meaning. The gain
// falls in the very frame a loud sound starts (no overshoot) and comes back over a release time,
// so the sounds left after a burst of gunfire do not jump back up.
#include <cstddef>
#include <vector>

namespace holdout {

struct AudioVoice;

class OutputLimiter {
public:
    static constexpr float kKnee = 0.5f;       // -6 dBFS: below this the mix is left alone
    static constexpr float kCeiling = 0.89f;   // -1 dBFS: the output's headroom
    static constexpr float kReleaseSeconds = 0.3f;
    // Looping voices drift from the device's own clock, so they count their whole clip's peak;
    // a one-shot counts from a little before where it is.
    static constexpr double kLookBackSeconds = 0.05;
    // The most of a centred voice that reaches either channel.
    static constexpr float kCentreShare = 0.7072f;

    // The worst output level of the `heard` loudest of `voices` at their mixed gains.
    float worstPeak(const std::vector<AudioVoice>& voices, size_t heard);
    // What the limiter makes of a worst level: itself up to the knee, then bending towards the ceiling.
    static float shaped(float worstPeak);

    // Takes this frame's worst level and its length; returns the gain for every voice.
    float update(float worstPeak, double seconds);
    float gain() const { return gain_; }

private:
    float gain_ = 1.f;
    std::vector<float> levels_; // kept between frames so a frame allocates nothing
};

} // namespace holdout
