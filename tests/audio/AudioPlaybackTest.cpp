// Playback timing of sources without a sound device: lengths, loops, one-shots, sources that
// play while enabled, the global pause and where spatial sources are heard from.
#include "AudioTestSupport.h"

#include "platform/audio/SoundListener.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

#include <gtest/gtest.h>

using namespace holdout;
using holdout::testing::clipOf;
using holdout::testing::playWhenEnabled;
using holdout::testing::quietSource;

namespace {

// Plays its source from inside the frame tick of the first frame.
struct PlayInUpdate : ComponentOf<PlayInUpdate> {
    Ref<SoundSource> source;
    // Keeps the start to one frame. `play()` restarts a playing source, so calling it in each tick
    // would hold the sound at its beginning and it would never end.
    bool done = false;
    void onTick() override {
        if (done) return;
        done = true;
        source->play();
    }
};

// One timing to check. The frame in which the sound ends is `length / (frame * pitch)`: 1.0 s at
// pitch 2 and 0.02 s frames gives 1.0 / 0.04 = 25, and 0.3 s at pitch 0.5 and 0.1 s frames gives
// 0.3 / 0.05 = 6. The time scale has no part in it. `PrintTo` lets a failure show the case's name
// instead of its raw bytes.
struct LengthCase {
    const char* name;
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
    double length;
    float frame;
    float pitch;
    float timeScale;
    bool startInsideFrame;
    int framesHeard; // frames after the start that still report playing, plus one
};

class PlaybackLength : public ::testing::TestWithParam<LengthCase> {};

// Checks both sides of the end. The loop runs `framesHeard - 1` frames and the source must still
// play after them; one more frame must end it. For 0.5 s at 0.02 s that is 24 frames, reaching
// 0.48 s, and then the 25th.
TEST_P(PlaybackLength, PlaysForExactlyItsLength) {
    const LengthCase c = GetParam();
    Engine engine;
    engine.registerService<AudioSystem>();
    // The cases with scale 0 and 0.25 expect the same 25 frames as scale 1, so playback must
    // advance by the real frame time and not by game time.
    engine.time().setTimeScale(c.timeScale);
    SoundSource& source = quietSource(engine, "speaker", clipOf(c.length));
    source.pitch = c.pitch;
    if (c.startInsideFrame) {
        engine.createObject("starter").addComponent<PlayInUpdate>().source = &source;
        // The sound starts within this frame, and the frame must not count towards it: the loop's
        // first check expects position 0 after it.
        engine.frame(c.frame);
    } else {
        source.play();
    }
    for (int k = 1; k < c.framesHeard; ++k) {
        ASSERT_TRUE(source.isPlaying()) << "stopped early, before frame " << k;
        // The position is measured in the clip, so it moves by frame time times pitch: at pitch 2
        // each 0.02 s frame adds 0.04 s.
        EXPECT_NEAR(source.time(), (k - 1) * c.frame * c.pitch, 1e-4);
        engine.frame(c.frame);
    }
    EXPECT_TRUE(source.isPlaying());
    engine.frame(c.frame);
    EXPECT_FALSE(source.isPlaying());
    // A finished source reports position 0, not the clip's length.
    EXPECT_EQ(source.time(), 0.f);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, PlaybackLength,
    ::testing::Values(LengthCase{"HalfSecondAt50Fps", 0.5, 0.02f, 1.f, 1.f, false, 25},
                      // 50 float frames of 0.02 add up to a hair under 1 second.
                      LengthCase{"OneSecondAt50Fps", 1.0, 0.02f, 1.f, 1.f, false, 50},
                      LengthCase{"QuarterSecondAt60Fps", 0.25, 1.f / 60.f, 1.f, 1.f, false, 15},
                      LengthCase{"StartedInsideAFrame", 0.5, 0.02f, 1.f, 1.f, true, 25},
                      LengthCase{"DoublePitchHalvesIt", 1.0, 0.02f, 2.f, 1.f, false, 25},
                      LengthCase{"HalfPitchDoublesIt", 0.3, 0.1f, 0.5f, 1.f, false, 6},
                      LengthCase{"TimeScaleZeroDoesNotHoldSound", 0.5, 0.02f, 1.f, 0.f, false, 25},
                      LengthCase{"SlowMotionDoesNotSlowSound", 0.5, 0.02f, 1.f, 0.25f, false, 25}),
    [](const ::testing::TestParamInfo<LengthCase>& param) { return param.param.name; });

// A shell-by-shell reload waits one clip length of game time per shell: the wait must end in the
// very frame the shell sound ends, so the next one never overlaps or leaves a gap.
struct WaitsOneClip : ComponentOf<WaitsOneClip> {
    Ref<SoundSource> source;
    // Starts as true so that a routine that never resumes fails the final check as well.
    bool stillPlayingAtResume = true;
    // 0 stands for not resumed yet; the test reads it so after 24 frames.
    long resumedAt = 0;
    Routine run() {
        source->play();
        co_await seconds(source->clip->length());
        stillPlayingAtResume = source->isPlaying();
        resumedAt = engine().time().frameCount();
    }
};

// 24 frames of 0.02 s reach 0.48 s, so sound and routine are both still under way. Frame 25
// reaches 0.5 s, and within that frame the sound has to end before the routine resumes, or
// `stillPlayingAtResume` would be true.
TEST(Playback, ARoutineWaitingTheClipLengthResumesAsTheClipEnds) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& source = quietSource(engine, "shotgun", clipOf(0.5, 22050));
    auto& waiter = engine.createObject("reload").addComponent<WaitsOneClip>();
    waiter.source = &source;
    waiter.startRoutine(waiter.run());
    engine.runFrames(24, 0.02f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(waiter.resumedAt, 0);
    engine.frame(0.02f);
    EXPECT_EQ(waiter.resumedAt, 25);
    EXPECT_FALSE(waiter.stillPlayingAtResume);
}

// Covers a source without a clip, a clip without samples and a null clip given to `playOnce`. Each
// call must return quietly and leave neither a main clip nor a one-shot playing.
TEST(Playback, EmptyOrMissingClipsPlayNothing) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& none = quietSource(engine, "none");
    SoundSource& empty = quietSource(engine, "empty", SoundClip::make("empty", 1000, {}));
    none.play();
    empty.play();
    none.playOnce(nullptr);
    empty.playOnce(empty.clip);
    EXPECT_FALSE(none.isPlaying());
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(none.playingOneShots() + empty.playingOneShots(), 0);
}

