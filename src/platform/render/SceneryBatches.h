#pragma once
// Scenery merged into few draws (private to the renderer). Mesh drawables that have stood still
// for a while are baked, by look (their material but for its colour, which goes into the
// vertices), layer and patch of ground, into one world-space mesh each;
// a batch stands in for its members only while every one of them is drawn exactly as when it was
// baked (same placement, mesh and material), and is baked again once its members have settled
// after a change. Moving things never settle and are drawn on their own.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace holdout {

class MeshDrawable;

class SceneryBatches {
public:
    // One opaque mesh drawable of this frame.
    struct Candidate {
        const MeshDrawable* drawable;
        const Material* material;
        Bounds bounds;
        int layer;
    };
    // A batch to draw this frame in place of its members.
    struct Batch {
        std::shared_ptr<const Mesh> mesh;
        const Material* material;
        Bounds bounds;
        int layer;
    };
    // Frames a drawable must stand unchanged before it is baked.
    static constexpr int kSettleFrames = 8;
    // The side of the square patches of ground a batch gathers from: lights and culling work on
    // a batch's box, so it stays small enough for both.
    static constexpr float kPatch = 32.f;

    // Takes this frame's candidates; `drawnAlone[i]` tells whether candidate i is still to be
    // drawn on its own, and the batches standing in for the rest are listed in `out`. `held`
    // says whether the GPU still holds a mesh: a batch whose CPU copy is gone is baked again
    // when the GPU has let its own go.
    void update(const std::vector<Candidate>& candidates, std::vector<bool>& drawnAlone, std::vector<Batch>& out,
                const std::function<bool(const Mesh&)>& held);
    size_t batchCount() const { return batches_.size(); }
    // Frees the CPU copy of each batch the GPU already holds (`held` says which).
    template <class Held>
    void discardUploaded(Held&& held) {
        for (auto& [key, b] : batches_)
            if (!b.discarded && b.mesh && held(*b.mesh)) {
                b.mesh->discardGeometry();
                b.discarded = true;
            }
    }

private:
    // A material but for its colour.
    struct Look {
        Shading shading;
        const Texture2D* texture;
        vec2 textureScale;
        vec3 emission;
        bool doubleSided;
        friend bool operator==(const Look&, const Look&) = default;
    };
    struct Key {
        Look look;
        int layer, x, z;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // What makes a member the same as when it was baked.
    struct Member {
        const MeshDrawable* drawable;
        uint64_t stamp, mesh, version;
        Color color; // the material's colour times its tint, baked into the vertices
        friend bool operator==(const Member&, const Member&) = default;
    };
    struct Track {
        Member seen;
        const Material* material;
        int layer;
        uint64_t stillSince, lastSeen;
    };
    struct Group {
        std::vector<Member> members; // sorted by drawable
        std::vector<size_t> candidates;
        const Material* example = nullptr;
        Bounds bounds;
        bool boundsSet = false;
    };
    struct Baked {
        std::vector<Member> members; // sorted by drawable
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material; // the members' look in white
        bool discarded = false;             // its CPU copy is freed
        Bounds bounds;
        uint64_t lastUsed = 0;
    };

    std::unordered_map<const MeshDrawable*, Track> tracks_;
    std::unordered_map<Key, Baked, KeyHash> batches_;
    std::unordered_map<Key, Group, KeyHash> groups_; // this frame's, kept to reuse their storage
    uint64_t frame_ = 0;
};

} // namespace holdout
