/*
 * Turns fixed lists of class names into tables of class ids and answers lookups from them. The
 * three getters go through BuiltTables, which fills the one shared RequirementTables on first use,
 * and EnterRule spreads a rule over the classes derived from its carrier.
 * ResetComponentRequirementTables throws the tables away, so a lookup after it builds them anew.
 * Nothing here takes a lock.
 */
#include "Runtime/Player/Components/ComponentRequirements.h"

#include <algorithm>
#include <map>
#include <set>

#include "Runtime/Objects/Core/Object.h"

namespace
{
typedef std::map<int, std::vector<int>> ClassSetTable;

struct RequirementTables
{
    // Tells tables not yet built from built ones that came out empty, which the containers alone
    // cannot show.
    bool built = false;
    ClassSetTable required;
    ClassSetTable conflicting;
    std::set<int> multipleAllowed;
};

RequirementTables& Tables()
{
    static RequirementTables s_Tables;
    return s_Tables;
}

// The carrier is the class that gets the rule, the other is the class it needs beside it.
struct Rule
{
    const char* carrier;
    const char* other;
};

const Rule kRequirements[] = {
    {"Renderer", "Transform"},
    {"MeshFilter", "Transform"},
    {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"},
    {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"},
    {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},
    {"Light", "Transform"},
    {"SpriteRenderer", "Transform"},
    {"Rigidbody", "Transform"},
    {"Rigidbody2D", "Transform"},
    {"Collider2D", "Transform"},
    {"Joint2D", "Transform"},
    {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},
    {"AudioListener", "Transform"},
    {"AudioReverbZone", "Transform"},
    {"TextMesh", "Transform"},
    {"Collider", "Transform"},
    {"Halo", "Transform"},
    {"Cloth", "Transform"},
    {"Joint2D", "Rigidbody2D"},
    {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"},
    {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"},
    {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"},
    {"TextMesh", "MeshRenderer"},
    {"Joint", "Rigidbody"},
    {"ConstantForce", "Rigidbody"},
    {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"},
    {"Canvas", "RectTransform"},
    {"ClothRenderer", "InteractiveCloth"},
    {"SkinnedCloth", "SkinnedMeshRenderer"},
};

const char* const k3DPhysics[] = {"Rigidbody", "Collider", "Joint", "ConstantForce"};
const char* const k2DPhysics[] = {"Rigidbody2D", "Collider2D", "Joint2D"};

// Entered without their derived classes, so a class that may repeat needs its own name here even
// when its base is listed.
const char* const kMultipleAllowed[] = {
    "SpringJoint2D", "DistanceJoint2D",  "HingeJoint2D",      "SliderJoint2D",  "WheelJoint2D",      "HingeJoint",
    "FixedJoint",    "CharacterJoint",   "ConfigurableJoint", "SpringJoint",    "AudioSource",       "OffMeshLink",
    "Skybox",        "MonoBehaviour",    "NetworkView",       "BoxCollider",    "SphereCollider",    "CapsuleCollider",
    "MeshCollider",  "CircleCollider2D", "BoxCollider2D",     "EdgeCollider2D", "PolygonCollider2D",
};

// Keeps the vector ascending and free of duplicates, as the binary search in CanRemoveComponent
// needs. With {4, 9}, inserting 7 gives {4, 7, 9} and inserting 9 changes nothing, so a class
// reached by two rules with the same other class holds it once.
void InsertSorted(std::vector<int>& set, int classID)
{
    auto at = std::lower_bound(set.begin(), set.end(), classID);
    if (at == set.end() || *at != classID)
        set.insert(at, classID);
}

void EnterRule(ClassSetTable& table, const char* carrier, const char* other)
{
    const int carrierID = Object::GetClassIDByCName(carrier);
    const int otherID = Object::GetClassIDByCName(other);
    if (carrierID < 0 || otherID < 0)
        return;
    std::vector<int> carriers;
    Object::FindAllDerivedClasses(carrierID, &carriers, false);
    // Only the carrier side is widened to derived classes. The other id is stored as given, so a
    // search for an exact id does not match classes derived from it.
    for (int classID : carriers)
        InsertSorted(table[classID], otherID);
}

void BuildComponentRequirementTables()
{
    RequirementTables& tables = Tables();
    // Starts from empty containers, so a rebuild cannot mix in ids from an earlier build.
    tables = RequirementTables();
    tables.built = true;

    for (const Rule& rule : kRequirements)
        EnterRule(tables.required, rule.carrier, rule.other);

    // A lookup starts from one class only, so each conflict is entered in both directions. The
    // loops below pair 4 names with 3 names, which makes 12 rules each way.
    EnterRule(tables.conflicting, "MeshFilter", "SpriteRenderer");
    EnterRule(tables.conflicting, "MeshRenderer", "SpriteRenderer");
    EnterRule(tables.conflicting, "SpriteRenderer", "MeshFilter");
    EnterRule(tables.conflicting, "SpriteRenderer", "MeshRenderer");
    for (const char* physics3D : k3DPhysics)
        for (const char* physics2D : k2DPhysics)
            EnterRule(tables.conflicting, physics3D, physics2D);
    for (const char* physics2D : k2DPhysics)
        for (const char* physics3D : k3DPhysics)
            EnterRule(tables.conflicting, physics2D, physics3D);

    for (const char* name : kMultipleAllowed)
    {
        const int classID = Object::GetClassIDByCName(name);
        if (classID >= 0)
            tables.multipleAllowed.insert(classID);
    }
}

RequirementTables& BuiltTables()
{
    if (!Tables().built)
        BuildComponentRequirementTables();
    return Tables();
}

// Uses find instead of the index operator, so asking for an unknown id adds no entry. A returned
// reference points into the table and lasts only until the tables are reset or rebuilt.
const std::vector<int>& Lookup(const ClassSetTable& table, int classID)
{
    static const std::vector<int> s_Empty;
    auto found = table.find(classID);
    return found == table.end() ? s_Empty : found->second;
}
} // namespace

const std::vector<int>& GetRequiredComponentClasses(int classID)
{
    return Lookup(BuiltTables().required, classID);
}

const std::vector<int>& GetConflictingComponentClasses(int classID)
{
    return Lookup(BuiltTables().conflicting, classID);
}

bool IsMultipleComponentAllowed(int classID)
{
    return BuiltTables().multipleAllowed.count(classID) != 0;
}

void ResetComponentRequirementTables()
{
    // The fresh value also has `built` false, which is what makes the next getter build again.
    Tables() = RequirementTables();
}
