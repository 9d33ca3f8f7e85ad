#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/Player/WriterRuntime.h"
#include "tools/SceneBuilder/SceneNames.h"
#include "tools/SceneBuilder/ScenePrefabs.h"
#include "tools/SceneBuilder/SceneSource.h"

namespace
{
// The scene's text merged with its parts' (each part "<origin>" and its text), in the order given, then
// its names numbered.
bool Assign(const std::string& scene, const std::vector<std::pair<std::string, std::string>>& parts,
            SceneSource& source, std::string& error)
{
    if (!ParseSceneSource(scene, "a.scene", source, error))
        return false;
    for (const auto& part : parts)
    {
        SceneSource parsed;
        if (!ParseSceneSource(part.second, part.first, parsed, error) ||
            !MergeSceneSource(source, parsed, part.first, error))
            return false;
    }
    return AssignSceneSourceNames(source, "a.scene", error);
}

std::map<std::string, int> IdsByClass(const SceneSource& source)
{
    std::map<std::string, int> ids;
    for (const SceneSourceObject& object : source.objects)
        ids[object.className] = object.localID;
    return ids;
}

const char* kHall = "shared\n"
                    "object HallRoot GameObject\n"
                    "object HallRootTransform Transform\n"
                    "  m_GameObject = @HallRoot\n"
                    "resource \"Rooms/Hall\" @HallRoot\n";
const char* kCamera = "object 7 Camera\n"
                      "  m_GameObject = @HallRoot\n"
                      "  m_Targets = @HallRootTransform @7 \"@HallRoot\"\n"
                      "prefab HallCopy @HallRoot at 1 2 3\n"
                      "  Transform.m_Father = @HallRootTransform\n";

TEST(SceneNamesTest, NamedObjectsKeepTheirNumberWhateverElseTheSceneHolds)
{
    SceneSource small;
    std::string error;
    ASSERT_TRUE(Assign("", {{"Hall.part", kHall}}, small, error)) << error;
    SceneSource large;
    ASSERT_TRUE(Assign("object 1 Light\nobject Lamp MeshRenderer\n", {{"Camera.part", kCamera}, {"Hall.part", kHall}},
                       large, error))
        << error;

    const std::map<std::string, int> a = IdsByClass(small);
    const std::map<std::string, int> b = IdsByClass(large);
    EXPECT_EQ(a.at("GameObject"), b.at("GameObject"));
    EXPECT_EQ(a.at("Transform"), b.at("Transform"));
    EXPECT_NE(b.at("GameObject"), b.at("Transform"));
    EXPECT_NE(b.at("MeshRenderer"), b.at("GameObject"));
    // Numbered objects keep their numbers; names never take a number a source gives by hand.
    EXPECT_EQ(b.at("Light"), 1);
    EXPECT_EQ(b.at("Camera"), 7);
    for (const auto& object : b)
        EXPECT_GT(object.second, 0) << object.first;

    // References by name point at the named objects, from any merged source; quoted texts stay texts.
    const std::string root = "@" + std::to_string(b.at("GameObject"));
    const std::string transform = "@" + std::to_string(b.at("Transform"));
    const SceneSourceObject& camera = large.objects[2];
    ASSERT_EQ(camera.className, "Camera");
    EXPECT_EQ(camera.fields[0].values, std::vector<std::string>{root});
    EXPECT_EQ(camera.fields[1].values, (std::vector<std::string>{transform, "@7", "@HallRoot"}));
    ASSERT_EQ(large.prefabs.size(), 1u);
    EXPECT_EQ("@" + std::to_string(large.prefabs[0].rootID), root);
    EXPECT_GT(large.prefabs[0].localID, 0);
    EXPECT_EQ(large.prefabs[0].overrides[0].values, std::vector<std::string>{transform});
    ASSERT_EQ(large.resources.size(), 1u);
    EXPECT_EQ("@" + std::to_string(large.resources[0].localID), root);
}

TEST(SceneNamesTest, NamesWhoseHashesMeetTakeTwoNumbersWhicheverSourceComesFirst)
{
    // Two names the hash gives one number.
    std::map<int, std::string> seen;
    std::string first, second;
    for (int i = 0; first.empty(); ++i)
    {
        const std::string name = "Room" + std::to_string(i);
        auto met = seen.emplace(NamedLocalID(name), name);
        if (!met.second)
            first = met.first->second, second = name;
    }
    ASSERT_LT(first, second);
    const std::string one = "shared\nobject " + first + " GameObject\n";
    const std::string two = "shared\nobject " + second + " Transform\n";
    for (bool swapped : {false, true})
    {
        SceneSource source;
        std::string error;
        ASSERT_TRUE(Assign("", {{"One.part", swapped ? two : one}, {"Two.part", swapped ? one : two}}, source, error))
            << error;
        const std::map<std::string, int> ids = IdsByClass(source);
        EXPECT_EQ(ids.at("GameObject"), NamedLocalID(first)) << swapped;
        EXPECT_NE(ids.at("Transform"), ids.at("GameObject")) << swapped;
        EXPECT_GE(ids.at("Transform"), kFirstNamedLocalID) << swapped;
    }
    // A number given by hand is not given to a name.
    SceneSource source;
    std::string error;
    ASSERT_TRUE(Assign("object " + std::to_string(NamedLocalID(first)) + " Light\n" + one, {}, source, error)) << error;
    EXPECT_NE(IdsByClass(source).at("GameObject"), NamedLocalID(first));
}

TEST(SceneNamesTest, ALevelsNameTakesTheFirstFreeIdAfterTheObjectBeforeIt)
{
    // A hand number in the middle, a named copy of a shared prefab between named objects, a numbered copy
    // (whose numbers follow its prefab's, not its neighbours'), a part's names after the scene's, a shared
    // name hashed. A name steps over the numbers of both parts.
    const char* scene = "object 1 GameObject\n"
                        "object Hall GameObject\n"
                        "object HallTransform Transform\n"
                        "  m_GameObject = @Hall\n"
                        "prefab HallLamp @20\n"
                        "  Transform.m_Father = @HallTransform\n"
                        "object 5 Light\n"
                        "  m_GameObject = @Hall\n"
                        "object 10 Light\n"
                        "object Sign GameObject\n"
                        "  m_Lamp = @HallLamp @Door @LampMaterial\n"
                        "prefab 30 @20\n"
                        "shared\n"
                        "object 20 GameObject\n"
                        "object 21 Transform\n"
                        "  m_GameObject = @20\n"
                        "object 11 Texture2D\n"
                        "object 12 Texture2D\n"
                        "object LampMaterial Material\n";
    const char* part = "object Door GameObject\n"
                       "  m_Hall = @Hall\n";
    SceneSource source;
    std::string error;
    ASSERT_TRUE(Assign(scene, {{"Door.part", part}}, source, error)) << error;
    std::set<int> written;
    for (const SceneSourceObject& object : source.objects)
        written.insert(object.localID);
    ASSERT_TRUE(ExpandScenePrefabs(source, error)) << error;
    NumberSceneLevelNames(source, written);

    std::vector<std::pair<std::string, int>> level;
    int material = 0;
    for (const SceneSourceObject& object : source.objects)
        if (!object.shared)
            level.emplace_back(object.className, object.localID);
        else if (object.className == "Material")
            material = object.localID;
    // After a number a name takes the next free id; the shared part's 11 and 12 are not free.
    const std::vector<std::pair<std::string, int>> expected = {
        {"GameObject", 1}, {"GameObject", 2},  {"Transform", 3},   {"GameObject", 4}, {"Transform", 6},  {"Light", 5},
        {"Light", 10},     {"GameObject", 13}, {"GameObject", 30}, {"Transform", 31}, {"GameObject", 14}};
    EXPECT_EQ(level, expected);
    EXPECT_EQ(material, NamedLocalID("LampMaterial"));
    // References follow the numbers, into the copy and across sources.
    auto values = [&](size_t object, size_t field) { return source.objects[object].fields[field].values; };
    EXPECT_EQ(values(2, 0), std::vector<std::string>{"@2"});
    EXPECT_EQ(values(4, 0), std::vector<std::string>{"@4"});
    EXPECT_EQ(values(4, 1), std::vector<std::string>{"@3"});
    EXPECT_EQ(values(5, 0), std::vector<std::string>{"@2"});
    EXPECT_EQ(values(7, 0), (std::vector<std::string>{"@4", "@14", "@" + std::to_string(material)}));
    EXPECT_EQ(values(15, 0), std::vector<std::string>{"@2"});
}

TEST(SceneNamesTest, MistakesNameTheirPlaces)
{
    const struct
    {
        const char* scene;
        const char* part;
        const char* error;
    } cases[] = {
        {"object Hall GameObject\n", "\nobject Hall Transform\n",
         "Hall.part:2: local name Hall is used twice (first at a.scene:1)"},
        {"object Hall GameObject\n", "prefab Hall @Hall\n",
         "Hall.part:1: local name Hall is used twice (first at a.scene:1)"},
        {"object 1 GameObject\n  m_Father = @Hal\n", "object Hall GameObject\n", "a.scene:2: no object is named Hal"},
        {"prefab 5 @Wall\n", "object Hall GameObject\n", "a.scene:1: no object is named Wall"},
        {"resource \"a/b\" @Wall\n", "object Hall GameObject\n", "a.scene:1: no object is named Wall"},
        {"", "object 1 GameObject\nprefab 9 @1\n  GameObject.m_Father = @Gone\n",
         "Hall.part:3: no object is named Gone"},
    };
    for (const auto& c : cases)
    {
        SceneSource source;
        std::string error;
        EXPECT_FALSE(Assign(c.scene, {{"Hall.part", c.part}}, source, error)) << c.scene << c.part;
        EXPECT_EQ(error, c.error);
    }
}
} // namespace

