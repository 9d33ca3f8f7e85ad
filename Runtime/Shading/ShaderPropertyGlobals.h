#pragma once
// The shader system's process-wide property state: the global sheet, the six default texture
// environments (one per dimension code) that lookups answer when nothing is found, and the device's
// built-in texture environments. Created on first use on the main thread; Cleanup releases them.
namespace ShaderKit
{
class PropertySheet;
class TexEnv;
} // namespace ShaderKit

ShaderKit::PropertySheet& GetGlobalProperties();
// dimension 0-5; others answer the "any" environment.
ShaderKit::TexEnv& GetDefaultTexEnv(int dimension);
// index 0-13 of the built-in texture table.
ShaderKit::TexEnv& GetBuiltinTexEnv(int index);
// Releases all of it; a later use starts afresh.
void CleanupShaderPropertyGlobals();
