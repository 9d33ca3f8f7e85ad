#pragma once
// The layout of a prefab whose root game object is named: its members (the root, the components of its
// game objects and the game objects whose transforms hang below, with the copies of other prefabs it holds,
// the components it adds to those copies' game objects and the game objects it hangs inside them, under
// a held copy's transform by its path, "@<held copy>/Transform")
// sit at the root's number plus their place in the order they are written, dense from the root (a copy it
// holds takes as many places as its own prefab spans). So a prefab source carries no number, and a copy of
// it (the copy's id plus each member's distance from the root) keeps the members' order. A member is
// referred to inside its prefab by its name, from outside through a copy ("@<copy>/<child>/<component>").
// Needs the class registry (to tell transforms among the components).
#include <map>
#include <string>

struct SceneSource;

struct ScenePrefabLayout
{
    std::map<std::string, int> spans;                         // a named root or copy, the ids its block takes
    std::map<std::string, std::pair<std::string, int>> inner; // a member or held copy: its root, its distance
};

// Works on the source as written, its local ids still names; a member numbered by hand keeps its number and
// takes no place. False with "<line>: <reason>" (a merged line number) at a named root written after a
// member of its.
bool LayScenePrefabMembers(const SceneSource& source, ScenePrefabLayout& layout, std::string& error);