namespace
{
// A prefab of the shared part: a post with a lamp and a child "Wall Tile" drawn by a renderer.
const char* kPost = "shared\n"
                    "object 20 GameObject\n"
                    "  m_Name = \"Post\"\n"
                    "object 21 Transform\n"
                    "  m_GameObject = @20\n"
                    "object 22 Light\n"
                    "  m_GameObject = @20\n"
                    "object 30 GameObject\n"
                    "  m_Name = \"Wall Tile\"\n"
                    "object 31 Transform\n"
                    "  m_GameObject = @30\n"
                    "  m_Father = @21\n"
                    "object 32 MeshRenderer\n"
                    "  m_GameObject = @30\n"
                    "resource \"Props/Post\" @20\n";

// The scene merged, named, its paths resolved, its copies made and its level's names numbered.
bool Expand(const std::string& scene, const std::vector<std::pair<std::string, std::string>>& parts,
            SceneSource& source, std::string& error)
{
    if (!Assign(scene, parts, source, error))
        return false;
    std::set<int> written;
    for (const SceneSourceObject& object : source.objects)
        written.insert(object.localID);
    if (!ResolveScenePrefabPaths(source, error) || !ExpandScenePrefabs(source, error))
        return false;
    NumberSceneLevelNames(source, written);
    return true;
}

const SceneSourceObject* ObjectWithID(const SceneSource& source, const std::string& reference)
{
    for (const SceneSourceObject& object : source.objects)
        if ("@" + std::to_string(object.localID) == reference)
            return &object;
    return nullptr;
}

std::string FieldValue(const SceneSourceObject& object, const std::string& path)
{
    for (const SceneSourceField& field : object.fields)
        if (field.path == path && !field.values.empty())
            return field.values[0];
    return "";
}

// The copy's root game object's m_Name for any object of a copy (its game object's, up the transforms).
std::string CopyName(const SceneSource& source, const SceneSourceObject* object)
{
    for (int step = 0; object && step < 8; ++step)
    {
        if (object->className != "GameObject")
            object = ObjectWithID(source, FieldValue(*object, "m_GameObject"));
        if (!object)
            break;
        const SceneSourceObject* transform = nullptr;
        for (const SceneSourceObject& other : source.objects)
            if (other.className == "Transform" &&
                FieldValue(other, "m_GameObject") == "@" + std::to_string(object->localID))
                transform = &other;
        const SceneSourceObject* father =
            transform ? ObjectWithID(source, FieldValue(*transform, "m_Father")) : nullptr;
        if (!father)
            return FieldValue(*object, "m_Name");
        object = father;
    }
    return "";
}

TEST(SceneNamesTest, AReferenceThroughACopyNamesThatCopysObject)
{
    WriterRuntime runtime(nullptr); // the class registry, which tells transforms among the components
    // Two parts each place a copy of the post; a third refers into both through their names: the root,
    // a component of the root, a child (its name without its space) and a child's component.
    const char* hall = "prefab HallPost \"Props/Post\" at 1 0 0\n"
                       "  GameObject.m_Name = \"Hall\"\n"
                       "  \"Wall Tile/GameObject.m_Name\" = \"Hall Tile\"\n";
    const char* keep = "object Keep GameObject\n"
                       "prefab KeepPost @20\n"
                       "  GameObject.m_Name = \"Keep\"\n";
    const char* sign =
        "object Sign GameObject\n"
        "  m_Posts = @HallPost @KeepPost/Light @HallPost/WallTile/GameObject @KeepPost/WallTile/MeshRenderer\n"
        "  m_Text = \"@HallPost/Light\"\n";
    SceneSource source;
    std::string error;
    ASSERT_TRUE(Expand("", {{"Hall.part", hall}, {"Keep.part", keep}, {"Sign.part", sign}, {"Post.part", kPost}},
                       source, error))
        << error;
    const SceneSourceObject* signObject = nullptr;
    for (const SceneSourceObject& object : source.objects)
        if (!object.fields.empty() && object.fields[0].path == "m_Posts")
            signObject = &object;
    ASSERT_NE(signObject, nullptr);
    const std::vector<std::string>& posts = signObject->fields[0].values;
    ASSERT_EQ(posts.size(), 4u);
    const struct
    {
        const char* className;
        const char* copy;
        const char* name; // the object's own m_Name, for a game object
    } expected[] = {
        {"GameObject", "Hall", "Hall"},
        {"Light", "Keep", ""},
        {"GameObject", "Hall", "Hall Tile"}, // the prefab's name finds it, whatever the copy renames
        {"MeshRenderer", "Keep", ""},
    };
    for (size_t i = 0; i < posts.size(); ++i)
    {
        const SceneSourceObject* target = ObjectWithID(source, posts[i]);
        ASSERT_NE(target, nullptr) << posts[i];
        EXPECT_EQ(target->className, expected[i].className) << i;
        EXPECT_FALSE(target->shared) << i;
        EXPECT_EQ(CopyName(source, target), expected[i].copy) << i;
        if (*expected[i].name)
        {
            EXPECT_EQ(FieldValue(*target, "m_Name"), expected[i].name) << i;
        }
    }
    // A text stays a text.
    EXPECT_EQ(signObject->fields[1].values, std::vector<std::string>{"@HallPost/Light"});
}

TEST(SceneNamesTest, CopiesNamedInTwoFilesNeverShareAnId)
{
    WriterRuntime runtime(nullptr); // the class registry, which tells transforms among the components
    // Numbered, two files that place their copies at the same id collide; named, in either order and
    // in either part, every object of the scene keeps an id of its own.
    const char* numbered = "prefab 500 @20\n";
    SceneSource clash;
    std::string error;
    EXPECT_FALSE(Expand("", {{"A.part", numbered}, {"B.part", numbered}, {"Post.part", kPost}}, clash, error));
    for (const char* placement : {"", "shared\n"})
        for (bool swapped : {false, true})
        {
            const std::string a = std::string(placement) + "prefab HallPost @20\n";
            const std::string b = std::string(placement) + "prefab KeepPost \"Props/Post\"\n";
            SceneSource source;
            ASSERT_TRUE(Expand("object Lamp Light\n",
                               {{"A.part", swapped ? b : a}, {"B.part", swapped ? a : b}, {"Post.part", kPost}}, source,
                               error))
                << error;
            std::set<int> ids;
            for (const SceneSourceObject& object : source.objects)
                EXPECT_TRUE(ids.insert(object.localID).second) << object.localID << " " << *placement << swapped;
            // The prefab's six objects, two copies of them and the lamp.
            EXPECT_EQ(source.objects.size(), 6u * 3 + 1) << *placement << swapped;
        }
}

// "<merged line>: <reason>" with the line named by its source, as the data tool reports it.
std::string Described(const SceneSource& source, const std::string& error)
{
    char* end = nullptr;
    const long line = std::strtol(error.c_str(), &end, 10);
    return DescribeSceneSourceLine(source, "a.scene", int(line)) + end;
}

TEST(SceneNamesTest, AReferenceThroughACopyThatFindsNothingIsRefusedAtItsLine)
{
    WriterRuntime runtime(nullptr); // the class registry, which tells transforms among the components
    const struct
    {
        const char* part;
        const char* error;
    } cases[] = {
        {"prefab HallPost @20\nobject Sign GameObject\n  m_Post = @HallPst/Light\n",
         "Sign.part:3: '@HallPst/Light': no prefab copy is named 'HallPst'"},
        {"prefab HallPost @20\nobject Sign GameObject\n  m_Post = @HallPost/Camera\n",
         "Sign.part:3: the prefab's copy has no 'Camera' (in '@HallPost/Camera')"},
        {"prefab HallPost @20\nobject Sign GameObject\n  m_Post = @HallPost/Roof/GameObject\n",
         "Sign.part:3: the prefab's copy has no child 'Roof' (in '@HallPost/Roof/GameObject')"},
        // A copy's child is named as the prefab names it, not as a copy renames it.
        {"prefab HallPost @20\n  \"Wall Tile/GameObject.m_Name\" = \"Tile\"\nobject Sign GameObject\n"
         "  m_Post = @HallPost/Tile/MeshRenderer\n",
         "Sign.part:4: the prefab's copy has no child 'Tile' (in '@HallPost/Tile/MeshRenderer')"},
        // Only copies are named through.
        {"object Sign GameObject\n  m_Post = @Sign/Light\n",
         "Sign.part:2: '@Sign/Light': no prefab copy is named 'Sign'"},
        {"prefab HallPost @20\n  Light.m_Target = @HallPost/Mesh\n",
         "Sign.part:2: the prefab's copy has no 'Mesh' (in '@HallPost/Mesh')"},
    };
    for (const auto& c : cases)
    {
        SceneSource source;
        std::string error;
        ASSERT_TRUE(Assign("", {{"Post.part", kPost}, {"Sign.part", c.part}}, source, error)) << error;
        EXPECT_FALSE(ResolveScenePrefabPaths(source, error)) << c.part;
        EXPECT_EQ(Described(source, error), c.error) << c.part;
    }
}
} // namespace

