/*
 * Checks the saved form of material properties: maps of floats, colours and textures keyed by
 * property id. Helpers write a sheet to bytes and read it back, or build the bytes by hand for
 * input that the writer would not produce. The remaining tests follow the way to rendering:
 * defaults of a parsed shader fill the gaps in the saved values, and the result is applied to a
 * ShaderKit::PropertySheet. Saved values are kept as the user gave them, and colour conversion
 * happens when they are applied.
 */
#include "Runtime/Shading/NorvoPropertySheet.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Parser/ShaderConversion.h"
#include "Runtime/Shading/Parser/ShaderParseTree.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ShaderErrors.h"
#include "Runtime/Shading/TexEnv.h"
#include "Tests/Runtime/Shading/LinearColorSpace.h"
#include "Tests/Runtime/Shading/NamedShaders.h"
#include "Tests/Runtime/Shading/ShaderAssetTest.h"

namespace
{
// Serializes the sheet into a fresh buffer. EndWrite has to come before the return, since the
// bytes go through a cached writer. The sheet is not const because Transfer serves both reading
// and writing.
std::vector<uint8_t> Write(NorvoPropertySheet& sheet)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    StreamedBinaryWrite transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    transfer.Transfer(sheet, "Base");
    transfer.GetCachedWriter().EndWrite();
    return buffer;
}

// The counterpart of Write. The range given to InitRead covers the whole buffer, and the name
// "Base" matches the one used for writing.
void Read(NorvoPropertySheet& sheet, const std::vector<uint8_t>& buffer)
{
    MemoryCacheReader reader(buffer);
    StreamedBinaryRead transfer;
    transfer.GetCachedReader().InitRead(reader, 0, buffer.size());
    transfer.Transfer(sheet, "Base");
    transfer.GetCachedReader().EndRead();
}

// Appends the four bytes of the value in the machine's own order.
void PutInt(std::vector<uint8_t>& out, int32_t value)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + 4);
}

// A name is its length, its characters and zero bytes up to the next multiple of four. In
// RepeatedNameKeepsFirstValue, "_Twice" starts at byte 8: the length takes it to 12, six
// characters to 18, and two zeros to 20.
void PutName(std::vector<uint8_t>& out, const std::string& name)
{
    PutInt(out, static_cast<int32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    // Pads by the size of the whole buffer, which is right as long as the buffer begins at the
    // start of the data, as it does here.
    while (out.size() % 4)
        out.push_back(0);
}

void PutFloat(std::vector<uint8_t>& out, float value)
{
    // Goes through an integer so that the float's exact bits are written, without a numeric
    // conversion.
    int32_t word;
    std::memcpy(&word, &value, 4);
    PutInt(out, word);
}

// Declares one property of each saved kind, so the defaults test can check all three maps.
const char* const kShader = "Shader \"Saved\" { Properties { _Color (\"Tint\", Color) = (1, 1, 1, 1) "
                            "_Gloss (\"Gloss\", Float) = 0.25 _MainTex (\"Tex\", 2D) = \"white\" { } } "
                            "SubShader { Pass { } } }";

class NorvoPropertySheetTest : public ShaderAssetTest
{
  protected:
    // Parses the shader anew on each call and keeps it in the fixture, so an earlier pointer
    // becomes invalid. The parse tree and the errors end with this function, while the returned
    // shader goes on being used. The result can be null, hence the checks in the tests.
    ShaderKit::RuntimeShader* Shader()
    {
        NamedShaders none;
        std::unique_ptr<ShaderKit::ParserShader> tree;
        ShaderErrors errors;
        m_Shader.reset(ShaderKit::ParseAndConvertShader(kShader, std::strlen(kShader), none, tree, errors,
                                                        kGfxRendererOpenGLES30));
        return m_Shader.get();
    }
    void TearDown() override
    {
        // The shader is freed first, while what ShaderAssetTest set up is still there.
        m_Shader.reset();
        ShaderAssetTest::TearDown();
    }
    std::unique_ptr<ShaderKit::RuntimeShader> m_Shader;
};

TEST_F(NorvoPropertySheetTest, RoundTripsEveryMapInIdOrder)
{
    NorvoPropertySheet saved;
    // The names are added out of alphabetical order. Maps are walked by id, not by name or by time
    // of insertion, and the final byte comparison confirms that writing a copy gives the same
    // order.
    saved.m_Floats[GetPropertyID("_B")] = 2.0f;
    saved.m_Floats[GetPropertyID("_A")] = 1.0f;
    saved.m_Colors[GetPropertyID("_Color")] = ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f);
    NorvoTexEnv& env = saved.GetOrAddTexEnv(GetPropertyID("_MainTex"));
    env.m_Scale = Vector2f(2, 3);
    env.m_Offset = Vector2f(0.5f, 0.25f);
    env.m_Texture.SetInstanceID(12);

    const std::vector<uint8_t> bytes = Write(saved);
    NorvoPropertySheet copy;
    // Reading must replace what the sheet holds. If it merged instead, this value would survive
    // and the float maps would differ.
    copy.m_Floats[GetPropertyID("_Stale")] = 9.0f;
    Read(copy, bytes);
    EXPECT_EQ(saved.m_Floats, copy.m_Floats);
    EXPECT_EQ(saved.m_Colors.begin()->second, copy.m_Colors.begin()->second);
    ASSERT_EQ(1u, copy.m_TexEnvs.size());
    EXPECT_EQ(Vector2f(2, 3), copy.m_TexEnvs.begin()->second.m_Scale);
    EXPECT_EQ(Vector2f(0.5f, 0.25f), copy.m_TexEnvs.begin()->second.m_Offset);
    EXPECT_EQ(bytes, Write(copy));
}

