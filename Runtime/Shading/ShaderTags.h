#pragma once
// Tags of subshaders and passes: (name, value) pairs held as ids of one process-wide registry shared
// by names and values. Strings compare without regard to ASCII case; the form registered first is
// the one kept. Ids count from 0 in registration order. Main thread; ClearShaderTags empties it at
// shader-system clean-up.
#include <map>
#include <string>

namespace ShaderKit
{
typedef std::map<int, int> ShaderTagMap; // name id -> value id

int GetTagID(const std::string& name);
// "<unknown tag>" for an id never issued.
const char* GetTagName(int id);
void ClearShaderTags();

// The value id of a tag, -1 when absent.
int FindTag(const ShaderTagMap& tags, int nameID);
// The value of the named tag, null when absent.
const char* FindTagValue(const ShaderTagMap& tags, const char* name);
// Whether the named tag's value equals value, ASCII case ignored.
bool TagValueIs(const ShaderTagMap& tags, const char* name, const char* value);
} // namespace ShaderKit
