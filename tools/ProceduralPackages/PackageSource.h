#pragma once
// Compiles a procedural package from its text source into the kit's package format. One statement per
// line; "#" starts a comment:
//
//   graph <name>
//   input <uid> <name> <float|float2|float3|float4|int|int2|int3|int4|image> [values...]
//   node <name> <constant|noise|gradient|checker|blend|mix|image> [key=value...]
//   output <uid> <node> [grey]
//
// Node keys: src=, over=, mask= name earlier nodes (blend goes from src to over); p0= to p7= or the generator's own
// parameter names (noise: cells, seed, octaves; gradient: axis, from, to; checker: cells; blend: amount; constant: r,
// g, b, a; mix: the scales r, g, b, a then the offsets ro, go, bo, ao) take a number, or
// @<input>.<component> to follow an input. An image node shows an image input: image=@<input>.
#include <cstdint>
#include <string>
#include <vector>

namespace ProceduralKit
{
struct Package;
}

// False with "line N: reason" in error for a source that does not compile.
bool CompileProceduralPackage(const std::string& source, ProceduralKit::Package& package, std::string& error);
bool CompileProceduralPackage(const std::string& source, std::vector<uint8_t>& bytes, std::string& error);
