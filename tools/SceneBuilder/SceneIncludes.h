#pragma once
// Follows a scene source's "include" lines: each part is read from the builder's content folder, parsed
// and merged into the source, then its own includes are followed, depth first. A part that two parts
// include is merged once; a part that includes itself, directly or through others, is refused.
#include <string>

class SceneBuilder;
struct SceneSource;

// False with "<part>:<line>: <reason>" (the scene's own lines under `origin`).
bool MergeSceneIncludes(SceneSource& source, const std::string& origin, const SceneBuilder& builder,
                        std::string& error);
