#pragma once

#include <string>

#include "app/desktop/gl_objects.h"

namespace app {

/// A linked vertex + fragment shader pair. The shader texts are ours and fixed, so a compile or link
/// failure means the context lacks what we need: the constructor throws std::runtime_error with the
/// driver's message, and whoever starts the renderer logs it.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);

    void use() const { glUseProgram(program_.id()); }
    /// The location of a uniform; -1 (which GL ignores) when the shader has none of that name.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }

private:
    GlProgramHandle program_;
};

}  // namespace app