TEST(Playback, PlayRestartsFromTheBeginningEvenWhilePlaying) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& music = quietSource(engine, "music", clipOf(1.0));
    music.play();
    engine.runFrames(30, 0.02f);
    EXPECT_NEAR(music.time(), 0.6f, 1e-4);
    music.play();
    EXPECT_EQ(music.time(), 0.f);
    // From the restart the full second is due again: 49 frames leave it playing and the 50th ends
    // it. Had it gone on from 0.6 s, it would have ended after 20.
    engine.runFrames(49, 0.02f);
    EXPECT_TRUE(music.isPlaying());
    engine.frame(0.02f);
    EXPECT_FALSE(music.isPlaying());
}

TEST(Playback, SettingTheTimeSkipsAhead) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& source = quietSource(engine, "speaker", clipOf(1.0));
    source.play();
    // Set after `play()`, which begins at 0. From 0.9 s there is 0.1 s left, which is five frames:
    // four still playing, then the end.
    source.setTime(0.9f);
    engine.runFrames(4, 0.02f);
    EXPECT_TRUE(source.isPlaying());
    engine.frame(0.02f);
    EXPECT_FALSE(source.isPlaying());
}

TEST(Playback, ADisabledSourceDoesNotPlayAndSaysSo) {
    Engine engine;
    engine.registerService<AudioSystem>();
    // Has to exist before the calls below so that it catches their messages.
    LogCapture log;
    SoundSource& source = quietSource(engine, "speaker", clipOf(1.0));
    source.setEnabled(false);
    source.play();
    source.playOnce(clipOf(0.2));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playingOneShots(), 0);
    // Two messages, one from `play()` and one from `playOnce()`, each naming the source's object.
    EXPECT_EQ(log.count("cannot play a disabled audio source: speaker"), 2);
}