namespace
{
// A named prefab of the shared part: a post with a light, a copy of a lamp prefab hung under it, and a
// child "Wall Tile" drawn by a renderer, written in that order; not one number. Its root is named `root`
// and its members after it.
std::string Post(const std::string& root)
{
    std::string text = "shared\n"
                       "object $ GameObject\n"
                       "  m_Name = \"Post\"\n"
                       "object $Transform Transform\n"
                       "  m_GameObject = @$\n"
                       "object $Light Light\n"
                       "  m_GameObject = @$\n"
                       "prefab $Lamp @Lamp\n"
                       "  Transform.m_Father = @$Transform\n"
                       "object $Tile GameObject\n"
                       "  m_Name = \"Wall Tile\"\n"
                       "object $TileTransform Transform\n"
                       "  m_GameObject = @$Tile\n"
                       "  m_Father = @$Transform\n"
                       "object $TileRenderer MeshRenderer\n"
                       "  m_GameObject = @$Tile\n"
                       "resource \"Props/$\" @$\n";
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at))
        text.replace(at, 1, root);
    return text;
}

const char* kLamp = "shared\n"
                    "object Lamp GameObject\n"
                    "  m_Name = \"Lamp\"\n"
                    "object LampTransform Transform\n"
                    "  m_GameObject = @Lamp\n"
                    "resource \"Props/Lamp\" @Lamp\n";

