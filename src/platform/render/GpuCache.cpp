/*
 * Uploads meshes and textures on first use, hands back the same GL objects while the source's
 * version stands, and deletes them in periodic sweeps. mesh() does this for meshes and entryOf()
 * for textures, with texture(), isWhite() and bindTexture() built on the latter. create() has to
 * run before drawing, since it makes the samplers and the white texture that stands in for a
 * missing image.
 */
#include "platform/render/GpuCache.h"

#include <cstddef>

namespace holdout {
namespace {

// Position, normal, uv and colour take 3 + 3 + 2 + 4 = 12 floats, or 48 bytes. A change to Vertex
// stops the build here until the attributes below are matched to it.
static_assert(sizeof(Vertex) == 48, "the vertex layout below assumes tightly packed floats");

// Records the layout in the bound vertex array, reading from the buffer bound to GL_ARRAY_BUFFER,
// so both must be bound before the call. The indices 0 to 3 have to agree with the shaders'
// inputs.
void describeVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

} // namespace

bool GpuCache::create() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    for (int repeat = 0; repeat < 2; ++repeat)
        for (int linear = 0; linear < 2; ++linear) {
            GLuint& s = samplers_[repeat][linear];
            glGenSamplers(1, &s);
            const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
            // Only level 0 is uploaded, and a texture's default minifying filter expects mipmaps.
            // These filters override it, so the textures are complete without them.
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
        }
    return glGetError() == GL_NO_ERROR;
}

// Every id goes back to zero, so a second call deletes nothing and create() may run again.
void GpuCache::release() {
    for (auto& [id, entry] : meshes_) freeMesh(entry.gpu);
    meshes_.clear();
    for (auto& [ptr, entry] : textures_) glDeleteTextures(1, &entry.id);
    textures_.clear();
    freeMesh(stream_);
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
    for (auto& row : samplers_)
        for (GLuint& s : row) {
            if (s) glDeleteSamplers(1, &s);
            s = 0;
        }
}

void GpuCache::freeMesh(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    // With the ids cleared, upload() makes new objects if this mesh is used again.
    gpu = {};
}

void GpuCache::upload(GpuMesh& gpu, const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, GLenum usage) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        describeVertexLayout();
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so the
        // other branch has to bind only the vertex buffer again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), usage);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.bytes = static_cast<long long>(vertices.size() * sizeof(Vertex) + indices.size() * sizeof(uint32_t));
    // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
    glBindVertexArray(0);
}

const GpuMesh& GpuCache::mesh(const std::shared_ptr<const Mesh>& mesh) {
    MeshEntry& entry = meshes_[mesh->id()];
    // Marked on every request, not only on upload, because the sweep frees meshes by this number.
    entry.usedInSweep = sweeps_;
    // The vertex array test catches a fresh entry, whose version of 0 says nothing about what was
    // uploaded.
    if (entry.version != mesh->version() || !entry.gpu.vao) {
        entry.owner = mesh;
        entry.version = mesh->version();
        upload(entry.gpu, mesh->vertices(), mesh->indices(), GL_STATIC_DRAW);
    }
    return entry.gpu;
}

bool GpuCache::holds(const Mesh& mesh) const {
    // Uses find, so asking neither creates an entry nor marks the mesh as used.
    const auto it = meshes_.find(mesh.id());
    return it != meshes_.end() && it->second.gpu.vao && it->second.version == mesh.version();
}

const GpuMesh& GpuCache::stream(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
    // Each call replaces the contents and index count of the one shared buffer pair, so draw the
    // result before streaming again.
    upload(stream_, vertices, indices, GL_STREAM_DRAW);
    return stream_;
}

GLuint GpuCache::texture(const std::shared_ptr<const Texture2D>& tex) {
    const TextureEntry* entry = entryOf(tex);
    return entry ? entry->id : white_;
}

bool GpuCache::isWhite(const std::shared_ptr<const Texture2D>& tex) {
    const TextureEntry* entry = entryOf(tex);
    return !entry || entry->white;
}