// ---- loops -----------------------------------------------------------------------------------

TEST(Looping, KeepsPlayingAndWrapsUntilLoopingIsTurnedOff) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& source = quietSource(engine, "ambience", clipOf(0.5));
    source.loop = true;
    source.play();
    for (int i = 0; i < 80; ++i) {
        engine.frame(0.02f);
        ASSERT_TRUE(source.isPlaying()) << "frame " << i;
        // The position must stay strictly below the clip's length, so the wrap has to happen in
        // the very frame that reaches the end.
        ASSERT_LT(source.time(), 0.5f);
    }
    EXPECT_NEAR(source.time(), 0.1f, 1e-4); // 1.6 s into a 0.5 s loop
    // The pass under way plays to its end.
    source.loop = false;
    // The loop stands at 0.1 s of 0.5 s, so the 0.4 s left takes 20 frames: 19 still playing, and
    // the next one ends it.
    engine.runFrames(19, 0.02f);
    EXPECT_TRUE(source.isPlaying());
    engine.frame(0.02f);
    EXPECT_FALSE(source.isPlaying());
}

// `loop` applies to the source's main clip only. The 0.2 s one-shot is gone after its tenth frame
// although the flag is set.
TEST(Looping, OneShotsNeverLoop) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& source = quietSource(engine, "ambience");
    source.loop = true;
    source.playOnce(clipOf(0.2));
    engine.runFrames(9, 0.02f);
    EXPECT_EQ(source.playingOneShots(), 1);
    engine.frame(0.02f);
    EXPECT_EQ(source.playingOneShots(), 0);
}

// ---- one-shots -------------------------------------------------------------------------------

TEST(OneShots, OverlapEachOtherAndTheMainClip) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& gun = quietSource(engine, "rifle", clipOf(1.0));
    const SoundClipPtr shot = clipOf(0.3);
    const SoundClipPtr reload = clipOf(0.5);
    gun.play();
    gun.playOnce(shot);  // ends after frame 15
    engine.runFrames(5, 0.02f);
    gun.playOnce(shot);  // ends after frame 20
    engine.runFrames(5, 0.02f);
    gun.playOnce(reload, 0.5f); // ends after frame 35
    struct Expect {
        int frame;
        int oneShots;
    };
    // Counts the frames run since the main clip started; the two batches of five above make 10.
    int frame = 10;
    // The pairs sit on both sides of each end: the count is 3 after frame 14 and 2 after frame 15,
    // and likewise around 20 and 35.
    for (const Expect e : {Expect{14, 3}, Expect{15, 2}, Expect{19, 2}, Expect{20, 1}, Expect{34, 1}, Expect{35, 0}}) {
        // Only the difference is run, so the steps are 4, 1, 4, 1, 14 and 1 frames.
        engine.runFrames(e.frame - frame, 0.02f);
        frame = e.frame;
        EXPECT_EQ(gun.playingOneShots(), e.oneShots) << "after frame " << frame;
        EXPECT_TRUE(gun.isPlaying()) << "one-shots must not end the main clip";
    }
    // The 15 frames left bring the total to 50, where the 1 s main clip ends.
    engine.runFrames(50 - frame, 0.02f);
    EXPECT_FALSE(gun.isPlaying());
}

