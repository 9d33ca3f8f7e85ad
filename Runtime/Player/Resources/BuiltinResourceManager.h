#pragma once
// The fixed table of the objects in the player's built-in resources file: (file name of the source
// asset, class) -> the object's local id in "Library/norvo default resources". Engine code asks for
// the error shader, the default font, the primitive meshes and the like by name and class, never by a
// path of the game's data. Filled once by engine graphics start-up; objects load on first request.
// Main thread only.
//
//   Object* cube = GetBuiltinResourceManager().GetResource(ClassID::kMesh, "Cube.fbx");
#include <string>
#include <vector>

class Object;

class BuiltinResourceManager
{
  public:
    struct Resource
    {
        const char* name; // static
        int classID;      // -1 when the class was not registered at filling time
        int fileID;
        int instanceID;
    };

    // Sets the file path, adds the table's rows in their order and sorts them by (name, class id).
    void InitializeDefaultResources();
    // One row; the class is looked up by name, the instance id reserved for (resource file, fileID).
    void RegisterResource(int fileID, const char* name, const char* className);
    // Null while the table is not filled and, without a message, for a (class, name) it does not hold
    // (the name is exact and case-sensitive). A row whose object cannot be loaded, or is not of the
    // class, answers null with an error.
    Object* GetResource(int classID, const char* name) const;

    bool IsFilled() const { return m_Filled; }
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    const std::vector<Resource>& GetResources() const { return m_Resources; }
    // Empties the table (engine reset and tests).
    void Clear();

  private:
    std::vector<Resource> m_Resources;
    std::string m_ResourcePath;
    bool m_Filled = false;
};

// The single instance, made by the runtime start-up table and freed by its cleanup.
BuiltinResourceManager& GetBuiltinResourceManager();
