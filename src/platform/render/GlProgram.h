#pragma once
// A linked GLSL ES 3.00 program (private to the renderer). GL objects are freed only by
// release(), while the context is current; destructors never call GL.
#include <GLES3/gl3.h>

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

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace holdout