// `isPlaying()` speaks for the main clip alone and `playingOneShots()` for the rest. `play()`
// touches only the first, while `stop()` ends both.
TEST(OneShots, DoNotCountAsTheMainClipAndStopEndsThemAll) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& gun = quietSource(engine, "pistol", clipOf(1.0));
    gun.playOnce(clipOf(0.3));
    gun.playOnce(clipOf(0.3));
    EXPECT_FALSE(gun.isPlaying());
    gun.play(); // restarting the main clip leaves the one-shots alone
    EXPECT_EQ(gun.playingOneShots(), 2);
    gun.stop();
    EXPECT_FALSE(gun.isPlaying());
    EXPECT_EQ(gun.playingOneShots(), 0);
}

TEST(OneShots, AreMixedAtTheirVolumeScale) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& gun = quietSource(engine, "pistol");
    gun.volume = 0.8f;
    gun.playOnce(clipOf(0.3), 0.5f);
    engine.frame(0.02f);
    const auto& voices = engine.service<AudioSystem>().voices();
    // Asserted rather than expected, because the next line would index an empty list.
    ASSERT_EQ(voices.size(), 1u);
    // The source's volume and the one-shot's own scale multiply: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(voices[0].gain, 0.4f);
}

// ---- playing while enabled -------------------------------------------------------------------

TEST(PlayWhenEnabled, OnlyTheEnabledPhaseSourcePlaysAndEachEnableStartsOver) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource* phases[] = {&playWhenEnabled(engine, "morning", clipOf(4.0)),
                             &playWhenEnabled(engine, "evening", clipOf(4.0)),
                             &playWhenEnabled(engine, "night", clipOf(4.0))};
    // Switches all sources off before turning one on, so applying the same phase twice is a real
    // off and on. With -1 all of them stay off.
    auto apply = [&](int phase) {
        for (SoundSource* s : phases) s->setEnabled(false);
        if (phase >= 0) phases[phase]->setEnabled(true);
    };
    // Phase 2 comes twice in a row on purpose. Its source has played ten frames, to 0.2 s, when it
    // is switched off and on again, so a position of 0 shows a fresh start and not a continued
    // one.
    for (const int phase : {0, 2, 2, 1, -1}) {
        engine.runFrames(10, 0.02f);
        apply(phase);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(phases[i]->isPlaying(), i == phase) << "phase " << phase << ", source " << i;
        if (phase >= 0) {
            EXPECT_EQ(phases[phase]->time(), 0.f);
        }
    }
}

TEST(PlayWhenEnabled, RepeatedEnablingDoesNotRestart) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& medkit = playWhenEnabled(engine, "medkit", clipOf(2.0));
    for (int i = 0; i < 20; ++i) {
        medkit.setEnabled(true); // every frame while the heal button is held
        engine.frame(0.02f);
    }
    EXPECT_NEAR(medkit.time(), 0.4f, 1e-4);
}

TEST(PlayWhenEnabled, WithoutPlayOnAwakeEnablingStaysSilent) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& source = playWhenEnabled(engine, "mobtheme", clipOf(2.0));
    // Cleared before the source is enabled, since enabling is what would start the sound.
    source.playWhenActive = false;
    source.setEnabled(true);
    EXPECT_FALSE(source.isPlaying());
}

// The source sits on a child and only the parent is switched, so activity has to reach down to it.
// No one calls `play()` here: activation alone starts the sound, from the beginning each time.
TEST(PlayWhenEnabled, DeactivatingTheObjectStopsAndReactivatingStartsOver) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SceneObject& zombie = engine.createObject("zombie");
    SceneObject& head = engine.createObject("head", &zombie);
    SoundSource& groan = head.addComponent<SoundSource>();
    // Inactive while the clip and loop flag are set, so that the activation below finds the source
    // ready to play.
    zombie.setActive(false);
    groan.clip = clipOf(3.0);
    groan.loop = true;
    zombie.setActive(true);
    engine.runFrames(10, 0.02f);
    EXPECT_TRUE(groan.isPlaying());
    zombie.setActive(false); // back to the pool
    EXPECT_FALSE(groan.isPlaying());
    // Time passes while the object is inactive; none of it may show in the position after
    // reactivation.
    engine.runFrames(10, 0.02f);
    zombie.setActive(true);
    EXPECT_TRUE(groan.isPlaying());
    EXPECT_EQ(groan.time(), 0.f);
}

