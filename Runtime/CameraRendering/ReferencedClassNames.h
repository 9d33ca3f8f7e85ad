#pragma once
// Names for references to classes that live in libraries this one cannot see (render textures,
// shaders, renderers): they give PPtr its serialized type name and nothing else, so such a reference is only
// stored, written and remapped, never dereferenced here.
struct RenderTextureClassName
{
    static const char* GetClassStringStatic() { return "RenderTexture"; }
};

struct ShaderClassName
{
    static const char* GetClassStringStatic() { return "Shader"; }
};

struct RendererClassName
{
    static const char* GetClassStringStatic() { return "Renderer"; }
};
