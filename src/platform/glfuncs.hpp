// The OpenGL entry points past version 1.1 that the drawing layer uses, loaded through SDL.
#pragma once

#include <SDL_opengl.h>

#include <string>

// The two draw calls are 1.1 functions, loaded here too so that a benchmark can put the
// driver's drawing aside and time this layer alone.
typedef void(APIENTRYP tgldrawarraysproc)(GLenum mode, GLint first, GLsizei count);
typedef void(APIENTRYP tgldrawelementsproc)(GLenum mode, GLsizei count, GLenum type,
                                           const void* indices);

// Every entry point as (pointer type, name without the "gl" prefix).
#define SANDREEF_GL_FUNCS(X)                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
    X(tgldrawarraysproc, DrawArrays)                             \
    X(tgldrawelementsproc, DrawElements)                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                   \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)

// The loaded entry points; call as glf.BindBuffer(...). Valid after load() succeeded with a
// current context.
struct tglfuncs {
#define SANDREEF_GL_FIELD(type, name) type name = nullptr;
    SANDREEF_GL_FUNCS(SANDREEF_GL_FIELD)
#undef SANDREEF_GL_FIELD

    // Fills every pointer; false with the first missing name in `missing`.
    bool load(std::string& missing);
};

extern tglfuncs glf;
