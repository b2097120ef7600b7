/*
 * Rescales a canvas and shifts its controls so that they lie in the safe area, are large enough to
 * touch and read, and keep clear of one another as far as possible. fitNow runs at each late tick
 * but works only when signature changes. It tries scales downwards: release restores the layout,
 * blocks measures the controls, then keepInside and separate move them. If the least scale fails
 * too, placeAnew searches for free spots. homes_ and widths_ hold the values from before the first
 * change, so no attempt builds on the one before.
 */
#include "platform/ui/ScreenFit.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Visual.h"
#include "platform/ui/WidgetRect.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace holdout {
namespace {

constexpr float kMillimetresPerInch = 25.4f;
constexpr float kShrinkStep = 0.92f;
// Bounds the moves of one separate call, as two controls could push each other back and forth
// without end.
constexpr int kMoves = 400;
// In placeAnew the sixteenth try runs at 0.92 to the 15th power, about 0.29 of the scale it began
// with.
constexpr int kShrinks = 16;

// By more than half a unit each way: controls that merely touch are apart.
bool overlap(const Rect& a, const Rect& b) {
    // Example: spans 0..10 and 9.6..20 share 0.4 units and count as apart.
    return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width && a.y + 0.5f < b.y + b.height &&
           b.y + 0.5f < a.y + a.height;
}

bool inside(const Rect& r, const Rect& area) {
    // Half a unit of slack on each side lets a control that was moved exactly onto the edge pass
    // despite rounding.
    return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.x + r.width <= area.x + area.width + 0.5f &&
           r.y + r.height <= area.y + area.height + 0.5f;
}

bool contains(const Rect& outer, const Rect& r) { return inside(r, outer); }

// A disc inscribed in `round` against a rectangle, by more than half a unit.
bool discMeetsBox(const Rect& round, const Rect& b) {
    const vec2 centre(round.x + round.width * 0.5f, round.y + round.height * 0.5f);
    const float radius = std::min(round.width, round.height) * 0.5f;
    // Clamping the centre into the box gives the box's nearest point. A centre inside the box
    // gives distance 0, so any disc with a radius above 0.5 meets it.
    const vec2 nearest(std::clamp(centre.x, b.x, b.x + b.width), std::clamp(centre.y, b.y, b.y + b.height));
    return glm::distance(centre, nearest) + 0.5f < radius;
}

template <class PartT>
bool partsMeet(const PartT& a, const PartT& b) {
    // A disc lies within its box, so boxes that are apart settle the matter for round parts too.
    if (!overlap(a.box, b.box)) return false;
    // Two discs are apart when each is clear of the other's rectangle (what a finger sees of
    // a round control's plate ends at its disc, but its label or badge may fill the corners).
    if (a.round && b.round) return discMeetsBox(a.box, b.box) || discMeetsBox(b.box, a.box);
    if (a.round) return discMeetsBox(a.box, b.box);
    if (b.round) return discMeetsBox(b.box, a.box);
    return true;
}

bool isOverlay(const SceneObject& o) { return o.getComponent<LayoutOverlay>() != nullptr; }

// What a shown control covers: its own rectangle and those of everything shown in it.
Rect extent(const SceneObject& o, Rect box) {
    for (const SceneObject* c : o.children()) {
        if (!c->activeInTree()) continue;
        if (c->getComponent<WidgetRect>()) box = box.united(WidgetRect::layoutRectOf(*c));
        box = extent(*c, box);
    }
    return box;
}

// The same, counting only what draws (a clear press area does not).
Rect drawnExtent(const SceneObject& o, Rect box) {
    for (const SceneObject* c : o.children()) {
        if (!c->activeInTree()) continue;
        const Visual* v = c->getComponent<Visual>();
        if (c->getComponent<WidgetRect>() && v && v->color.a > 0.f) box = box.united(WidgetRect::layoutRectOf(*c));
        // Descended into even when this child draws nothing, since its own children may.
        box = drawnExtent(*c, box);
    }
    return box;
}

// Parents come before children, and inactive objects are included, so callers must filter for
// themselves.
void visit(const SceneObject& o, const std::function<void(const SceneObject&)>& f) {
    f(o);
    for (const SceneObject* c : o.children()) visit(*c, f);
}

} // namespace

