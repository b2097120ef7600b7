#pragma once
// Hands the heap's free pages back to the system after the bursts that leave them: building a
// scene and its first frames (the pools filled, the driver's shaders compiled) let go of tens of
// megabytes that malloc would otherwise keep resident for the rest of the day, so the heap is
// trimmed right after the build, after the first draws and once the set-ups are over. Then
// once a minute, for what play leaves behind. A trim took 0.1 to 2 ms headless and up to 7 ms
// in a window on the software renderer (the first, after the town's first frames); where the C
// library has no trim it does nothing.
namespace holdout {

class Engine;

class HeapTrim {
public:
    // Call once, before the first allocation that matters. Blocks of 128 KiB and more get pages of
    // their own, handed back when freed. By default the C library raises that size each time such a
    // block is freed, up to 32 MiB: after the first big buffer let go (a scene built, a shader
    // compiled) the driver's per-frame blocks and big scratch buffers came from the heap, and the
    // gaps they left stayed resident (about 3 MB of a windowed day).
    static void keepLargeBlocksApart();

    // Call after every frame.
    void afterFrame(Engine& engine);

private:
    int scene_ = -2;
    long framesInScene_ = 0;
    long frames_ = 0;
};

} // namespace holdout
