/*
 * Checks how the script mapper turns a shader name into a shader when several entries share the
 * name, when an entry's object does not exist, and when the name is an old one. Entries are added
 * with an explicit name, and that name is what a lookup compares, not the one in the shader
 * source.
 */
#include "Runtime/Shading/ScriptMapper.h"

#include <utility>

#include "Tests/Runtime/Shading/ShaderAssetTest.h"

namespace
{
using ScriptMapperTest = ShaderAssetTest;

const char* const kSpecular = "Shader \"Specular\" { SubShader { Pass { } } }";

TEST_F(ScriptMapperTest, HiddenBuiltinNeverDisplacesAFoundShader)
{
    // When both shaders are visible, the later entry wins. When the second is hidden, the first
    // one found stays.
    for (bool hidden : {true, false})
    {
        ScriptMapper& mapper = InstallMapper();
        Shader* first = MakeShader(kSpecular);
        Shader* second = MakeShader(kSpecular);
        if (second->GetInstanceID() < first->GetInstanceID())
            std::swap(first, second); // entries of one name come in instance-id order
        if (hidden)
            second->SetHideFlags(13);
        mapper.AddShader(first, "Specular");
        mapper.AddShader(second, "Specular");
        EXPECT_EQ(hidden ? first : second, mapper.FindShader("Specular")) << hidden;
    }
}

TEST_F(ScriptMapperTest, DeadEntriesAreSkipped)
{
    ScriptMapper& mapper = InstallMapper();
    Shader* live = MakeShader(kSpecular);
    mapper.AddShader(live, "Specular");
    // No shader exists under this id. Being higher than the live one, it sorts last and would win
    // if dead entries counted.
    mapper.AddShader(PPtr<Shader>::FromInstanceID(live->GetInstanceID() + 1000), "Specular");
    EXPECT_EQ(live, mapper.FindShader("Specular"));
}

TEST_F(ScriptMapperTest, OldNamesFindRenamedShadersAndNamesAreExact)
{
    ScriptMapper& mapper = InstallMapper();
    Shader* specular = MakeShader(kSpecular);
    mapper.AddShader(specular, "Specular");
    Shader* oldNamed = MakeShader(kSpecular);
    mapper.AddShader(oldNamed, "Diffuse Fast");
    // The old name begins with a space, and the table matches it exactly: "Glossy" without the
    // space finds nothing.
    EXPECT_EQ(specular, mapper.FindShader(" Glossy"));
    EXPECT_EQ(nullptr, mapper.FindShaderNoAlias(" Glossy"));
    EXPECT_EQ(oldNamed, mapper.FindShader("Diffuse Fast")) << "a shader with the name wins over the table";
    EXPECT_EQ(nullptr, mapper.FindShader("specular"));
    EXPECT_STREQ("Nature/Terrain/Diffuse", GetRenamedShaderName("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass"));
    EXPECT_EQ(nullptr, GetRenamedShaderName("Glossy"));
}
} // namespace