Canvas* ScreenFit::canvas() const { return object().getComponent<Canvas>(); }

void ScreenFit::onLateTick() { fitNow(); }

float ScreenFit::leastScale() const {
    // Example: 254 dpi gives 10 pixels per millimetre.
    const float pixelsPerMm = engine().service<UiSystem>().displayDpi() / kMillimetresPerInch;
    float touch = 0.f, text = 0.f; // the smallest of each, canvas units
    // Hidden controls and texts count as well, so showing a panel does not bring in a smaller one
    // that was left out here.
    visit(object(), [&](const SceneObject& o) {
        // A bar that only shows progress takes no presses and needs no thumb's width.
        if (const Pressable* p = o.getComponent<Pressable>(); p && p->interactable())
            if (const WidgetRect* r = o.getComponent<WidgetRect>()) {
                const Rect box = r->canvasRect();
                const float side = std::min(box.width, box.height);
                // Zero stands for none seen yet, and controls without a size are skipped, which
                // keeps the divisions below away from zero.
                if (side > 0.f) touch = touch > 0.f ? std::min(touch, side) : side;
            }
        for (const Text* t : o.getComponents<Text>())
            if (t->fontSize > 0.f) text = text > 0.f ? std::min(text, t->fontSize) : t->fontSize;
    });
    float least = 0.f;
    // The scale at which the smallest control just reaches its minimum: at 10 pixels per
    // millimetre, a 7 mm minimum and a 35 unit side need 7 * 10 / 35 = 2. The larger need of touch
    // and text wins; with neither, the result is 0.
    if (touch > 0.f) least = std::max(least, minTouchMillimetres * pixelsPerMm / touch);
    if (text > 0.f) least = std::max(least, legibleMillimetres * pixelsPerMm / text);
    return least;
}

size_t ScreenFit::signature() const {
    const UiSystem& ui = engine().service<UiSystem>();
    const vec2 screen = ui.screenSize();
    const ScreenInsets inset = ui.safeArea();
    size_t h = std::hash<float>()(screen.x) * 31 + std::hash<float>()(screen.y);
    for (const float v : {inset.left, inset.top, inset.right, inset.bottom, ui.displayDpi(), hudScale})
        h = h * 1000003u + std::hash<float>()(v);
    // Taking in one value per object makes the hash react to objects added, removed, shown or
    // hidden. Offsets and texts are not part of it, so the moves made by the fit itself do not
    // trigger another one.
    visit(object(), [&h](const SceneObject& o) { h = h * 131u + (o.activeInTree() ? 2u : 1u); });
    return h;
}

std::vector<ScreenFit::Block> ScreenFit::blocks() {
    std::vector<Block> out;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        for (SceneObject* c : o.children()) {
            // An overlay or hidden object is left out together with everything below it.
            if (!c->activeInTree() || isOverlay(*c)) continue;
            WidgetRect* r = c->getComponent<WidgetRect>();
            // Equal anchors mean a size that does not follow the parent, so shifting anchorOffset
            // moves the control without resizing it.
            if (r && r->anchorMin == r->anchorMax) {
                const Rect own = r->canvasRect();
                // The box covers everything shown in the control and serves to keep controls
                // apart. The drawn extent leaves out clear descendants and serves to keep the
                // control in the area, so a clear press area may reach past the edge.
                Block b{r, extent(*c, own), drawnExtent(*c, own), {}, {}, static_cast<int>(out.size()), r->anchorMin};
                if (c->getComponent<RoundControl>()) {
                    // The disc, and whatever it holds that reaches out of its rectangle.
                    b.parts.push_back({own, true});
                    b.drawnParts.push_back({own, true});
                    visit(*c, [&](const SceneObject& d) {
                        if (&d == c || !d.activeInTree() || !d.getComponent<WidgetRect>()) return;
                        const Rect piece = WidgetRect::layoutRectOf(d);
                        if (contains(own, piece)) return;
                        b.parts.push_back({piece, false});
                        if (const Visual* v = d.getComponent<Visual>(); v && v->color.a > 0.f)
                            b.drawnParts.push_back({piece, false});
                    });
                } else {
                    b.parts.push_back({b.box, false});
                    b.drawnParts.push_back({b.drawn, false});
                }
                // Its descendants are not walked for blocks of their own, because they move along
                // with it.
                out.push_back(std::move(b));
            } else {
                walk(*c); // a group laid over its parent: what it holds are the controls
            }
        }
    };
    walk(object());
    return out;
}