std::map<std::string, int> IdsByName(const SceneSource& source)
{
    std::map<std::string, int> ids;
    for (const SceneSourceObject& object : source.objects)
        ids[object.localName] = object.localID;
    for (const SceneSourcePrefab& prefab : source.prefabs)
        ids[prefab.localName] = prefab.localID;
    return ids;
}

TEST(SceneNamesTest, APrefabsMembersTakeTheirRootsIdPlusTheirPlaceInWrittenOrder)
{
    WriterRuntime runtime(nullptr); // the class registry, which tells transforms among the components
    // A copy of the post in the level and one in the shared part, each named.
    const char* copies = "prefab HallPost @Post at 1 0 0\n"
                         "shared\n"
                         "prefab StorePost \"Props/Post\"\n";
    SceneSource source;
    std::string error;
    ASSERT_TRUE(Assign("", {{"Copies.part", copies}, {"Post.part", Post("Post")}, {"Lamp.part", kLamp}}, source, error))
        << error;
    std::map<std::string, int> ids = IdsByName(source);
    // The lamp's copy takes two places, its root and its transform.
    const std::map<std::string, int> distances = {{"PostTransform", 1},     {"PostLight", 2},
                                                  {"PostLamp", 3},          {"PostTile", 5},
                                                  {"PostTileTransform", 6}, {"PostTileRenderer", 7}};
    for (const auto& member : distances)
        EXPECT_EQ(ids[member.first], ids["Post"] + member.second) << member.first;
    EXPECT_EQ(ids["LampTransform"], ids["Lamp"] + 1);

    std::set<int> written;
    for (const SceneSourceObject& object : source.objects)
        written.insert(object.localID);
    ASSERT_TRUE(ResolveScenePrefabPaths(source, error) && ExpandScenePrefabs(source, error)) << error;
    NumberSceneLevelNames(source, written);
    // The level's copy is numbered after the objects before it: it is the level's only copy.
    ids["HallPost"] = 0x3fffffff;
    for (const SceneSourceObject& object : source.objects)
        if (!object.shared)
            ids["HallPost"] = std::min(ids["HallPost"], object.localID);
    // Each copy is the prefab's eight objects at the copy's id plus their distance from the root, in the
    // prefab's order, and no two objects of the scene share an id.
    const char* classes[] = {"GameObject", "Transform",  "Light",     "GameObject",
                             "Transform",  "GameObject", "Transform", "MeshRenderer"};
    std::map<int, const SceneSourceObject*> byID;
    for (const SceneSourceObject& object : source.objects)
        EXPECT_TRUE(byID.emplace(object.localID, &object).second) << object.localID;
    for (const char* copy : {"Post", "HallPost", "StorePost"})
    {
        const int root = ids[copy];
        for (int k = 0; k < 8; ++k)
        {
            ASSERT_TRUE(byID.count(root + k)) << copy << " " << k;
            EXPECT_EQ(byID[root + k]->className, classes[k]) << copy << " " << k;
            EXPECT_EQ(byID[root + k]->shared, std::string(copy) != "HallPost") << copy << " " << k;
        }
    }
}

