/*
 * Checks the list of always included shaders as it passes through the serialization system:
 * written, read back, remapped and described as a type tree. One settings object is the source and
 * a second one receives the bytes, and the order of the IDs has to survive each step. The shaders
 * themselves are never loaded, because plain instance IDs are enough for the references. A
 * separate test checks that the render manager exists once the fixture has started the classes.
 */
#include <vector>

#include "Runtime/CameraRendering/GraphicsSettings.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

namespace
{
using GraphicsSettingsTest = CameraTest;

// Records each ID it is given and answers with that ID plus 100, so a test can see both the order
// of the visits and that the answers were stored.
class ShiftingFunctor : public GenerateIDFunctor
{
  public:
    int GenerateInstanceID(int instanceID, TransferMetaFlags) override
    {
        seen.push_back(instanceID);
        return instanceID + 100;
    }
    std::vector<int> seen;
};

// The caller owns the object and has to delete it.
GraphicsSettings* MakeSettings()
{
    return static_cast<GraphicsSettings*>(
        Object::Produce(ClassID::kGraphicsSettings, 0, kMemBaseObject, kCreateObjectDefault));
}

std::vector<int> IDs(const GraphicsSettings& settings)
{
    std::vector<int> ids;
    for (const auto& shader : settings.GetAlwaysIncludedShaders())
        ids.push_back(shader.GetInstanceID());
    return ids;
}

TEST_F(GraphicsSettingsTest, ClassStartUpCreatesTheRenderManager)
{
    // Nothing in the test creates the manager, so it has to come from the class start-up in the
    // fixture.
    EXPECT_TRUE(IsRenderManager());
    EXPECT_EQ("GraphicsSettings", Object::GetClassNameForID(ClassID::kGraphicsSettings));
}

TEST_F(GraphicsSettingsTest, ShaderListRoundTripsInOrder)
{
    GraphicsSettings* settings = MakeSettings();
    ASSERT_NE(nullptr, settings);
    std::vector<uint8_t> empty;
    // The bytes of an empty list serve twice: as the base size to measure against, and later as
    // input that must clear a filled list.
    WriteObjectToVector(*settings, empty);
    for (int id : {12, 4, 30})
        settings->GetAlwaysIncludedShaders().push_back(PPtr<ShaderClassName>::FromInstanceID(id));
    // Resetting must leave the list alone; the same three IDs are expected afterwards.
    settings->ResetToDefaults();
    EXPECT_EQ((std::vector<int>{12, 4, 30}), IDs(*settings));

    std::vector<uint8_t> bytes;
    WriteObjectToVector(*settings, bytes);
    // Each reference adds 8 bytes, so three of them add 24 to the size of the empty object.
    EXPECT_EQ(empty.size() + 3 * 8, bytes.size());
    GraphicsSettings* loaded = MakeSettings();
    ReadObjectFromVector(*loaded, bytes);
    EXPECT_EQ((std::vector<int>{12, 4, 30}), IDs(*loaded));
    // The target still holds three entries, so an empty result shows that reading replaces the
    // list and does not append to it.
    ReadObjectFromVector(*loaded, empty);
    EXPECT_TRUE(loaded->GetAlwaysIncludedShaders().empty());

    ShiftingFunctor functor;
    RemapPPtrTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&functor);
    // The remap changes the object in place: 12, 4 and 30 become 112, 104 and 130.
    remap.Transfer(*settings, "Base");
    EXPECT_EQ((std::vector<int>{12, 4, 30}), functor.seen);
    EXPECT_EQ((std::vector<int>{112, 104, 130}), IDs(*settings));

    TypeTree tree;
    GenerateTypeTree(*settings, tree);
    const TypeTree* list = FindTypeTreeChild(tree, "m_AlwaysIncludedShaders");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(std::string("vector"), list->m_Type.c_str());
    const TypeTree* data = FindTypeTreeChild(tree, "m_AlwaysIncludedShaders.Array.data");
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(std::string("PPtr<Shader>"), data->m_Type.c_str());
    DeleteObjectBatch({settings, loaded});
}
} // namespace
