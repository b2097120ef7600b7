/*
 * Merges drawables that have stood still into shared meshes, so that several cost one draw. Each
 * frame update() takes the candidates, tracks how long each has stayed unchanged, and groups the
 * settled ones by look, layer and ground patch. A group of two or more gets a merged mesh, kept
 * between frames and rebuilt when its members change. The caller gets back the batches and a flag
 * for each candidate that must still be drawn by itself.
 */
#include "platform/render/SceneryBatches.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshDrawable.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace holdout {
namespace {

// A drawable not seen for this many frames is forgotten; a batch not used for as many is freed.
constexpr uint64_t kForget = 120;

// std::less gives a total order even for pointers to unrelated objects, which a plain < does not
// promise.
bool byDrawable(const auto& a, const auto& b) { return std::less<const MeshDrawable*>()(a.drawable, b.drawable); }

} // namespace

// Equal keys must hash equal, so whatever is mixed in here must also count in the key's
// comparison.
size_t SceneryBatches::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.look.texture);
    for (float v : {k.look.textureScale.x, k.look.textureScale.y, k.look.emission.x, k.look.emission.y, k.look.emission.z})
        h = h * 1000003u ^ std::hash<float>()(v);
    for (int v : {static_cast<int>(k.look.shading), static_cast<int>(k.look.doubleSided), k.layer, k.x, k.z})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

void SceneryBatches::update(const std::vector<Candidate>& candidates, std::vector<bool>& drawnAlone, std::vector<Batch>& out,
                            const std::function<bool(const Mesh&)>& held) {
    ++frame_;
    drawnAlone.assign(candidates.size(), true);
    // Groups are refilled every frame but keep their entries; boundsSet stays false for those that
    // get no member, which marks them for removal below.
    for (auto& [key, g] : groups_) {
        g.members.clear();
        g.candidates.clear();
        g.boundsSet = false;
        g.bounds = {};
        g.example = nullptr;
    }

    // Which candidates have stood still long enough, grouped by what they would share.
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& c = candidates[i];
        const Mesh& mesh = *c.drawable->mesh;
        const Material& m = *c.material;
        const Color colour{m.color.r * m.tint.r, m.color.g * m.tint.g, m.color.b * m.tint.b, m.color.a * m.tint.a};
        const Member now{c.drawable, c.drawable->transform().changeStamp(), mesh.id(), mesh.version(), colour};
        auto [it, fresh] = tracks_.try_emplace(c.drawable, Track{now, c.material, c.layer, frame_, frame_});
        Track& t = it->second;
        // Any change restarts the wait, and so does a gap: last seen in frame 10 and back in frame
        // 12, 11 is not 12, so it must settle again.
        if (!fresh && (!(t.seen == now) || t.material != c.material || t.layer != c.layer || t.lastSeen + 1 != frame_)) {
            t.seen = now;
            t.material = c.material;
            t.layer = c.layer;
            t.stillSince = frame_;
        }
        t.lastSeen = frame_;
        if (frame_ - t.stillSince < static_cast<uint64_t>(kSettleFrames)) continue;
        const vec3 centre = c.bounds.center();
        const Look look{m.shading, m.texture.get(), m.textureScale, vec3(m.emission.r, m.emission.g, m.emission.b), m.doubleSided};
        // floor, not a plain cast, which would round towards zero and join the patches on both
        // sides of it: half a patch below zero gives -1, not 0.
        const Key key{look, c.layer, static_cast<int>(std::floor(centre.x / kPatch)),
                      static_cast<int>(std::floor(centre.z / kPatch))};
        Group& g = groups_[key];
        if (!g.example) g.example = c.material;
        g.members.push_back(now);
        g.candidates.push_back(i);
        g.bounds.encapsulate(c.bounds);
        g.boundsSet = true;
    }

    for (auto& [key, g] : groups_) {
        // Its candidate keeps its drawnAlone flag, and a batch left from when the group was larger
        // ages out unused.
        if (g.members.size() < 2) continue; // one drawable is one draw either way
        // Candidates arrive in the engine's component order, which is stable; sort to compare.
        std::vector<size_t> order(g.members.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        const std::vector<Member>& members = g.members; // a lambda may not name a structured binding everywhere
        // Sorted by drawable, the list compares equal when only the order of the candidates
        // changed, which saves a merge.
        std::sort(order.begin(), order.end(), [&members](size_t a, size_t b) { return byDrawable(members[a], members[b]); });
        std::vector<Member> sorted;
        sorted.reserve(order.size());
        for (size_t k : order) sorted.push_back(g.members[k]);

        Baked& b = batches_[key];
        if (b.members != sorted || !b.mesh || (b.discarded && !held(*b.mesh))) {
            std::vector<MeshPart> parts;
            parts.reserve(g.candidates.size());
            // members and candidates were filled together, so index k means the same drawable in
            // both; the sorted copy would not match.
            for (size_t k = 0; k < g.candidates.size(); ++k) {
                const MeshDrawable& d = *candidates[g.candidates[k]].drawable;
                parts.push_back({d.mesh, d.transform().localToWorld(), g.members[k].color});
            }
            b.mesh = Mesh::merge(parts);
            b.discarded = false;
            // The members' colours went into the merge, so the shared material drops its own, or
            // they would count twice. Its other settings come from the first member.
            auto white = std::make_shared<Material>(*g.example);
            white->color = Color{};
            white->tint = Color{};
            b.material = std::move(white);
            b.members = std::move(sorted);
            b.bounds = g.bounds;
        }
        b.lastUsed = frame_;
        for (size_t ci : g.candidates) drawnAlone[ci] = false;
        // The material pointer is borrowed from batches_, so it holds only until a later update()
        // rebuilds or drops this batch.
        out.push_back({b.mesh, b.material.get(), b.bounds, key.layer});
    }

    // Forget what has gone.
    if (frame_ % 60 == 0) {
        std::erase_if(tracks_, [&](const auto& e) { return e.second.lastSeen + kForget < frame_; });
        std::erase_if(batches_, [&](const auto& e) { return e.second.lastUsed + kForget < frame_; });
        std::erase_if(groups_, [](const auto& e) { return !e.second.boundsSet; });
    }
}

} // namespace holdout