TEST(SceneNamesTest, APrefabsBlockAndANameWhoseNumberFallsInsideItNeverMeet)
{
    WriterRuntime runtime(nullptr); // the class registry, which tells transforms among the components
    // Each lamp's name's number falls inside the block of the prefab beside it, two and one places past
    // the root's. The name first in byte order keeps its number, the other takes the first free one (for
    // the prefab, a block of all its eight ids) after it, in whichever order the files are merged.
    const struct
    {
        const char* root;
        const char* lamp;
        int rootMoves; // how far the prefab's root moves from its name's number
        int lampMoves;
    } cases[] = {
        {"Arch229695", "Lamp40038", 0, 8 - 2}, // the prefab first: the lamp goes past its block
        {"Post104749", "Lamp137601", 2, 0},    // the lamp first: the block starts after it
    };
    for (const auto& c : cases)
        for (bool swapped : {false, true})
        {
            const std::string lamp = std::string("shared\nobject ") + c.lamp + " Light\n";
            std::vector<std::pair<std::string, std::string>> parts = {
                {"Post.part", Post(c.root)}, {"Lone.part", lamp}, {"Lamp.part", kLamp}};
            if (swapped)
                std::swap(parts[0], parts[1]);
            SceneSource source;
            std::string error;
            ASSERT_TRUE(Assign("", parts, source, error)) << error;
            ASSERT_EQ(NamedLocalID(c.lamp) - NamedLocalID(c.root), c.root[0] == 'A' ? 2 : 1);
            std::map<std::string, int> ids = IdsByName(source);
            EXPECT_EQ(ids[c.root], NamedLocalID(c.root) + c.rootMoves) << c.root << swapped;
            EXPECT_EQ(ids[c.lamp], NamedLocalID(c.lamp) + c.lampMoves) << c.root << swapped;
            EXPECT_EQ(ids[std::string(c.root) + "TileRenderer"], ids[c.root] + 7) << c.root << swapped;
            ASSERT_TRUE(ExpandScenePrefabs(source, error)) << error;
            std::set<int> seen;
            for (const SceneSourceObject& object : source.objects)
                EXPECT_TRUE(seen.insert(object.localID).second) << object.localID << " " << c.root << swapped;
        }
}

