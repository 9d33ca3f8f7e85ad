#pragma once
// The text source of a scene, a small line format kept under version control:
//
//   scene "Assets/Scenes/Arena.scene"     # the name the build's level list carries
//   object 1 GameObject                    # local id, class name; fields follow, indented
//     m_Name = "Hero"
//   object 2 Transform
//     m_GameObject = @1                    # a component joins its game object's list, in source order
//     m_LocalPosition = 0 1.5 -2           # several values fill a compound field's parts in order
//   object 3 Transform
//     m_GameObject = @4
//     m_Father = @2                        # a transform joins its parent's children, in source order
//   object 4 MeshRenderer
//     m_Materials = @10                    # several references fill a list of references
//   shared                                 # the objects after this line go to the shared-assets file
//   object 10 Material
//     m_Shader = @11
//     make color "_Color" 1 0.5 0.2 1      # a generator the builder was given, with its words
//   object 11 Shader
//     make shader "Normal-VertexLit.shader"
//   builtin 20 Material "Sprites-Default.mat"   # an object of the built-in resources file, by class and name
//   resource "sp2d/Small" @10             # a shared object listed in the resources under that path
//   object HallCamera GameObject          # a local id may be a name instead: the data tool gives it its number
//     m_Father = @HallRoot                # (SceneNames.h), and "@<name>" refers to it from any merged source
//   include "Tables/Items.table"          # the objects and resources of another source, read from the
//                                         # builder's content folder; its local ids join this scene's. A
//                                         # part may include parts; a part met again is merged once
//   prefab GuardHall "Rooms/Room" at 1200 0 0   # a copy of a prefab: a game object named by its resource
//     GameObject.m_Name = "Guard Hall"    # path or as @<id>, with its components and child hierarchy
//     Wall/sp2dRepeatingSprite.color = 1 0 0 1
//   object HallSign GameObject
//     m_Wall = @GuardHall/Wall/sp2dRepeatingSprite   # an object of a named copy, through the copy
//
// A prefab's copy takes fresh local ids: the copy of the prefab's object N is <id> + N - <root's id>, so a
// prefab is written root first. References between the prefab's objects point into the copy; references
// out of it are kept. "at" sets the copy's local position. An override names an object of the copy by a
// path of child game object names ending in its component, by class or script class ("GameObject" is
// the game object itself), then the field; it replaces what the prefab says. A prefab that holds copies
// of other prefabs has them made first, so that its copies hold theirs.
//
// A copy named rather than numbered is numbered by the data tool as any name is (SceneNames.h), and
// "@<copy>/<child>/.../<component>" refers to one of its objects: the path is an override's object
// part, followed through the prefab as the prefab names its objects, a child's name written without its
// spaces ("@Exit/ContinuePopup/Transform" for the child "Continue Popup"); "@<copy>" is the copy's root
// game object and "@<copy>/Transform" its transform. A reference into a numbered copy is <id> + N - <root>.
//
// Values: numbers, true and false, "text", and @id references to objects of either part. A field name
// with spaces is quoted ("field of view" = 60). '#' starts a comment outside quotes. Objects start from
// their class defaults, except that game objects start active. Generators fill what fields cannot say
// (geometry, pixels, material values); they run after every object's fields are set, those of the shared
// part first, each part in source order. A generator may destroy objects of the scene (an optimised
// hierarchy's bones): those are then neither written nor given to later generators.
// A built-in object is only referred to: it takes no fields and is never written.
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
    int localID = 0;       // 0 while `localName` waits for its number
    std::string localName; // not empty when the source names the object rather than numbering it
    std::string className;
    bool shared = false;
    std::string builtinName; // not empty for an object of the built-in resources file
    std::vector<SceneSourceField> fields;
    std::vector<SceneSourceField> makes; // path: the generator's name; values: its words
    int line = 0;
};

struct SceneSourceResource
{
    std::string path; // as written; the resources list it in lower case
    int localID = 0;
    std::string localName; // as for an object
    int line = 0;
};

struct SceneSourceInclude
{
    std::string path; // as written, relative to the builder's content folder
    int line = 0;
};

struct SceneSourcePrefab
{
    int localID = 0;       // of the copy's root game object
    std::string localName; // or its name
    int rootID = 0;        // the prefab's root game object, when named as @<id>
    std::string rootName;  // or as @<name>
    std::string resource;  // the prefab's resource path, when named so
    bool shared = false;   // the copy goes to the shared part
    bool placed = false;   // "at" was given
    std::string position[3];
    std::vector<SceneSourceField> overrides; // path: "<child>/.../<component>.<field>"
    size_t objectsBefore = 0;                // the source's objects written before it: the copy goes there
    int line = 0;
};

struct SceneSource
{
    std::string name;
    std::vector<SceneSourceObject> objects;
    std::vector<SceneSourceResource> resources;
    std::vector<SceneSourceInclude> includes;
    std::vector<SceneSourcePrefab> prefabs;
    std::vector<std::string> partOrigins; // of the merged sources, in merge order
};

// The lines of the n-th merged source (from 1) are numbered on from n times this, so that a line
// number also names its source.
const int kMergedLineStride = 1000000;

// A local id's name: a letter, then letters, digits and underscores.
bool IsSceneSourceName(const std::string& word);
// The local id an unquoted "@<id>" word names (1 to 0x3fffffff); 0 for any other word.
int SceneReferenceID(const std::string& word, bool quoted);
// False with "<origin>:<line>: <reason>" in error.
bool ParseSceneSource(const std::string& text, const std::string& origin, SceneSource& source, std::string& error);
// Adds the objects, resources and prefab copies of an included source to `into` (its own includes are
// the caller's to follow); false with "<origin>:<line>: <reason>" when a local id is used twice.
bool MergeSceneSource(SceneSource& into, const SceneSource& part, const std::string& origin, std::string& error);
// "<origin>:<line>" of a line number of `source` (its own lines are of `origin`).
std::string DescribeSceneSourceLine(const SceneSource& source, const std::string& origin, int line);