// The clone is taken while the original is 0.2 s into its sound. The settings have to carry over
// but not the playback: the copy starts at 0, and from then on stopping or destroying one must not
// affect the other.
TEST(PlayWhenEnabled, ACloneHasItsOwnSound) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SceneObject& original = engine.createObject("zombie");
    SoundSource& groan = original.addComponent<SoundSource>();
    original.setActive(false);
    groan.clip = clipOf(3.0);
    groan.loop = true;
    groan.category = SoundCategory::Ambience;
    original.setActive(true);
    engine.runFrames(10, 0.02f);

    SceneObject& copy = engine.cloneObject(original);
    SoundSource& copied = *copy.getComponent<SoundSource>();
    EXPECT_EQ(copied.category, SoundCategory::Ambience) << "the copy follows the same volume setting";
    EXPECT_TRUE(copied.isPlaying());
    EXPECT_EQ(copied.time(), 0.f);
    EXPECT_GT(groan.time(), 0.f);
    copied.stop();
    EXPECT_TRUE(groan.isPlaying());
    engine.destroy(original);
    // Needed because the copy was stopped above. With the original destroyed, the one voice
    // counted at the end can only be the copy's.
    copied.play();
    engine.frame(0.02f);
    EXPECT_TRUE(copied.isPlaying());
    EXPECT_EQ(engine.service<AudioSystem>().voices().size(), 1u);
}

// The clips last 2 s and 1 s and only one short frame is run, so neither can have ended by itself;
// an empty voice list means the destruction ended them.
TEST(PlayWhenEnabled, DestroyingTheObjectEndsItsSounds) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& source = quietSource(engine, "box", clipOf(2.0));
    source.play();
    source.playOnce(clipOf(1.0));
    engine.destroy(source.object());
    engine.frame(0.02f);
    EXPECT_TRUE(engine.service<AudioSystem>().voices().empty());
}

// ---- the global pause ------------------------------------------------------------------------

TEST(GlobalPause, HoldsEverySoundWhereItIsAndResumesFromThere) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& music = quietSource(engine, "music", clipOf(1.0));
    SoundSource& gun = quietSource(engine, "gun");
    music.play();
    gun.playOnce(clipOf(0.4));
    // Ten frames are 0.2 s, which puts the music at 0.2 s of 1 s and the one-shot halfway through
    // its 0.4 s.
    engine.runFrames(10, 0.02f);

    SoundListener::setPause(true);
    EXPECT_TRUE(SoundListener::pause());
    engine.time().setTimeScale(0.f); // the game freezes time along with sound
    // 4 s of frames, far more than either clip has left. Time scale 0 does not hold sound by
    // itself, so it is the pause that must keep both in place.
    engine.runFrames(200, 0.02f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.2f, 1e-4);
    EXPECT_EQ(gun.playingOneShots(), 1);

    SoundSource& late = quietSource(engine, "late", clipOf(0.1));
    late.play(); // played during the pause: waits at its start
    engine.runFrames(20, 0.02f);
    EXPECT_TRUE(late.isPlaying());
    EXPECT_EQ(late.time(), 0.f);

    SoundListener::setPause(false);
    engine.time().setTimeScale(1.f);
    // 0.1 s after the resume the late clip has played its whole length, while the one-shot stands
    // at 0.3 s of 0.4 s.
    engine.runFrames(5, 0.02f);
    EXPECT_FALSE(late.isPlaying());
    EXPECT_EQ(gun.playingOneShots(), 1);
    engine.runFrames(5, 0.02f);
    EXPECT_EQ(gun.playingOneShots(), 0); // 0.2 s before the pause, 0.2 s after
    // The music went from 0.2 s to 0.4 s in the ten frames since the resume. 29 more bring it to
    // 0.98 s, and the last one reaches its end.
    engine.runFrames(29, 0.02f);
    EXPECT_TRUE(music.isPlaying());
    engine.frame(0.02f);
    EXPECT_FALSE(music.isPlaying());
}