TEST(SceneNamesTest, APrefabWrittenAfterItsMemberIsRefused)
{
    WriterRuntime runtime(nullptr);
    const char* part = "shared\n"
                       "object PostTransform Transform\n"
                       "  m_GameObject = @Post\n"
                       "object Post GameObject\n"
                       "resource \"Props/Post\" @Post\n";
    SceneSource source;
    std::string error;
    EXPECT_FALSE(Assign("", {{"Post.part", part}}, source, error));
    EXPECT_EQ(error, "Post.part:2: the prefab Post is written after a member of its: a prefab is written root first");
}

// A named gate holding a named copy of a lamp (renamed "Gate Lamp"), with a light the gate adds to that
// copy, then a bolt of its own; the lamp has a child "Flame" drawn by a renderer.
const char* kGate = "shared\n"
                    "object Gate GameObject\n"
                    "  m_Name = \"Gate\"\n"
                    "object GateTransform Transform\n"
                    "  m_GameObject = @Gate\n"
                    "prefab GateLamp \"Props/FlameLamp\"\n"
                    "  GameObject.m_Name = \"Gate Lamp\"\n"
                    "  Transform.m_Father = @GateTransform\n"
                    "object GateLampLight Light\n"
                    "  m_GameObject = @GateLamp\n"
                    "  m_Flame = @GateLamp/Flame/MeshRenderer\n"
                    "object GateBolt GameObject\n"
                    "  m_Name = \"Bolt\"\n"
                    "object GateBoltTransform Transform\n"
                    "  m_GameObject = @GateBolt\n"
                    "  m_Father = @GateTransform\n"
                    "resource \"Props/Gate\" @Gate\n";
