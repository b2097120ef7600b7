// The real OpenAL path. Machines without sound hardware use OpenAL Soft's null output
// (ALSOFT_DRIVERS=null), which mixes like a real device and plays to nowhere; where not even
// that opens, these tests are skipped.
#include "AudioTestSupport.h"

#include "platform/audio/SoundListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace holdout;
using holdout::testing::clipOf;
using holdout::testing::quietSource;

namespace {

// OpenAL Soft picks its driver when it starts up, so the variable must be set before openDevice.
// The final 0 tells setenv not to overwrite: a driver already chosen in the environment wins over
// the null output.
bool openRealDevice(AudioSystem& audio) {
    ::setenv("ALSOFT_DRIVERS", "null", 0); // a sound card, when the machine has one, is left to its user
    return audio.openDevice();
}

// What a short scene of sounds reports frame by frame: main clip playing, one-shots sounding.
std::vector<std::pair<bool, int>> runScene(bool withDevice) {
    Engine engine;
    engine.registerService<AudioSystem>();
    // Empty can only mean that no device opened, since a finished run holds 120 entries.
    if (withDevice && !openRealDevice(engine.service<AudioSystem>())) return {};
    engine.createObject("camera").addComponent<SoundListener>();
    const SoundClipPtr shot = clipOf(0.3, 22050, "shot");
    SoundSource& gun = quietSource(engine, "gun", clipOf(0.5, 22050, "beam"));
    SoundSource& zombie = quietSource(engine, "zombie", clipOf(0.7, 22050, "groan"));
    zombie.loop = true;
    zombie.spatial = true;
    zombie.transform().setPosition({3.f, 0.f, 4.f});
    gun.play();
    zombie.play();
    std::vector<std::pair<bool, int>> timeline;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 7 == 0) gun.playOnce(shot);
        // The 0.5 s beam takes 30 frames, so it has ended before this pause, and the play at frame
        // 60 starts it afresh. The pause is set on the class, not on an object, so the resume also
        // leaves nothing paused for the next run.
        if (frame == 40) SoundListener::setPause(true);
        if (frame == 55) SoundListener::setPause(false);
        if (frame == 60) gun.play();
        engine.frame(1.f / 60.f);
        // One number carries two facts: the hundred says whether the groan plays, the rest counts
        // one-shots. They cannot blur, as only 18 shots are fired in 120 frames.
        timeline.emplace_back(gun.isPlaying(), gun.playingOneShots() + (zombie.isPlaying() ? 100 : 0));
    }
    return timeline;
}

TEST(OpenALDevice, PlaysExactlyAsTheSilentDeviceTimesIt) {
    const auto silent = runScene(false);
    const auto real = runScene(true);
    if (real.empty()) GTEST_SKIP() << "no OpenAL device, not even the null output";
    EXPECT_EQ(real, silent);
}

class OpenALDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!openRealDevice(audio)) GTEST_SKIP() << "no OpenAL device, not even the null output";
    }
    // The engine must stay declared above the audio reference: members are initialized in that
    // order, and the reference comes from a call on the engine.
    Engine engine;
    AudioSystem& audio = engine.registerService<AudioSystem>();
};

TEST_F(OpenALDeviceTest, EachClipIsUploadedOnceAndEveryVoiceGetsASource) {
    EXPECT_TRUE(audio.deviceStats().open);
    EXPECT_TRUE(audio.deviceStats().outputLimiter);
    const SoundClipPtr groan = clipOf(3.0, 22050, "groan");
    for (int i = 0; i < 3; ++i) quietSource(engine, "zombie " + std::to_string(i), groan).play();
    quietSource(engine, "music", clipOf(3.0, 22050, "music")).play();
    engine.frame(0.02f);
    const AudioDeviceStats stats = audio.deviceStats();
    // Three of the four voices share one SoundClipPtr, so two uploads serve them all.
    EXPECT_EQ(stats.clips, 2);
    EXPECT_EQ(stats.voices, 4);
    EXPECT_EQ(stats.playing, 4);
}

