// Presets: the values of all inputs of a material as a small XML text, written by concatenation and
// read back line by line with plain substring searches (no XML parser), so the layout is exact.
// Also the generated texture of a given name.
#include <cstdlib>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceLinker.h"

namespace
{
// Components are joined by bare commas, the separator ParsePresetAttribute splits on. Three float
// components 1, 0.5 and 0 give "1.000000,0.500000,0.000000"; a type with no components gives an
// empty list.
std::string ValueList(const SubstanceInput& input)
{
    const bool integer = IsSubstanceIntegerType(input.internalType);
    const int count = SubstanceComponentCount(input.internalType);
    std::string list;
    for (int c = 0; c < count; ++c)
    {
        if (c)
            list += ",";
        const float x = input.value.scalar[c];
        // Integer inputs are stored as floats too, so the cast cuts any fraction: 2.9 is written
        // as 2. The float form keeps six decimals, so 0.0000004 comes back as 0.
        list += integer ? Format("%d", static_cast<int>(x)) : Format("%f", static_cast<double>(x));
    }
    return list;
}

// The lines of the text, each without its line feed.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\nb\n" gives "a" and "b": after the last line feed start equals the size, nothing is found
    // and nothing is pushed. Empty lines between others are kept, so positions match the text.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            if (start < text.size())
                lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
} // namespace

std::string ProceduralMaterial::GetPreset()
{
    // Held for the whole walk, so all values come from one state of the inputs; SetPreset writes
    // under the same mutex.
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    std::string text = "<sbspresets formatversion=\"1.0\" count=\"1\">\n";
    text += " <sbspreset pkgurl=\"\" description=\"\" label=\"\">\n";
    // The uid is printed as a signed number, so 0xFFFFFFFF appears as -1. SetPreset does not read
    // it back: it matches inputs by name and type.
    for (const SubstanceInput& input : m_Inputs)
        text += " <presetinput identifier=\"" + input.name + "\" uid=\"" +
                Format("%d", static_cast<int>(input.internalIdentifier)) + "\" type=\"" +
                Format("%d", input.internalType) + "\" value=\"" + ValueList(input) + "\"/>\n";
    text += " </sbspreset>\n";
    text += "</sbspresets>\n";
    return text;
}

// Splits the quoted value after the first occurrence of the key at its commas and returns the
// number of pieces. For the key "value", value="1,0.5" fills pieces with "1" and "0.5" and returns
// 2. A missing attribute or an empty value returns 0 with pieces empty.
int ProceduralMaterial::ParsePresetAttribute(std::vector<std::string>& pieces, const std::string& key,
                                             const std::string& line)
{
    pieces.clear();
    const size_t found = line.find(key);
    if (found == std::string::npos)
        return 0;
    const std::string rest = line.substr(found + key.size());
    if (rest.size() <= 2 || rest[0] != '=' || rest[1] != '"')
        return 0;
    std::string piece;
    for (size_t i = 2; i < rest.size() && rest[i] != '"'; ++i)
    {
        if (rest[i] == ',')
        {
            pieces.push_back(piece);
            piece.clear();
        }
        else
            piece += rest[i];
    }
    // An empty last piece is dropped but an empty inner one is kept: "1,2," counts as 2, "1,,2" as
    // 3.
    if (!piece.empty())
        pieces.push_back(piece);
    return static_cast<int>(pieces.size());
}

bool ProceduralMaterial::SetPreset(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    // Checked before any input is touched, so a refused text leaves the material unchanged.
    if (lines.empty() || lines[0].find("formatversion=\"1.0\"") == std::string::npos)
        return false;
    {
        Mutex::AutoLock lock(GetSubstanceInputMutex());
        std::vector<std::string> pieces;
        // One "presetinput" line; a malformed, unknown or mismatching one is skipped.
        auto apply = [&](const std::string& line)
        {
            if (ParsePresetAttribute(pieces, "identifier", line) != 1)
                return;
            const std::string name = pieces[0];
            const SubstanceInput* input = FindInput(name);
            // GetPreset writes these two inputs like the others, but they are not restored from a
            // preset.
            if (!input || name == "$normalformat" || name == "$outputsize")
                return;
            if (ParsePresetAttribute(pieces, "type", line) != 1)
                return;
            const int type = std::atoi(pieces[0].c_str());
            if (type != input->internalType || type == kSubstanceInputTypeImage)
                return;
            const int count = SubstanceComponentCount(type);
            // The count has to match exactly, so the loop below fills every component it uses and
            // never reads past pieces.
            if (count == 0 || ParsePresetAttribute(pieces, "value", line) != count)
                return;
            SubstanceValue value;
            for (int c = 0; c < count; ++c)
                value.scalar[c] = static_cast<float>(std::atof(pieces[static_cast<size_t>(c)].c_str()));
            SetInputValue(name, value);
        };
        // The walk stops once the line read last closes the preset, the header line included.
        for (size_t i = 1; i < lines.size() && lines[i - 1].find("/sbspreset") == std::string::npos; ++i)
            if (lines[i].find("presetinput") != std::string::npos)
                apply(lines[i]);
    }
    // Called after the block above has released its lock on the inputs. It runs, and true is
    // returned, even if every line was skipped.
    RebuildTextures();
    return true;
}

ProceduralTexture* ProceduralMaterial::GetGeneratedTexture(const std::string& name)
{
    // References that resolve to nothing are passed over; of two textures with the same name, the
    // earlier in m_Textures wins.
    for (const PPtr<ProceduralTexture>& reference : m_Textures)
    {
        ProceduralTexture* texture = reference.Get();
        if (texture && name == texture->GetName())
            return texture;
    }
    return nullptr;
}