void ScreenFit::release() {
    for (const auto& [rect, home] : homes_) const_cast<WidgetRect*>(rect)->anchorOffset = home;
    for (const auto& [rect, size] : widths_) const_cast<WidgetRect*>(rect)->sizeOffset = size;
    homes_.clear();
    widths_.clear();
    // fitNow stores a new value when it finishes; after a release on its own, the reset lets the
    // next tick fit again.
    lastSignature_ = 0;
}

// Changes the widgets but not the measured blocks, so after a true result the caller must call
// blocks again. Widths are compared in canvas units, and scale_ must already hold the scale being
// tried.
bool ScreenFit::narrowWide(const std::vector<Block>& blocks, float widest) {
    bool narrowed = false;
    for (const Block& b : blocks) {
        const Text* text = b.rect->object().getComponent<Text>();
        if (!text || !text->wrap || b.drawn.width <= widest) continue;
        // Keeps the first size stored, so narrowing again before a release does not lose the
        // original.
        widths_.try_emplace(b.rect, b.rect->sizeOffset);
        const Rect own = b.rect->canvasRect();
        // The excess of the drawn extent comes off the text's own width, as children may reach
        // past it: own 300, drawn 320 and widest 200 give 180.
        const float width = std::max(1.f, own.width - (b.drawn.width - widest));
        b.rect->sizeOffset.x -= own.width - width;
        // Taller by the lines the text now wraps into.
        if (Font* font = engine().service<FontLibrary>().font(text->bold)) {
            const float px = text->pixelSize(scale_);
            const TextStyle style{px, text->alignment, true, text->lineSpacing};
            // Lines are broken in pixels, so widths are multiplied by scale_; the line height is
            // divided by it to return to canvas units.
            const size_t before = font->breakLines(text->text(), own.width * scale_, style).size();
            const size_t after = font->breakLines(text->text(), width * scale_, style).size();
            const float line = font->lineHeight(px) * text->lineSpacing / scale_;
            if (after > before) b.rect->sizeOffset.y += static_cast<float>(after - before) * line;
        }
        narrowed = true;
    }
    return narrowed;
}

// Goes through the controls in order of importance: one that is free where it stands stays, any
// other takes the nearest free spot on a grid. False means that one found no room at this scale,
// with earlier moves left in place.
bool ScreenFit::placeOneByOne(std::vector<Block>& blocks, const Rect& area) {
    std::vector<size_t> order(blocks.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto edgeward = [&](size_t i) {
        const vec2 a = blocks[i].anchor;
        // An x anchor of 0 or 1 gives 0.5 and passes the 0.49 test below. A top middle anchor
        // (0.5, 1) gives 0.25 and sorts with the later group.
        return std::max(std::abs(a.x - 0.5f), std::abs(a.y - 0.5f) * 0.5f);
    };
    // Those at an edge or corner first, where they were put; then the larger before the smaller.
    const auto size = [&](size_t i) { return blocks[i].drawn.width * blocks[i].drawn.height; };
    // Stable, so controls of equal rank keep the order in which blocks found them.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const bool ea = edgeward(a) > 0.49f, eb = edgeward(b) > 0.49f;
        if (ea != eb) return ea;
        return size(a) > size(b);
    });
    std::vector<const Block*> placed;
    // Compares drawn parts only, so clear press areas may overlap here, which separate does not
    // accept.
    const auto free = [&](const Block& b) {
        if (!inside(b.drawn, area)) return false;
        for (const Block* p : placed)
            for (const Part& pa : b.drawnParts)
                for (const Part& pb : p->drawnParts)
                    if (partsMeet(pa, pb)) return false;
        return true;
    };
    // At least 4 units, which limits the number of spots to try when gap is small or zero.
    const float step = std::max(gap, 4.f);
    for (const size_t i : order) {
        Block& b = blocks[i];
        if (!free(b)) {
            if (b.drawn.width > area.width || b.drawn.height > area.height) return false;
            const vec2 home(b.drawn.x, b.drawn.y);
            const vec2 last(area.x + area.width - b.drawn.width, area.y + area.height - b.drawn.height);
            float best = -1.f;
            vec2 bestAt{0.f};
            // The last step is cut short so that the far edge is tried too: from 0 with step 8 and
            // last 20, the stops are 0, 8, 16 and 20.
            for (float y = area.y;; y = std::min(y + step, last.y)) {
                for (float x = area.x;; x = std::min(x + step, last.x)) {
                    const float d = glm::distance(vec2(x, y), home);
                    // Distance is checked first, so the costlier free test runs only for spots
                    // that would beat the best so far.
                    if (best < 0.f || d < best) {
                        const vec2 by = vec2(x, y) - home;
                        move(b, by);
                        if (free(b)) {
                            best = d;
                            bestAt = {x, y};
                        }
                        // Moved back after the test, so each candidate is measured from home.
                        move(b, -by);
                    }
                    if (x >= last.x) break;
                }
                if (y >= last.y) break;
            }
            if (best < 0.f) return false;
            move(b, bestAt - home);
        }
        placed.push_back(&b);
    }
    return true;
}