TEST_F(NorvoPropertySheetTest, RepeatedNameKeepsFirstValue)
{
    std::vector<uint8_t> bytes;
    // The data is three maps in a row, each starting with its entry count. The first and last are
    // empty, and the middle one holds two floats under the same name.
    PutInt(bytes, 0);
    PutInt(bytes, 2);
    PutName(bytes, "_Twice");
    PutFloat(bytes, 1.0f);
    PutName(bytes, "_Twice");
    PutFloat(bytes, 2.0f);
    PutInt(bytes, 0);
    NorvoPropertySheet sheet;
    Read(sheet, bytes);
    // Both names give the same id. The second entry is still read, so the data after it stays
    // aligned, but its value 2 does not replace the 1.
    ASSERT_EQ(1u, sheet.m_Floats.size());
    EXPECT_EQ(1.0f, sheet.m_Floats[GetPropertyID("_Twice")]);
}

TEST_F(NorvoPropertySheetTest, DefaultsAddDeclaredPropertiesWithoutTextureVectors)
{
    ShaderKit::RuntimeShader* shader = Shader();
    ASSERT_NE(nullptr, shader);
    NorvoPropertySheet saved;
    saved.m_Floats[GetPropertyID("_Gloss")] = 0.75f;
    // Returns true when something was added. The colour and the texture were missing, so the first
    // call says true; the second finds nothing left to add and says false. The saved 0.75 wins
    // over the shader's 0.25.
    EXPECT_TRUE(saved.AddShaderDefaults(*shader->defaultProperties));
    EXPECT_FALSE(saved.AddShaderDefaults(*shader->defaultProperties));
    EXPECT_EQ(0.75f, saved.m_Floats[GetPropertyID("_Gloss")]);
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), saved.m_Colors[GetPropertyID("_Color")]);
    EXPECT_EQ(1u, saved.m_Colors.size()) << "no _MainTex_ST or _MainTex_TexelSize colours";
    const NorvoTexEnv& env = saved.m_TexEnvs.at(GetPropertyID("_MainTex"));
    // An added texture entry starts with scale 1 and offset 0, so it changes nothing about the
    // texture coordinates. The "white" default is not saved as a reference; the texture stays
    // null.
    EXPECT_EQ(Vector2f(1, 1), env.m_Scale);
    EXPECT_EQ(Vector2f(0, 0), env.m_Offset);
    EXPECT_TRUE(env.m_Texture.IsNull());
}

TEST_F(NorvoPropertySheetTest, ApplyConvertsColoursAndKeepsUndeclaredValues)
{
    ScopedColorSpace linear(true);
    ShaderKit::RuntimeShader* shader = Shader();
    ASSERT_NE(nullptr, shader);
    NorvoPropertySheet saved;
    saved.m_Colors[GetPropertyID("_Color")] = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    saved.m_Floats[GetPropertyID("_Undeclared")] = 3.0f;
    NorvoTexEnv& env = saved.GetOrAddTexEnv(GetPropertyID("_MainTex"));
    env.m_Scale = Vector2f(2, 2);
    env.m_Texture.SetInstanceID(123456); // no such object: applied as no texture
    saved.AddShaderDefaults(*shader->defaultProperties);

    ShaderKit::PropertySheet* sheet = shader->MakeProperties();
    // Applying works on a sheet that already has the shader's declared properties. Colours are
    // converted on the way, 0.5 to about 0.214 with alpha left alone, and the saved copy keeps
    // 0.5.
    saved.ApplyToSheet(*sheet);
    const float* color = sheet->GetVector(GetPropertyID("_Color"));
    EXPECT_NEAR(0.214f, color[0], 1e-3f);
    EXPECT_NEAR(0.214f, color[2], 1e-3f);
    EXPECT_EQ(0.5f, color[3]);
    EXPECT_EQ(0.5f, saved.m_Colors[GetPropertyID("_Color")].r);
    // Values the shader does not declare are left out of the sheet but stay saved, so they are
    // there again if a later shader declares them.
    EXPECT_FALSE(sheet->HasProperty(GetPropertyID("_Undeclared")));
    EXPECT_EQ(3.0f, saved.m_Floats[GetPropertyID("_Undeclared")]);
    EXPECT_EQ(nullptr, sheet->GetTexEnv(GetPropertyID("_MainTex"))->GetTexture());
    // The texture could not be found, yet the scale stored with it is still applied.
    EXPECT_EQ(2.0f, sheet->GetTexEnv(GetPropertyID("_MainTex"))->GetScale()[0]);
    // The sheet from MakeProperties is reference counted, and the test has to give up its own
    // reference.
    sheet->Release();
}

TEST_F(NorvoPropertySheetTest, AddMissingFromKeepsOwnValues)
{
    NorvoPropertySheet mine, other;
    // Id 1 is in both sheets and must keep 1, not 5. Ids 2 and 3 are in the other sheet alone and
    // are copied over.
    mine.m_Floats[1] = 1.0f;
    other.m_Floats[1] = 5.0f;
    other.m_Floats[2] = 6.0f;
    other.GetOrAddColor(3) = ColorRGBAf(1, 0, 0, 1);
    mine.AddMissingFrom(other);
    EXPECT_EQ(1.0f, mine.m_Floats[1]);
    EXPECT_EQ(6.0f, mine.m_Floats[2]);
    EXPECT_EQ(ColorRGBAf(1, 0, 0, 1), mine.m_Colors[3]);
}
} // namespace
