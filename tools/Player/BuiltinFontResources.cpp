#include "tools/Player/BuiltinFontResources.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "tools/Player/BuiltinResourceRows.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
const char* const kDefaultFontFile = "LiberationSans-Regular.ttf";
const char* const kDefaultFontFamily = "Liberation Sans";
// Searched among the installed fonts for what the default font has no glyph of (Arabic, Hebrew, Greek
// extended, symbols): DejaVu Sans comes with every Debian desktop and with scripts/setup.
const char* const kScriptFallbackFamily = "DejaVu Sans";
const int kDefaultFontSize = 16; // pixels

// Ascent and line height in pixels at the font size, as the face's own metrics give them.
bool MeasureFace(const std::vector<char>& data, int size, float& ascent, float& lineSpacing)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    bool measured = false;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.data()), FT_Long(data.size()), 0, &face) ==
            0 &&
        FT_Set_Char_Size(face, 0, FT_F26Dot6(size * 64), 72, 72) == 0)
    {
        ascent = float(face->size->metrics.ascender) / 64.0f;
        lineSpacing = float(face->size->metrics.height) / 64.0f;
        measured = true;
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return measured;
}

template <class T> T* Produce()
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->ResetToDefaults();
    return object;
}
} // namespace

std::string FindInstalledFontFile(const std::string& fileName)
{
    namespace fs = std::filesystem;
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"})
    {
        std::error_code failure;
        for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure))
            if (it->path().filename() == fileName && it->is_regular_file(failure))
                return it->path().string();
    }
    return std::string();
}

void AddBuiltinFontResources(SerializedFileWriter& writer, std::vector<Object*>& objects, std::string& warning)
{
    Shader* shader = FindWrittenShader(objects, "Font.shader");
    const int fontID = BuiltinRowFileID(ClassID::kFont, "Arial.ttf");
    const int materialID = BuiltinRowFileID(Norvo::Material::kClassID, "Arial.ttf");
    const int textureID = BuiltinRowFileID(ClassID::kTexture2D, "Arial.ttf");
    if (!shader || !fontID || !materialID || !textureID)
        return;
    const std::string path = FindInstalledFontFile(kDefaultFontFile);
    std::ifstream file(path, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    float ascent = 0, lineSpacing = 0;
    if (path.empty() || data.empty() || !MeasureFace(data, kDefaultFontSize, ascent, lineSpacing))
    {
        warning = std::string("the default font is left out: no readable ") + kDefaultFontFile +
                  " under the font folders (scripts/setup installs fonts-liberation2)";
        return;
    }

    Texture2D* texture = Produce<Texture2D>();
    texture->SetName("Font Texture");
    objects.push_back(texture);
    Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, 0);
    material->SetName("Font Material");
    // Saved directly: without a device the shader is not parsed, so the material has no sheet to set.
    material->GetSavedProperties().GetOrAddTexEnv(GetPropertyID("_MainTex")).m_Texture = texture;
    objects.push_back(material);
    Font* font = Produce<Font>();
    font->SetName("Arial");
    objects.push_back(font);
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(kDefaultFontSize);
    font->SetAscent(ascent);
    font->SetLineSpacing(lineSpacing);
    font->SetTexture(texture);
    font->SetMaterialInstanceID(material->GetInstanceID());
    font->GetFontData() = std::move(data);
    // Sizes the (still empty) Alpha8 font texture as the font expects it; the second name serves the
    // characters the first has no glyph of.
    font->SetFontNames({kDefaultFontFamily, kScriptFallbackFamily});

    writer.AddObject(textureID, *texture);
    writer.AddObject(materialID, *material);
    writer.AddObject(fontID, *font);
}