GpuCache::TextureEntry* GpuCache::entryOf(const std::shared_ptr<const Texture2D>& tex) {
    // Too few bytes would make GL read past the end of the pixels. Such images are treated like no
    // texture at all and draw white.
    if (!tex || tex->width <= 0 || tex->height <= 0 || tex->rgba.size() < tex->byteSize()) return nullptr;
    TextureEntry& entry = textures_[tex.get()];
    // The same address may belong to a new image once the old one is gone.
    const bool stale = entry.owner.expired() || entry.owner.lock() != tex;
    if (entry.id && !stale && entry.version == tex->version) return &entry;
    if (!entry.id) glGenTextures(1, &entry.id);
    // An upload leaves this texture bound on whichever unit is active, which also holds for
    // prepare() and isWhite().
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Rows are tightly packed. Under the default alignment of 4, a one-channel image 5 texels wide
    // would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A white-and-alpha image is kept as one channel; the texture's swizzle reads it back as
    // white with that alpha, so every program samples it as it would the four-channel image.
    const bool whiteAlpha = tex->format == TexelFormat::WhiteAlpha8;
    glTexImage2D(GL_TEXTURE_2D, 0, whiteAlpha ? GL_R8 : GL_RGBA8, tex->width, tex->height, 0, whiteAlpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, tex->rgba.data());
    const GLint swizzle[4] = {whiteAlpha ? GL_ONE : GL_RED, whiteAlpha ? GL_ONE : GL_GREEN, whiteAlpha ? GL_ONE : GL_BLUE,
                              whiteAlpha ? GL_RED : GL_ALPHA};
    // Set for both formats, since a reused texture id may carry the swizzle of an earlier image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    entry.owner = tex;
    entry.version = tex->version;
    entry.bytes = static_cast<long long>(tex->byteSize());
    entry.white = true;
    // Stops at the first texel that is not white; alpha plays no part. A white-and-alpha image
    // skips the scan and stays white.
    for (size_t i = 0; !whiteAlpha && i + 3 < tex->rgba.size() && entry.white; i += 4)
        entry.white = tex->rgba[i] == 255 && tex->rgba[i + 1] == 255 && tex->rgba[i + 2] == 255;
    return &entry;
}

void GpuCache::bindTexture(GLuint unit, const std::shared_ptr<const Texture2D>& tex, bool repeat) {
    // The unit is chosen first because texture() may upload, and that binds to the active unit.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture(tex));
    const bool linear = !tex || tex->linearFilter;
    // The sampler overrides the texture's own wrap and filter, so one image can be drawn repeated
    // in one place and clamped in another.
    glBindSampler(unit, samplers_[repeat ? 1 : 0][linear ? 1 : 0]);
}

RenderHoldings GpuCache::holdings() const {
    RenderHoldings h;
    if (white_) {
        ++h.textures;
        h.textureBytes += 4;
    }
    for (const auto& [ptr, entry] : textures_) {
        if (!entry.id) continue;
        ++h.textures;
        h.textureBytes += entry.bytes;
    }
    if (stream_.vao) {
        ++h.meshes;
        h.meshBytes += stream_.bytes;
    }
    for (const auto& [id, entry] : meshes_) {
        if (!entry.gpu.vao) continue;
        ++h.meshes;
        h.meshBytes += entry.gpu.bytes;
    }
    return h;
}

void GpuCache::collectGarbage() {
    // The work is done on every 60th call; the others only count.
    if (++framesSinceSweep_ < 60) return;
    framesSinceSweep_ = 0;
    ++sweeps_;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh last used in period 5 survives the sweeps numbered 6 and 7 and is freed at 8,
        // roughly 120 to 180 calls after its last use.
        if (!it->second.owner.expired() && sweeps_ - it->second.usedInSweep < 3) {
            ++it;
            continue;
        }
        // Erasing the entry alone would leak the buffers, as GpuMesh holds plain ids with no
        // destructor.
        freeMesh(it->second.gpu);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Textures go only with their owner; unlike meshes, they are kept however long they go
        // unused.
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
}

} // namespace holdout
