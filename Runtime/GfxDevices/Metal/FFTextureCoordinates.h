#pragma once
// Declarations both generated functions share: the interpolated texture coordinates and fog
// values (vertex output and fragment input) and the constant-block structs.
#include <string>
#include <vector>

struct FFProgramKey;
struct FFUniformMember;

void EmitFFInterpolants(const FFProgramKey& key, std::string& out);
void EmitFFUniformBlock(const char* name, const std::vector<FFUniformMember>& members, std::string& out);