// The pause holds a sound's position but must not hold back commands: `stop()` takes effect at
// once, without a frame being run.
TEST(GlobalPause, StopStillWorksWhilePaused) {
    Engine engine;
    engine.registerService<AudioSystem>();
    SoundSource& music = quietSource(engine, "music", clipOf(1.0));
    music.play();
    SoundListener::setPause(true);
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    SoundListener::setPause(false);
}

TEST(GlobalPause, LastsAcrossSceneLoads) {
    Engine engine;
    engine.registerService<AudioSystem>();
    // Only the first scene has a listener. The pause is set while that scene is loaded and must
    // outlast it, so it cannot hang on the listener component.
    engine.scenes().registerScene(0, {"town", [](Engine& e) { e.createObject("listener").addComponent<SoundListener>(); }});
    engine.scenes().registerScene(1, {"menu", [](Engine& e) {
                                          auto& s = e.createObject("music").addComponent<SoundSource>();
                                          // The clip is given after the component is added and
                                          // `play()` is never called, so the automatic start has
                                          // to come later than `addComponent`.
                                          s.clip = clipOf(1.0);
                                      }});
    engine.scenes().loadScene(0);
    SoundListener::setPause(true);
    engine.scenes().loadScene(1);
    engine.runFrames(10, 0.02f);
    EXPECT_TRUE(SoundListener::pause());
    const SoundSource& music = *engine.findObject("music")->getComponent<SoundSource>();
    EXPECT_TRUE(music.isPlaying());
    // The source came to life during the pause, so it counts as playing but has not moved in ten
    // frames. The ten after the resume take it to 0.2 s.
    EXPECT_EQ(music.time(), 0.f);
    SoundListener::setPause(false);
    engine.runFrames(10, 0.02f);
    EXPECT_NEAR(music.time(), 0.2f, 1e-4);
}

// ---- where sounds are heard from -------------------------------------------------------------

class Spatial : public ::testing::Test {
protected:
    // The members below are built from this one, in the order they are declared, so it has to stay
    // first. The audio system is registered before the listener is added.
    Engine engine;
    AudioSystem& audio = engine.registerService<AudioSystem>();
    SceneObject& camera = engine.createObject("camera");
    SoundListener& listener = camera.addComponent<SoundListener>();

    // Makes a playing spatial source at `at`. Its 5 s clip outlasts the few frames these tests
    // run, so its voice is still there when they look for it.
    SoundSource& spatialSource(const vec3& at) {
        SoundSource& s = quietSource(engine, "groan", clipOf(5.0));
        s.spatial = true;
        s.minDistance = 2.f;
        s.maxDistance = 20.f;
        s.transform().setPosition(at);
        s.play();
        return s;
    }
    // Finds the voice of the source's main clip; one-shots are passed over, since they belong to
    // the same source.
    const AudioVoice& voiceOf(const SoundSource& s) {
        for (const AudioVoice& v : engine.service<AudioSystem>().voices())
            if (v.source == s.handle() && !v.oneShot) return v;
        // The `ASSERT` macros return without a value and cannot be used here. The failure is
        // recorded and a blank voice returned, so the caller can carry on.
        ADD_FAILURE() << "no voice";
        static const AudioVoice none;
        return none;
    }
};