TEST_F(OpenALDeviceTest, TheGlobalPausePausesTheDeviceSourcesAndResumeGoesOn) {
    // The 3 s clips far outlast the four 0.02 s frames, so the playing count changes only through
    // the pause.
    SoundSource& music = quietSource(engine, "music", clipOf(3.0, 22050));
    music.play();
    engine.frame(0.02f);
    SoundListener::setPause(true);
    engine.frame(0.02f);
    EXPECT_EQ(audio.deviceStats().paused, 1);
    EXPECT_EQ(audio.deviceStats().playing, 0);
    SoundSource& late = quietSource(engine, "late", clipOf(3.0, 22050));
    late.play(); // bound while paused: it must wait too
    engine.frame(0.02f);
    EXPECT_EQ(audio.deviceStats().voices, 2);
    EXPECT_EQ(audio.deviceStats().playing, 0);
    SoundListener::setPause(false);
    engine.frame(0.02f);
    EXPECT_EQ(audio.deviceStats().playing, 2);
}

TEST_F(OpenALDeviceTest, BeyondThePoolTheQuietestWaitAndStillKeepTime) {
    engine.createObject("camera").addComponent<SoundListener>();
    const SoundClipPtr groan = clipOf(3.0, 22050, "groan");
    std::vector<SoundSource*> horde;
    for (int i = 0; i < 40; ++i) {
        SoundSource& s = quietSource(engine, "zombie", groan);
        s.spatial = true;
        s.transform().setPosition({0.f, 0.f, 2.f + static_cast<float>(i)});
        s.play();
        horde.push_back(&s);
    }
    engine.frame(0.02f);
    // The forty stand 2 to 41 units out. The eight without a voice lack only a device source, so
    // isPlaying must hold for them too.
    EXPECT_EQ(audio.deviceStats().voices, 32);
    for (SoundSource* s : horde) EXPECT_TRUE(s->isPlaying());
    // The nearest stop: the waiting ones take their sources, part way into their clips.
    for (int i = 0; i < 10; ++i) horde[static_cast<size_t>(i)]->stop();
    engine.frame(0.02f);
    // Ten of the 32 stopped, leaving 22; the eight that waited join them, which makes 30.
    EXPECT_EQ(audio.deviceStats().voices, 30);
    EXPECT_EQ(audio.deviceStats().playing, 30);
}

TEST_F(OpenALDeviceTest, EndedVoicesFreeTheirSourcesAndUnusedClipsGoAtSceneChange) {
    engine.scenes().registerScene(0, {"town", [](Engine&) {}});
    engine.scenes().registerScene(1, {"shop", [](Engine&) {}});
    engine.scenes().loadScene(0);
    {
        SoundSource& click = quietSource(engine, "click");
        click.playOnce(clipOf(0.1, 22050, "click"));
        engine.frame(0.02f);
        EXPECT_EQ(audio.deviceStats().voices, 1);
        EXPECT_EQ(audio.deviceStats().clips, 1);
        // With the frame above this makes 0.12 s, past the end of the 0.1 s click.
        engine.runFrames(5, 0.02f);
        EXPECT_EQ(audio.deviceStats().voices, 0);
    }
    // The count is read straight after the load, with no frame between, so the clip must be
    // released within this call.
    engine.scenes().loadScene(1); // the clip's only holder, the voice, is gone
    EXPECT_EQ(audio.deviceStats().clips, 0);
}

TEST_F(OpenALDeviceTest, ClosingTheDeviceLeavesTimingAlone) {
    SoundSource& music = quietSource(engine, "music", clipOf(0.5, 22050));
    music.play();
    engine.runFrames(10, 0.02f);
    audio.closeDevice();
    EXPECT_FALSE(audio.deviceStats().open);
    // At 0.02 s a frame the 0.5 s clip takes 25 frames: 10 with the device open and 14 without
    // leave it one short, and the next one ends it.
    engine.runFrames(14, 0.02f);
    EXPECT_TRUE(music.isPlaying());
    engine.frame(0.02f);
    EXPECT_FALSE(music.isPlaying());
}

} // namespace
