#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Tests/Runtime/Player/Resources/ResourcesTestFixture.h"
#include "Tests/Support/LogCapture.h"

// Stand-ins registered under the names of the table's classes; the real classes live in the
// rendering libraries.
namespace BuiltinStandIns
{
// Each use defines a NamedObject subclass whose Transfer handles the base data first and then
// m_Value, so the number set before saving comes back on loading and identifies the object.
#define NORVO_BUILTIN_STAND_IN(ClassName, ClassId)                                                                     \
    class ClassName : public NamedObject                                                                               \
    {                                                                                                                  \
        NORVO_DECLARE_OBJECT_CLASS(ClassName, ClassId, NamedObject)                                                    \
        NORVO_DECLARE_TRANSFER()                                                                                       \
                                                                                                                       \
      public:                                                                                                          \
        explicit ClassName(MemLabel label) : NamedObject(label) {}                                                     \
        int32_t m_Value = 0;                                                                                           \
    };                                                                                                                 \
    NORVO_IMPLEMENT_OBJECT_CLASS(ClassName)                                                                            \
    template <class TransferFunction> void ClassName::Transfer(TransferFunction& transfer)                             \
    {                                                                                                                  \
        Super::Transfer(transfer);                                                                                     \
        TRANSFER(m_Value);                                                                                             \
    }                                                                                                                  \
    NORVO_IMPLEMENT_TRANSFER(ClassName)

NORVO_BUILTIN_STAND_IN(Font, 128)
NORVO_BUILTIN_STAND_IN(Material, 21)
NORVO_BUILTIN_STAND_IN(Texture2D, 28)
NORVO_BUILTIN_STAND_IN(Mesh, 43)
#undef NORVO_BUILTIN_STAND_IN
} // namespace BuiltinStandIns

namespace
{
using namespace BuiltinStandIns;

class BuiltinResources : public ResourcesTest
{
  protected:
    // The table turns class names into ids when it is filled, so these classes have to be
    // registered by then. Shader is not among them, and the first test relies on that.
    void RegisterExtraClasses() override
    {
        NORVO_REGISTER_CLASS(Font);
        NORVO_REGISTER_CLASS(Material);
        NORVO_REGISTER_CLASS(Texture2D);
        NORVO_REGISTER_CLASS(Mesh);
    }
    void TearDown() override
    {
        // The manager is reached through a global getter, so a filled table would carry over into
        // the next test, and the first test expects IsFilled() to start out false.
        GetBuiltinResourceManager().Clear();
        ResourcesTest::TearDown();
    }

