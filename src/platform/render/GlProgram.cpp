/*
 * Compiles a vertex and a fragment shader, links them into a program and remembers its uniform
 * locations. A failed build leaves no program behind, not even the former one.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace holdout {
namespace {

GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is kept, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

} // namespace

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    release();
    // Counted before compiling, so failed builds count as well.
    ++builds_;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL keeps attached shaders alive until the program goes, so deleting them here only drops
    // this function's hold.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(id_, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    release();
    return false;
}

void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    // Locations belong to one linked program and mean nothing in the next.
    locations_.clear();
}

GLint GlProgram::uniform(const char* name) {
    if (auto it = locations_.find(name); it != locations_.end()) return it->second;
    const GLint at = glGetUniformLocation(id_, name);
    // A location of -1 is stored too, so a dropped uniform is not asked for again.
    locations_.emplace(name, at);
    return at;
}

} // namespace holdout
