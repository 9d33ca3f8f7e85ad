// A material read from a scene file the way the player reads levels, drawn on the OpenGL ES 3.0
// device: the quad it shades shows the material's own colour (read back).
#include <string>
#include <unistd.h>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"
#include "Tests/Runtime/MeshRendering/Renderers/RendererTestFixture.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// The pass outputs the material's _Color directly, without lighting or vertex colours. Culling is
// off, so the quad's winding does not matter.
const char* const kFlatShader = "Shader \"Test/Flat\" {\n"
                                "  Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
                                "  SubShader { Pass { Cull Off Color [_Color] } }\n"
                                "}\n";

class MaterialSceneFileGLES3 : public GLES30Device
{
  protected:
    void SetUp() override
    {
        GLES30Device::SetUp();
        if (IsSkipped())
            return;
        // The registry and the global device must be in place before objects are produced or
        // drawn. TearDown undoes them in the same order, before the base fixture takes down its
        // own state.
        StartRendererRegistry();
        SetGfxDevice(device.get());
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/norvo-material-test-XXXXXX";
        m_Folder = mkdtemp(pattern);
        SetBasePath(m_Folder);
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            StopRendererRegistry();
            SetGfxDevice(nullptr);
            // rmdir removes only an empty folder, so the level file goes first.
            unlink((m_Folder + "/level0").c_str());
            rmdir(m_Folder.c_str());
        }
        GLES30Device::TearDown();
    }

    std::string m_Folder;
};
} // namespace

TEST_F(MaterialSceneFileGLES3, ALoadedMaterialDrawsAQuadInItsColour)
{
    {
        Shader* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(shader->SetScript(kFlatShader));
        Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, 0);
        material->SetColor(GetPropertyID("_Color"), ColorRGBAf(0.8f, 0.4f, 0.2f, 1));
        SerializedFileWriter writer;
        writer.AddObject(1, *shader);
        writer.AddObject(2, *material);
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/level0"));
        // The originals go before the file is loaded, so what is drawn later can only come from
        // the file. The material goes before the shader it uses.
        DestroySingleObject(material);
        DestroySingleObject(shader);
    }

    PathNamePersistentManager manager(0, 0);
    std::vector<int> pathIDs, loaded;
    // Loading only prepares the objects; they can be looked up by ID after the integration that
    // follows.
    manager.LoadFileCompletelyThreaded("level0", pathIDs, loaded, -1, true, nullptr);
    manager.IntegrateAllThreadedObjects();
    ASSERT_EQ(loaded.size(), 2u);
    // The shader was written with ID 1 and the material with ID 2, so the material is the second
    // one loaded.
    Norvo::Material* material = dynamic_cast<Norvo::Material*>(Object::IDToPointer(loaded[1]));
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->GetShader(), Shader::GetErrorShader()) << "the material found its shader in the file";

    // Blue appears in neither the vertex colour nor the material, so a pixel the quad misses is
    // easy to tell.
    ClearTo(0, 0, 1);
    const uint8_t green[4] = {0, 255, 0, 255}; // a vertex colour the pass must not show
    VBO* quad = Quad(0.5f, green);
    const VertexChannelBindings* channels = material->SetPass(0, 0);
    ASSERT_NE(channels, nullptr);
    quad->DrawRange(*channels, 0, 6, kPrimitiveTriangles, 0, 4);
    // The colour times 255: 0.8 gives 204, 0.4 gives 102 and 0.2 gives 51.
    ExpectColor(target->Pixel(8, 8), 204, 102, 51, 2);
    ExpectColor(target->Pixel(0, 15), 204, 102, 51, 2);
}