    template <class T> T* Make(int value)
    {
        // The object is produced from T's own class id, which is what makes the downcast to T
        // valid.
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        object->m_Value = value;
        return object;
    }
    // The built-in file with the three objects of "Arial.ttf", the cube mesh and one skin texture, each
    // holding its local id as value; "Quad.fbx" is left out.
    void WriteBuiltinFile()
    {
        WriteFile("norvo default resources", {{10100, Make<Material>(10100)},
                                              {10102, Make<Font>(10102)},
                                              {10103, Make<Texture2D>(10103)},
                                              {10202, Make<Mesh>(10202)},
                                              {11012, Make<Texture2D>(11012)}});
        // The originals go once they are saved, so that a later lookup has to read its object from
        // the file instead of finding it in memory.
        DestroyAllObjects();
        // The key is the lower-case form of the path that GetResourcePath returns, and it leads to
        // the copy in the test's folder.
        m_Manager->SetPathRemap("library/norvo default resources", m_Folder.Path("norvo default resources"));
    }
    template <class T> int ValueOf(const char* name)
    {
        // A failed lookup gives 0, which cannot be confused with a hit because the values in the
        // file start at 10100. The cast relies on the lookup returning only objects of the class
        // asked for.
        Object* object = GetBuiltinResourceManager().GetResource(T::kClassID, name);
        return object ? static_cast<T*>(object)->m_Value : 0;
    }
};

TEST_F(BuiltinResources, TheTableHoldsItsSeventyRowsSortedByNameThenClass)
{
    BuiltinResourceManager& builtin = GetBuiltinResourceManager();
    EXPECT_FALSE(builtin.IsFilled());
    builtin.InitializeDefaultResources();
    EXPECT_TRUE(builtin.IsFilled());
    EXPECT_EQ(builtin.GetResourcePath(), "Library/norvo default resources");
    const std::vector<BuiltinResourceManager::Resource>& rows = builtin.GetResources();
    ASSERT_EQ(rows.size(), 70u);
    for (size_t i = 1; i < rows.size(); ++i)
    {
        // The order is strict: equal names need a rising class id, so a repeated pair of name and
        // class fails. With the ids used here, the "Arial.ttf" rows come as Material 21, Texture2D
        // 28, Font 128.
        const int byName = std::strcmp(rows[i - 1].name, rows[i].name);
        EXPECT_TRUE(byName < 0 || (byName == 0 && rows[i - 1].classID < rows[i].classID)) << rows[i].name;
    }
    // A class that is not registered is kept as -1; its rows are never found.
    EXPECT_EQ(Object::GetClassIDByCName("Shader"), -1);
    // Starts at 0 so that a missing row fails the check too; only a row that was found with class
    // -1 passes.
    int errorShaderClass = 0;
    for (const BuiltinResourceManager::Resource& row : rows)
        if (std::strcmp(row.name, "Internal-ErrorShader.shader") == 0)
            errorShaderClass = row.classID;
    EXPECT_EQ(errorShaderClass, -1);
    EXPECT_EQ(builtin.GetResource(48, "Internal-ErrorShader.shader"), nullptr);
}

TEST_F(BuiltinResources, LookupsTakeTheExactNameAndClass)
{
    WriteBuiltinFile();
    // The file is already in place, so the null comes from the empty table alone.
    EXPECT_EQ(GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf"), nullptr); // not filled yet
    GetBuiltinResourceManager().InitializeDefaultResources();
    // Opened before the first hit, so the zero count further down covers successful lookups as
    // well as misses.
    LogCapture log;
    // Three rows share this name, and only the class asked for decides between 10102, 10100 and
    // 10103.
    EXPECT_EQ(ValueOf<Font>("Arial.ttf"), 10102);
    EXPECT_EQ(ValueOf<Material>("Arial.ttf"), 10100);
    EXPECT_EQ(ValueOf<Texture2D>("Arial.ttf"), 10103);
    EXPECT_EQ(ValueOf<Mesh>("Cube.fbx"), 10202);
    // The name has to be given exactly as the table spells it; the spelling "slider thumb" is
    // tried below and finds no row.
    EXPECT_EQ(ValueOf<Texture2D>("GameSkin/slidert humb hover.png"), 11012);
    // A name in another case, a name under the wrong class and a missing name find no row, silently.
    EXPECT_EQ(ValueOf<Font>("arial.ttf"), 0);
    EXPECT_EQ(ValueOf<Texture2D>("Cube.fbx"), 0);
    EXPECT_EQ(ValueOf<Texture2D>("GameSkin/slider thumb hover.png"), 0);
    EXPECT_EQ(log.Count(), 0u);
    // A base class of the row's class is not the row's class.
    EXPECT_EQ(GetBuiltinResourceManager().GetResource(NamedObject::kClassID, "Cube.fbx"), nullptr);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(BuiltinResources, ARowMissingFromTheFileAnswersNullWithAnError)
{
    WriteBuiltinFile();
    GetBuiltinResourceManager().InitializeDefaultResources();
    LogCapture log;
    // "Quad.fbx" has a row but no object in the file, so the lookup gets past the table and fails
    // on loading. That case logs an error, unlike a name without a row.
    EXPECT_EQ(ValueOf<Mesh>("Quad.fbx"), 0);
    EXPECT_TRUE(log.Contains("The resource Quad.fbx could not be loaded from the resource file!"));
}

TEST_F(BuiltinResources, WithoutTheFileEveryRowFails)
{
    // WriteBuiltinFile is not called here. The table still fills without the file, and the failure
    // only shows when a row is looked up.
    GetBuiltinResourceManager().InitializeDefaultResources();
    LogCapture log;
    EXPECT_EQ(ValueOf<Font>("Arial.ttf"), 0);
    EXPECT_TRUE(log.Contains("The resource Arial.ttf could not be loaded from the resource file!"));
}
} // namespace
