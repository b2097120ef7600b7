#pragma once
// A linked GLSL ES 3.00 program (private to the renderer). GL objects are freed only by
// release(), while the context is current; destructors never call GL.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace holdout {

class GlProgram {
public:
    // Compiles and links; on failure returns false with the driver's log in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void release();
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    // Location of a uniform, looked up once; -1 when the driver dropped it.
    GLint uniform(const char* name);
    // How many builds were started so far, by every program: whoever frees the compiler's state
    // while no program is being built can tell when it was needed again.
    static uint64_t buildCount() { return builds_; }

private:
    static inline uint64_t builds_ = 0;
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace holdout
