#pragma once
// The GPU copies of meshes and textures (private to the renderer). Entries follow the CPU
// objects' versions and go away some frames after their owners are gone.
#include "platform/render/Draw2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

namespace holdout {

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    long long bytes = 0; // of both buffers
};

class GpuCache {
public:
    bool create();
    void release();

    const GpuMesh& mesh(const std::shared_ptr<const Mesh>& mesh);
    // The GPU holds this version of the mesh.
    bool holds(const Mesh& mesh) const;
    // Whether every texel of the texture is white (an alpha alone); true for none, which draws
    // white. Uploads it first if needed.
    bool isWhite(const std::shared_ptr<const Texture2D>& texture);
    // Uploads the texture now if the GPU does not hold this version of it yet.
    void prepare(const std::shared_ptr<const Texture2D>& texture) { entryOf(texture); }
    // Binds the texture (white when none) with repeat or clamped edges.
    void bindTexture(GLuint unit, const std::shared_ptr<const Texture2D>& texture, bool repeat);
    // Frees what nobody holds any more, and the GPU copies of meshes not drawn for a couple of
    // seconds (drawn again, they are uploaded again); cheap enough to call every frame.
    void collectGarbage();

    // What it holds: the textures (the white one among them) and the mesh buffers; no programs
    // and no off-screen images, which are not its own.
    RenderHoldings holdings() const;

    // One streamed vertex/index buffer pair for geometry rebuilt every frame (lines).
    const GpuMesh& stream(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        uint64_t version = 0;
        GpuMesh gpu;
        uint64_t usedInSweep = 0; // the sweep period it was last drawn in
    };
    struct TextureEntry {
        std::weak_ptr<const Texture2D> owner;
        uint64_t version = 0;
        GLuint id = 0;
        long long bytes = 0;
        bool white = false; // every texel's colour is white
    };
    void upload(GpuMesh& gpu, const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, GLenum usage);
    static void freeMesh(GpuMesh& gpu);
    GLuint texture(const std::shared_ptr<const Texture2D>& texture);
    TextureEntry* entryOf(const std::shared_ptr<const Texture2D>& texture);

    std::unordered_map<uint64_t, MeshEntry> meshes_;
    std::unordered_map<const Texture2D*, TextureEntry> textures_;
    GpuMesh stream_;
    GLuint white_ = 0;
    // Samplers by [repeat][linear].
    GLuint samplers_[2][2] = {{0, 0}, {0, 0}};
    int framesSinceSweep_ = 0;
    uint64_t sweeps_ = 0;
};

} // namespace holdout
