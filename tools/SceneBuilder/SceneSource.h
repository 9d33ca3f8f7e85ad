#pragma once
// The text source of a scene, a small line format kept under version control:
//
//   scene "Assets/Scenes/Arena.unity"     # the name the build's level list carries
//   object 1 GameObject                    # local id, class name; fields follow, indented
//     m_Name = "Hero"
//   object 2 Transform
//     m_GameObject = @1                    # a component joins its game object's list, in source order
//     m_LocalPosition = 0 1.5 -2           # several values fill a compound field's parts in order
//   object 3 Transform
//     m_GameObject = @4
//     m_Father = @2                        # a transform joins its parent's children, in source order
//   shared                                 # the objects after this line go to the shared-assets file
//   object 10 Material
//
// Values: numbers, true and false, "text", and @id references to objects of either part. A field name
// with spaces is quoted ("field of view" = 60). '#' starts a comment outside quotes. Objects start from
// their class defaults, except that game objects start active.
#include <string>
#include <vector>

struct SceneSourceField
{
    std::string path;                // dotted, from the object's root ("m_LocalPosition.x")
    std::vector<std::string> values; // as written; texts without their quotes
    std::vector<bool> quoted;
    int line = 0;
};

struct SceneSourceObject
{
    int localID = 0;
    std::string className;
    bool shared = false;
    std::vector<SceneSourceField> fields;
    int line = 0;
};

struct SceneSource
{
    std::string name;
    std::vector<SceneSourceObject> objects;
};

// False with "<origin>:<line>: <reason>" in error.
bool ParseSceneSource(const std::string& text, const std::string& origin, SceneSource& source, std::string& error);
