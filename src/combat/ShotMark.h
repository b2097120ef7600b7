#pragma once
// Something a shot left stuck on a body (a bullet hole), which goes when that body's life ends:
// a zombie that dies or is handed out again clears every mark in its figure, so a re-used zombie
// carries nothing of its last life. The weapons make the marks, the enemies clear them; neither
// includes the other.
namespace holdout {

class ShotMark {
public:
    // Takes the mark off the body it is stuck to.
    virtual void clearFromBody() = 0;

protected:
    ~ShotMark() = default;
};

} // namespace holdout
