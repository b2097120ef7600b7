#pragma once
// Fits a canvas of controls to the screen it is on: one layout pass over every shown control,
// whatever the canvas holds, so controls added later are fitted like the first ones.
//
// Policy, in order:
//   1. The scale is the canvas's own for the safe area (its reference resolution) times the
//      player's `hudScale`, raised so the smallest control that takes presses is at least
//      `minTouchMillimetres` across and the smallest text at least `legibleMillimetres` high on the
//      display (its density from Input).
//   2. A control whose drawing reaches out of the safe area moves just inside it (a clear press
//      area around it may reach out: no finger lands there anyway).
//   3. Controls are the shown widgets placed at a point of their parent (a stretched widget is a
//      group, not a control), each with what it holds; subtrees marked as overlays (panels that
//      cover the controls on purpose) take no part. Where two controls overlap, one moves: the
//      one anchored nearer the middle, or of two as near, the one made later. It moves up or down
//      toward the middle of the screen (or, beside a control anchored at the same point across,
//      sideways toward the middle), just clear of the other.
//   4. When moves cannot part them, or a control does not fit inside the safe area, the scale
//      shrinks a step, down to the size limits of 1, and the pass starts again.
//   5. At the least scale, a text control wider than the safe area is narrowed to it and grows
//      taller by the lines its text now wraps into, and when moves still cannot part the
//      controls, they are placed anew one by one (texts narrowed so to half the safe area first):
//      those anchored nearest an edge keep their places, each other one goes to the free spot
//      nearest its own (a fixed grid searched in a fixed order, so every run places them alike),
//      and only what draws is kept apart (a clear press area may lie under another control).
//   6. Where that leaves a control no free spot, the scale shrinks below the size limits, a step
//      at a time, until every control has one: on a screen too small for them, controls apart
//      come before thumb-sized ones. fittedScale() below leastScale() tells it happened.
// The pass runs at every late tick in which the screen, its insets or density, `hudScale`, or
// the set of shown controls changed, so the first frame drawn is already fitted. A component that
// places a control itself after the first frame calls release() first.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"

#include <unordered_map>
#include <vector>

namespace holdout {

class Canvas;
class WidgetRect;

// Marks a subtree that covers the controls by design (a results panel, a scope's view, a
// vignette): the fit leaves it where it is and keeps nothing clear of it.
class LayoutOverlay : public ComponentOf<LayoutOverlay> {};

// Marks a control drawn as a disc inscribed in its rectangle: others may come into the corners
// its disc leaves empty (what it holds outside its rectangle still counts).
class RoundControl : public ComponentOf<RoundControl> {};

class ScreenFit : public ComponentOf<ScreenFit> {
public:
    float minTouchMillimetres = 9.f;
    float legibleMillimetres = 2.f; // about 12 px at 160 dpi, the smallest text phones read well
    // Canvas units kept between controls that are moved apart.
    float gap = 8.f;
    // The player's own factor on the canvas's scale (1 is the designed size); the size limits
    // and the room on the screen come after it.
    float hudScale = 1.f;

    // Runs the pass now if anything it depends on changed (also done at every late tick).
    void fitNow();
    // Puts every control the pass moved back where its owner placed it; the next pass fits
    // again from there.
    void release();
    // The canvas's scale chosen by the last pass (screen pixels per canvas unit).
    float fittedScale() const { return scale_; }
    // The least scale the size limits allow on this screen.
    float leastScale() const;

    void onLateTick() override;

private:
    struct Part {
        Rect box;
        bool round = false; // the disc inscribed in `box`
    };
    struct Block {
        WidgetRect* rect;
        Rect box;                // canvas units, with what it holds
        Rect drawn;              // the part of `box` that draws: what must lie in the safe area
        std::vector<Part> parts; // what overlaps are judged by
        std::vector<Part> drawnParts; // the same, counting only what draws
        int order;     // made earlier: lower
        vec2 anchor;   // its anchor point in its parent, 0..1
    };
    Canvas* canvas() const;
    std::vector<Block> blocks();
    static bool blocksMeet(const Block& a, const Block& b);
    void move(Block& b, vec2 by);
    void keepInside(std::vector<Block>& blocks, const Rect& area);
    bool separate(std::vector<Block>& blocks, const Rect& area);
    bool narrowWide(const std::vector<Block>& blocks, float widest);
    bool placeOneByOne(std::vector<Block>& blocks, const Rect& area);
    bool placeAnew(Canvas& c, float least);
    size_t signature() const;

    vec2 reference_{0.f};
    float match_ = 0.5f;
    bool haveReference_ = false;
    float scale_ = 1.f;
    size_t lastSignature_ = 0;
    std::unordered_map<const WidgetRect*, vec2> homes_;  // each moved control's own offset
    std::unordered_map<const WidgetRect*, vec2> widths_; // each narrowed control's own size
};

} // namespace holdout