// Offsets are in the listener's axes, with x to its right and z ahead. Facing +X, a source 10 away
// along world +Z is therefore at x = -10, and one at world x = 20 is at z = 20.
TEST_F(Spatial, SourcesAreHeardInTheListenersAxesAndFollowTheirObjects) {
    camera.transform().setAngles({0.f, 90.f, 0.f}); // facing +X: +Z is on the left
    SoundSource& zombie = spatialSource({0.f, 0.f, 10.f});
    engine.frame(0.02f);
    const vec3 left = voiceOf(zombie).offset;
    EXPECT_NEAR(left.x, -10.f, 1e-4);
    EXPECT_NEAR(left.y, 0.f, 1e-4);
    EXPECT_NEAR(left.z, 0.f, 1e-4);

    zombie.transform().setPosition({20.f, 0.f, 0.f}); // walks round in front
    engine.frame(0.02f);
    EXPECT_NEAR(voiceOf(zombie).offset.z, 20.f, 1e-4);
    EXPECT_NEAR(voiceOf(zombie).offset.x, 0.f, 1e-4);

    SceneObject& player = engine.createObject("player");
    player.transform().setPosition({15.f, 0.f, 0.f});
    // With `false` the camera keeps its local position, here the origin, and so moves to the
    // player's x = 15. The zombie at x = 20 is then 5 ahead; had the camera stayed in place it
    // would still be 20.
    camera.setParent(&player, false); // the camera rides on the player
    engine.frame(0.02f);
    EXPECT_NEAR(voiceOf(zombie).offset.z, 5.f, 1e-4);
}

// Between the limits the gain is the near limit divided by the distance: 2 / 10 = 0.2. Closer than
// 2 it stays at 1, and beyond 20 it stays at 2 / 20 = 0.1 instead of fading to silence. The
// source's volume multiplies the result, so at 10 the voice has 0.1.
TEST_F(Spatial, LoudnessFallsWithDistanceBetweenTheNearAndFarLimits) {
    struct Case {
        float distance;
        float gain;
    };
    for (const Case c : {Case{1.f, 1.f}, Case{2.f, 1.f}, Case{10.f, 0.2f}, Case{20.f, 0.1f}, Case{80.f, 0.1f}}) {
        SoundSource& s = spatialSource({0.f, 0.f, c.distance});
        // Set after the source has begun to play; the next frame's gain must already take it in.
        s.volume = 0.5f;
        engine.frame(0.02f);
        EXPECT_NEAR(voiceOf(s).gain, 0.5f * c.gain, 1e-5) << "at " << c.distance;
        engine.destroy(s.object());
    }
}

// The source is never made spatial, so a distance of 300 leaves its gain at 1 and its offset at
// zero.
TEST_F(Spatial, TwoDimensionalSourcesSoundTheSameEverywhere) {
    SoundSource& ui = quietSource(engine, "click", clipOf(1.0));
    ui.transform().setPosition({0.f, 0.f, 300.f});
    ui.play();
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(voiceOf(ui).gain, 1.f);
    EXPECT_EQ(voiceOf(ui).offset, vec3(0.f));
}

TEST_F(Spatial, ASecondListenerIsReportedAndTheFirstKeepsHearing) {
    // Starts before the second listener is added, because the warning is expected from that step,
    // with no frame run in between.
    LogCapture log;
    SceneObject& other = engine.createObject("other camera");
    other.transform().setPosition({100.f, 0.f, 0.f});
    other.addComponent<SoundListener>();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "more than one audio listener is enabled; the first one hears"));
    SoundSource& s = spatialSource({0.f, 0.f, 4.f});
    engine.frame(0.02f);
    // Measured from the first camera at the origin. From the other one, at x = 100, the source
    // would be at x = -100, which is what the last check expects once the first listener is
    // disabled.
    EXPECT_NEAR(voiceOf(s).offset.z, 4.f, 1e-4);
    listener.setEnabled(false); // now the other one hears
    engine.frame(0.02f);
    EXPECT_NEAR(voiceOf(s).offset.x, -100.f, 1e-4);
}

} // namespace