const char* kFlameLamp = "shared\n"
                         "object FlameLamp GameObject\n"
                         "  m_Name = \"Lamp\"\n"
                         "object FlameLampTransform Transform\n"
                         "  m_GameObject = @FlameLamp\n"
                         "object FlameLampFlame GameObject\n"
                         "  m_Name = \"Flame\"\n"
                         "object FlameLampFlameTransform Transform\n"
                         "  m_GameObject = @FlameLampFlame\n"
                         "  m_Father = @FlameLampTransform\n"
                         "object FlameLampFlameRenderer MeshRenderer\n"
                         "  m_GameObject = @FlameLampFlame\n"
                         "resource \"Props/FlameLamp\" @FlameLamp\n";

TEST(SceneNamesTest, AReferenceThroughACopyReachesTheCopiesItsPrefabHolds)
{
    WriterRuntime runtime(nullptr); // the class registry, which tells transforms among the components
    // Two copies of the gate, one in the level and one shared; a sign reaches through each to the held
    // lamp's flame and to the light the gate adds to the lamp.
    const char* copies = "prefab NorthGate @Gate at 1 0 0\n"
                         "object Sign GameObject\n"
                         "  m_Flames = @NorthGate/GateLamp/Flame/MeshRenderer @SouthGate/GateLamp/Flame/MeshRenderer\n"
                         "  m_Lights = @NorthGate/GateLamp/Light @SouthGate/GateLamp/Light\n"
                         "shared\n"
                         "prefab SouthGate \"Props/Gate\"\n";
    SceneSource source;
    std::string error;
    ASSERT_TRUE(
        Expand("", {{"Copies.part", copies}, {"Gate.part", kGate}, {"FlameLamp.part", kFlameLamp}}, source, error))
        << error;
    std::map<int, const SceneSourceObject*> byID;
    for (const SceneSourceObject& object : source.objects)
        EXPECT_TRUE(byID.emplace(object.localID, &object).second) << "two objects at " << object.localID;
    const SceneSourceObject* sign = nullptr;
    for (const SceneSourceObject& object : source.objects)
        if (!object.fields.empty() && object.fields[0].path == "m_Flames")
            sign = &object;
    ASSERT_NE(sign, nullptr);
    const std::vector<std::string>& flames = sign->fields[0].values;
    const std::vector<std::string>& lights = sign->fields[1].values;
    ASSERT_EQ(flames.size(), 2u);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_NE(flames[0], flames[1]);
    EXPECT_NE(lights[0], lights[1]);
    // The gate's objects: its root and transform, the lamp's five, the added light, the bolt's two.
    const char* classes[] = {"GameObject", "Transform",    "GameObject", "Transform",  "GameObject",
                             "Transform",  "MeshRenderer", "Light",      "GameObject", "Transform"};
    const int span = int(sizeof(classes) / sizeof(classes[0]));
    for (size_t i = 0; i < 2; ++i)
    {
        const SceneSourceObject* flame = ObjectWithID(source, flames[i]);
        const SceneSourceObject* light = ObjectWithID(source, lights[i]);
        ASSERT_NE(flame, nullptr) << flames[i];
        ASSERT_NE(light, nullptr) << lights[i];
        EXPECT_EQ(flame->className, "MeshRenderer");
        EXPECT_EQ(light->className, "Light");
        EXPECT_EQ(flame->shared, i == 1);
        // The held lamp's light points at its own lamp's flame, in each copy.
        EXPECT_EQ(FieldValue(*light, "m_Flame"), flames[i]);
        // Each copy is the gate's objects, in the gate's order, at the copy's id plus their distance.
        const int root = std::atoi(flames[i].c_str() + 1) - 6;
        for (int k = 0; k < span; ++k)
        {
            ASSERT_TRUE(byID.count(root + k)) << i << " " << k;
            EXPECT_EQ(byID[root + k]->className, classes[k]) << i << " " << k;
        }
        EXPECT_EQ(std::atoi(lights[i].c_str() + 1), root + 7) << i;
    }
    EXPECT_EQ(FieldValue(*byID[std::atoi(flames[0].c_str() + 1) - 6], "m_Name"), "Gate");

    // A path the held copy does not hold, or that names the lamp as its own prefab does rather than as
    // the gate renames it, is refused at its line.
    const struct
    {
        const char* path;
        const char* error;
    } wrong[] = {
        {"@NorthGate/GateLamp/Smoke/MeshRenderer",
         "Sign.part:2: the prefab's copy has no child 'Smoke' (in '@NorthGate/GateLamp/Smoke/MeshRenderer')"},
        {"@NorthGate/Lamp/Flame/MeshRenderer",
         "Sign.part:2: the prefab's copy has no child 'Lamp' (in '@NorthGate/Lamp/Flame/MeshRenderer')"},
        {"@NorthGate/GateLamp/Flame/Light",
         "Sign.part:2: the prefab's copy has no 'Light' (in '@NorthGate/GateLamp/Flame/Light')"},
    };
    for (const auto& c : wrong)
    {
        SceneSource refused;
        const std::string signPart = std::string("object Sign GameObject\n  m_Flame = ") + c.path + "\n";
        ASSERT_TRUE(Assign("",
                           {{"Copies.part", "prefab NorthGate @Gate\n"},
                            {"Sign.part", signPart},
                            {"Gate.part", kGate},
                            {"FlameLamp.part", kFlameLamp}},
                           refused, error))
            << error;
        EXPECT_FALSE(ResolveScenePrefabPaths(refused, error)) << c.path;
        EXPECT_EQ(Described(refused, error), c.error) << c.path;
    }
}
// A named sign holding a copy of the lamp, with a glow it hangs inside that copy (under the lamp's
// transform, reached by the copy's path) which has a spark below it and a renderer, then a light.
const char* kSign = "shared\n"
                    "object Sign GameObject\n"
                    "  m_Name = \"Sign\"\n"
                    "object SignTransform Transform\n"
                    "  m_GameObject = @Sign\n"
                    "prefab SignLamp \"Props/Lamp\"\n"
                    "  Transform.m_Father = @SignTransform\n"
                    "object SignLampGlow GameObject\n"
                    "  m_Name = \"Glow\"\n"
                    "object SignLampGlowTransform Transform\n"
                    "  m_GameObject = @SignLampGlow\n"
                    "  m_Father = @SignLamp/Transform\n"
                    "object SignLampGlowSpark GameObject\n"
                    "  m_Name = \"Spark\"\n"
                    "object SignLampGlowSparkTransform Transform\n"
                    "  m_GameObject = @SignLampGlowSpark\n"
                    "  m_Father = @SignLampGlowTransform\n"
                    "object SignLampGlowRenderer MeshRenderer\n"
                    "  m_GameObject = @SignLampGlow\n"
                    "object SignLight Light\n"
                    "  m_GameObject = @Sign\n"
                    "resource \"Props/Sign\" @Sign\n";

