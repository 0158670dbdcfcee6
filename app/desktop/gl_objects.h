#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace app {

/// Owns one OpenGL object name and deletes it with `Delete` when it goes. Every GL object of the
/// renderer lives in one of these, so a renderer torn down before its context leaks nothing.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { reset(); }
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

namespace gl {
inline void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void deleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void deleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void deleteProgram(GLuint id) { glDeleteProgram(id); }

// One new GL name from a glGen* function.
inline GLuint generated(void (*gen)(GLsizei, GLuint*)) {
    GLuint id = 0;
    gen(1, &id);
    return id;
}
inline GLuint genBuffer() { return generated(glGenBuffers); }
inline GLuint genVertexArray() { return generated(glGenVertexArrays); }
inline GLuint genTexture() { return generated(glGenTextures); }
inline GLuint genFramebuffer() { return generated(glGenFramebuffers); }
inline GLuint genRenderbuffer() { return generated(glGenRenderbuffers); }
}  // namespace gl

using GlBuffer = GlHandle<gl::deleteBuffer>;
using GlVertexArray = GlHandle<gl::deleteVertexArray>;
using GlTexture = GlHandle<gl::deleteTexture>;
using GlFramebuffer = GlHandle<gl::deleteFramebuffer>;
using GlRenderbuffer = GlHandle<gl::deleteRenderbuffer>;
using GlProgramHandle = GlHandle<gl::deleteProgram>;

}  // namespace app
