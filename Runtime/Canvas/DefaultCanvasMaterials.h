#pragma once
// The canvas's default materials, created on first request (hidden, flags 13) and kept for the life of the
// process: "Default UI Material" over the shader "UI/Default" and "Default Text Material" over
// "UI/Default Font". Null, with an error, when the shader cannot be found. Main thread only.
namespace Norvo
{
class Material;
}

Norvo::Material* GetDefaultCanvasMaterial();
Norvo::Material* GetDefaultCanvasTextMaterial();
// Forgets the materials (engine reset; the objects themselves go with the registry).
void ResetDefaultCanvasMaterials();