TEST(SceneNamesTest, WhatAPrefabHangsInsideAHeldCopyTakesItsPlaceWhereItIsWritten)
{
    WriterRuntime runtime(nullptr);
    SceneSource source;
    std::string error;
    ASSERT_TRUE(Assign("", {{"Sign.part", kSign}, {"Lamp.part", kLamp}}, source, error)) << error;
    std::map<std::string, int> ids = IdsByName(source);
    // The held lamp takes places 2 and 3; the glow, its spark and its renderer follow it, the light last.
    const std::map<std::string, int> distances = {{"SignTransform", 1},        {"SignLamp", 2},
                                                  {"SignLampGlow", 4},         {"SignLampGlowTransform", 5},
                                                  {"SignLampGlowSpark", 6},    {"SignLampGlowSparkTransform", 7},
                                                  {"SignLampGlowRenderer", 8}, {"SignLight", 9}};
    for (const auto& member : distances)
        EXPECT_EQ(ids[member.first], ids["Sign"] + member.second) << member.first;

    // A copy of the sign carries the glow inside its own ids, hung under its own lamp's transform.
    SceneSource copied;
    ASSERT_TRUE(Expand(
        "", {{"Copies.part", "shared\nprefab StoreSign \"Props/Sign\"\n"}, {"Sign.part", kSign}, {"Lamp.part", kLamp}},
        copied, error))
        << error;
    std::map<int, const SceneSourceObject*> byID;
    std::vector<int> roots;
    for (const SceneSourceObject& object : copied.objects)
    {
        EXPECT_TRUE(byID.emplace(object.localID, &object).second) << "two objects at " << object.localID;
        if (object.className == "GameObject" && FieldValue(object, "m_Name") == "Sign")
            roots.push_back(object.localID);
    }
    ASSERT_EQ(roots.size(), 2u);
    const char* classes[] = {"GameObject", "Transform",  "GameObject", "Transform",    "GameObject",
                             "Transform",  "GameObject", "Transform",  "MeshRenderer", "Light"};
    for (int root : roots)
    {
        for (int k = 0; k < 10; ++k)
        {
            ASSERT_TRUE(byID.count(root + k)) << root << " " << k;
            EXPECT_EQ(byID[root + k]->className, classes[k]) << root << " " << k;
        }
        EXPECT_EQ(FieldValue(*byID[root + 5], "m_Father"), "@" + std::to_string(root + 3)) << root;
        EXPECT_EQ(FieldValue(*byID[root + 4], "m_Name"), "Glow") << root;
    }
}
} // namespace