void ScreenFit::move(Block& b, vec2 by) {
    // Only the first move stores the offset; later and trial moves leave the original for release.
    homes_.try_emplace(b.rect, b.rect->anchorOffset);
    b.rect->anchorOffset += by;
    // The measured boxes shift along with the widget, which spares a new call to blocks after each
    // move.
    b.box.x += by.x;
    b.box.y += by.y;
    b.drawn.x += by.x;
    b.drawn.y += by.y;
    for (std::vector<Part>* parts : {&b.parts, &b.drawnParts})
        for (Part& p : *parts) {
            p.box.x += by.x;
            p.box.y += by.y;
        }
}

void ScreenFit::keepInside(std::vector<Block>& blocks, const Rect& area) {
    const auto into = [](float low, float size, float areaLow, float areaSize) {
        // Example for an area of 0..100: low -5 gives +5, and low 90 with size 20 gives -10.
        if (size > areaSize) return 0.f; // cannot: the scale must shrink
        if (low < areaLow) return areaLow - low;
        if (low + size > areaLow + areaSize) return areaLow + areaSize - (low + size);
        return 0.f;
    };
    for (Block& b : blocks) {
        const Rect& d = b.drawn;
        const vec2 by(into(d.x, d.width, area.x, area.width), into(d.y, d.height, area.y, area.height));
        if (by != vec2(0.f)) move(b, by);
    }
}

bool ScreenFit::placeAnew(Canvas& c, float least) {
    float s = least;
    for (int attempt = 0; attempt < kShrinks; ++attempt, s *= kShrinkStep) {
        // Below the least scale only when the controls have no room apart at it.
        c.constantScaleFactor = scale_ = s;
        const Rect area = c.rect();
        release();
        std::vector<Block> found = blocks();
        // Half the area's width is a tighter limit than fitNow's full width and leaves room beside
        // long texts.
        if (narrowWide(found, area.width * 0.5f)) found = blocks();
        keepInside(found, area);
        if (placeOneByOne(found, area)) return true;
    }
    // The last try's scale and moves are still in place here; fitNow undoes them.
    return false;
}

bool ScreenFit::blocksMeet(const Block& a, const Block& b) {
    for (const Part& pa : a.parts)
        for (const Part& pb : b.parts)
            if (partsMeet(pa, pb)) return true;
    return false;
}

