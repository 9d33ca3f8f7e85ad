/*
 * Fills scene objects from content sources named on make lines. The generators share one
 * signature: they check the words, read the source, compile it if needed and store the result in
 * the object. A false return carries the reason in error, and the steps are chained so that the
 * first failure stops the rest. An optional last word is stripped from a copy of the make line
 * before ReadSource sees it, because ReadSource insists that the path comes last.
 */
#include "tools/GameContent/GameContentGenerators.h"

#include <cstdlib>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "tools/GameContent/ShapeSheet.h"
#include "tools/GameContent/TextTable.h"
#include "tools/Player/SampleColourGrid.h"
#include "tools/SceneBuilder/SceneBuilder.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

namespace
{
// The text of the content source that the make line's last word names, quoted.
bool ReadSource(const SceneSourceField& make, size_t index, const SceneBuilder& builder, std::string& text,
                std::string& error)
{
    // The path must be the last word, so index 1 accepts exactly two words. This is also what
    // refuses surplus words for the callers.
    if (make.values.size() != index + 1 || !make.quoted[index])
        return (error = "takes the quoted path of a content source as its last word"), false;
    if (!ReadStringFromFile(&text, builder.ContentPath(make.values[index])))
        return (error = "cannot read '" + builder.ContentPath(make.values[index]) + "'"), false;
    return true;
}

// The class is checked before the field is touched, and Apply is reached only when the field
// accepted the text.
bool SetScriptText(Object& object, const std::string& text, std::string& error)
{
    if (object.GetClassID() != ClassID::kTextAsset)
        return (error = std::string("makes a TextAsset, not a ") + object.GetClassName()), false;
    SerializedFieldEditor editor(object);
    if (!editor.SetString("m_Script", text, error))
        return false;
    editor.Apply();
    return true;
}

// Two objects are filled: the one being made and the TextAsset that the first word refers to.
// FindReference has to find that asset already.
bool MakeShapes(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    Object* page = make.values.empty() ? nullptr : builder.FindReference(make.values[0]);
    if (!page || page->GetClassID() != ClassID::kTextAsset)
        return (error = "takes the @id of the TextAsset that receives the page, then a shape sheet"), false;
    std::string text;
    std::vector<std::string> names;
    GridCollectionPage grid;
    // The sheet is read and drawn in full before WriteGridCollection runs, so a bad sheet leaves
    // both objects as they were.
    return ReadSource(make, 1, builder, text, error) && DrawShapeSheet(text, make.values[1], names, grid, error) &&
           WriteGridCollection(object, *page, names, grid, error);
}

// "<file>" or "<file>" <scale>: the shape sheet's page as the pixels of a texture, drawn at the scale (1 when
// not given), with its name kept; a collection's sharper page variants are made this way.
bool MakeShapesTexture(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    if (object.GetClassID() != ClassID::kTexture2D)
        return (error = std::string("makes a Texture2D, not a ") + object.GetClassName()), false;
    SceneSourceField file = make;
    int scale = 1;
    // Only an unquoted second word is taken as the scale. A quoted one stays in place, and
    // ReadSource then refuses the line for having two words.
    if (make.values.size() == 2 && !make.quoted[1])
    {
        char* end = nullptr;
        const long given = std::strtol(make.values[1].c_str(), &end, 10);
        // The whole word must be a number: for "2x" the parse stops at the x, which is refused. An
        // empty word parses as 0 and fails the range.
        if (*end != '\0' || given < 1 || given > 8)
            return (error = "takes a whole scale from 1 to 8 after the shape sheet"), false;
        scale = int(given);
        file.values.pop_back();
        file.quoted.pop_back();
    }
    std::string text;
    std::vector<std::string> names;
    GridCollectionPage grid;
    if (!ReadSource(file, 0, builder, text, error) || !DrawShapeSheet(text, make.values[0], names, grid, error, scale))
        return false;
    // DrawShapeSheet has already multiplied the cell by the scale, so it must not be applied
    // again: a 32 pixel cell in 4 columns at scale 2 gives a cell of 64 and a width of 256.
    const int width = grid.columns * grid.cell, height = grid.rows * grid.cell;
    Texture2D& texture = static_cast<Texture2D&>(object);
    if (!texture.InitTexture(width, height, kTexFormatRGBA32, 0, 1, 0))
        return (error = "the texture cannot be made"), false;
    // The page holds four bytes a pixel in RGBA order, which the cast and the texture format both
    // depend on. The texture must exist before its pixels are set.
    texture.SetPixels32(0, reinterpret_cast<const ColorRGBA32*>(grid.pixels.data()), width * height);
    return true;
}

// "<file>" or "<file>" reversed.
bool MakeTextTable(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    // Any other second word is left in place, so ReadSource refuses it instead of it being
    // ignored.
    const bool reversed = make.values.size() == 2 && make.values[1] == "reversed" && !make.quoted[1];
    SceneSourceField file = make;
    if (reversed)
    {
        file.values.pop_back();
        file.quoted.pop_back();
    }
    std::string source, xml;
    return ReadSource(file, 0, builder, source, error) &&
           CompileTextTable(source, make.values[0], reversed, xml, error) && SetScriptText(object, xml, error);
}

// The file is read before SetScriptText checks the class, so an unreadable source is reported
// first.
bool MakeTextFile(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    std::string text;
    return ReadSource(make, 0, builder, text, error) && SetScriptText(object, text, error);
}

// A shader of the game's own, its text as it stands; the player parses it again at load.
bool MakeShaderFile(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error)
{
    if (object.GetClassID() != Shader::kClassID)
        return (error = std::string("makes a Shader, not a ") + object.GetClassName()), false;
    std::string text;
    if (!ReadSource(make, 0, builder, text, error))
        return false;
    Shader& shader = static_cast<Shader&>(object);
    // The shader is given the path as written on the make line, not the resolved content path, so
    // it does not depend on where the content folder lies.
    shader.SetPathName(make.values[0]);
    shader.SetScript(text);
    return true;
}
} // namespace

void AddGameContentGenerators(SceneBuilder& builder)
{
    // These keywords are what make lines are matched by, so renaming one breaks the scene sources
    // that use it.
    builder.AddGenerator("shapes", &MakeShapes);
    builder.AddGenerator("shapestexture", &MakeShapesTexture);
    builder.AddGenerator("texttable", &MakeTextTable);
    builder.AddGenerator("textfile", &MakeTextFile);
    builder.AddGenerator("shaderfile", &MakeShaderFile);
}
