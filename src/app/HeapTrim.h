#pragma once
// Hands the heap's free pages back to the system after the bursts that leave them: the first
// frames of a scene (the scene built, the pools filled, the driver's shaders compiled) let go
// of tens of megabytes that malloc would otherwise keep resident for the rest of the day. Then
// once a minute, for what play leaves behind. A trim takes about a millisecond; where the C
// library has no trim it does nothing.
namespace holdout {

class Engine;

class HeapTrim {
public:
    // Call after every frame.
    void afterFrame(Engine& engine);

private:
    int scene_ = -2;
    long framesInScene_ = 0;
    long frames_ = 0;
};

} // namespace holdout