bool ScreenFit::separate(std::vector<Block>& blocks, const Rect& area) {
    const auto move = [this](Block& b, vec2 by) { this->move(b, by); };
    const auto meet = [](const Block& a, const Block& b) { return blocksMeet(a, b); };
    // Each round moves one control of the first pair that meets and then searches from the start,
    // as the move may have caused a new overlap.
    for (int step = 0; step < kMoves; ++step) {
        Block* mover = nullptr;
        const Block* other = nullptr;
        for (size_t i = 0; i < blocks.size() && !mover; ++i)
            for (size_t j = i + 1; j < blocks.size() && !mover; ++j) {
                if (!meet(blocks[i], blocks[j])) continue;
                const float ci = std::abs(blocks[i].anchor.x - 0.5f), cj = std::abs(blocks[j].anchor.x - 0.5f);
                // The one nearer the middle gives way; of two as near, the later one.
                const bool iMoves = ci + 0.01f < cj;
                mover = iMoves ? &blocks[i] : &blocks[j];
                other = iMoves ? &blocks[j] : &blocks[i];
            }
        if (!mover) break;
        const Rect& m = mover->box;
        const Rect& o = other->box;
        // Up or down toward the middle, just clear of the other...
        const bool down = mover->anchor.y > 0.5f ||
                          (mover->anchor.y == 0.5f && m.y + m.height * 0.5f < o.y + o.height * 0.5f);
        // Example with y up and gap 4: a mover at 80..100 over a control starting at 70 goes down
        // by 34, to 46..66.
        const vec2 vertical(0.f, down ? (o.y - gap) - (m.y + m.height) : (o.y + o.height + gap) - m.y);
        // ...or, where that leaves the safe area, sideways toward the middle.
        const bool right = mover->anchor.x < 0.5f ||
                           (mover->anchor.x == 0.5f && m.x + m.width * 0.5f > o.x + o.width * 0.5f);
        const vec2 sideways(right ? (o.x + o.width + gap) - m.x : (o.x - gap) - (m.x + m.width), 0.f);
        Rect afterVertical = mover->drawn;
        afterVertical.y += vertical.y;
        move(*mover, inside(afterVertical, area) ? vertical : sideways);
    }
    // The moves may have run out or pushed a control over the edge, so the outcome is checked
    // afresh.
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (!inside(blocks[i].drawn, area)) return false;
        for (size_t j = i + 1; j < blocks.size(); ++j)
            if (meet(blocks[i], blocks[j])) return false;
    }
    return true;
}

void ScreenFit::fitNow() {
    Canvas* c = canvas();
    if (!c) return;
    const size_t sig = signature();
    if (sig == lastSignature_) return;
    if (!haveReference_) {
        // The canvas is set to a constant scale below; its own settings are read once.
        reference_ = c->referenceResolution;
        match_ = c->matchWidthOrHeight;
        haveReference_ = true;
    }
    const UiSystem& ui = engine().service<UiSystem>();
    const ScreenInsets inset = ui.safeArea();
    // Kept at one pixel or more, so the logarithms below get a positive argument.
    const vec2 safe = glm::max(ui.screenSize() - vec2(inset.left + inset.right, inset.top + inset.bottom), vec2(1.f));
    // The canvas's own scale for the safe area, as its reference resolution would give it.
    const float logWidth = std::log2(safe.x / reference_.x), logHeight = std::log2(safe.y / reference_.y);
    // Blends the two ratios as logarithms: a safe area twice as wide as the reference and just as
    // high gives 2 at match 0, 1 at match 1 and about 1.41 at 0.5, before hudScale.
    const float fit = std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match_, 0.f, 1.f)) * hudScale;
    c->scaleMode = CanvasScaleMode::ConstantPixelSize;
    // Set before leastScale, which measures in canvas units, so controls that stretch with the
    // canvas have their size at this scale.
    c->constantScaleFactor = fit;
    const float least = leastScale();
    float s = std::max(fit, least);
    for (int attempt = 0; attempt < kShrinks; ++attempt) {
        c->constantScaleFactor = s;
        scale_ = s;
        const Rect area = c->rect(); // the safe area in canvas units at this scale
        release();
        // Texts are narrowed only once the scale can go no lower; the factor absorbs rounding.
        const bool leastNow = s <= least * 1.0001f;
        std::vector<Block> found = blocks();
        if (leastNow && narrowWide(found, area.width)) found = blocks();
        keepInside(found, area);
        if (separate(found, area)) break;
        if (leastNow) {
            if (!placeAnew(*c, s)) {
                // No scale gives every control a free spot: as near apart as moves make it.
                c->constantScaleFactor = scale_ = s;
                release();
                found = blocks();
                if (narrowWide(found, c->rect().width)) found = blocks();
                keepInside(found, c->rect());
                separate(found, c->rect());
            }
            break;
        }
        // Clamped so that the least scale itself gets a try instead of being stepped over.
        s = std::max(least, s * kShrinkStep);
    }
    // Stored last because each release above reset it to 0.
    lastSignature_ = signature();
}

} // namespace holdout
