/*
 * Moves a material's saved textures, floats and colours between id-keyed maps, a stream, and a
 * shader's runtime sheet. Transfer works through temporary vectors of name/value pairs: it fills
 * them from the maps before a write and rebuilds the maps from them after a read, so the stream
 * holds property names instead of ids. Shader defaults come in through AddShaderDefaults, which
 * fills gaps and leaves saved values alone. ApplyToSheet runs the other way and writes the saved
 * values over those the sheet holds, converting colours when linear colour space is active.
 */
#include "Runtime/Shading/NorvoPropertySheet.h"

#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
// The stream forms of the three maps: a "map" of "pair"s whose first is a "FastPropertyName".
struct SerializedPropertyName
{
    NORVO_DECLARE_SERIALIZE(FastPropertyName)
    std::string name;
};

struct SerializedTexEnv
{
    NORVO_DECLARE_SERIALIZE(NorvoTexEnv)
    PPtr<Texture> m_Texture;
    Vector2f m_Scale;
    Vector2f m_Offset;
};

struct SerializedColor
{
    NORVO_DECLARE_SERIALIZE(ColorRGBA)
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

template <class Value> struct SerializedPair
{
    NORVO_DECLARE_SERIALIZE(pair)
    SerializedPropertyName first;
    // The braces zero a plain float, which would otherwise hold an indeterminate value until a
    // read fills it.
    Value second{};
};

// A vector instead of a std::map, so a read can hold repeated names and keep the order of the
// stream until StreamToMap decides which entry wins.
template <class Value> struct SerializedMap
{
    std::vector<SerializedPair<Value>> entries;
};

template <class TransferFunction> void SerializedPropertyName::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
}

template <class TransferFunction> void SerializedTexEnv::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Texture);
    transfer.Transfer(m_Scale, "m_Scale", kTransferUsingFlowMappingStyle);
    transfer.Transfer(m_Offset, "m_Offset", kTransferUsingFlowMappingStyle);
}

template <class TransferFunction> void SerializedColor::Transfer(TransferFunction& transfer)
{
    TRANSFER(r);
    TRANSFER(g);
    TRANSFER(b);
    TRANSFER(a);
}

template <class Value>
template <class TransferFunction>
void SerializedPair<Value>::Transfer(TransferFunction& transfer)
{
    TRANSFER(first);
    TRANSFER(second);
}

SerializedTexEnv ToSerialized(const NorvoTexEnv& env)
{
    SerializedTexEnv out;
    out.m_Texture = env.m_Texture;
    out.m_Scale = env.m_Scale;
    out.m_Offset = env.m_Offset;
    return out;
}
NorvoTexEnv FromSerialized(const SerializedTexEnv& env)
{
    NorvoTexEnv out;
    out.m_Texture = env.m_Texture;
    out.m_Scale = env.m_Scale;
    out.m_Offset = env.m_Offset;
    return out;
}
// The identity overloads for float let MapToStream and StreamToMap be written once for all three
// maps.
float ToSerialized(float value)
{
    return value;
}
float FromSerialized(float value)
{
    return value;
}
SerializedColor ToSerialized(const ColorRGBAf& c)
{
    SerializedColor out;
    out.r = c.r, out.g = c.g, out.b = c.b, out.a = c.a;
    return out;
}
ColorRGBAf FromSerialized(const SerializedColor& c)
{
    return ColorRGBAf(c.r, c.g, c.b, c.a);
}

// Appends in the map's ascending id order without clearing, so out has to start empty. Entry i of
// out is then the i-th element of the map, which Transfer relies on when it copies references
// back.
template <class Map, class Value> void MapToStream(const Map& map, SerializedMap<Value>& out)
{
    out.entries.reserve(map.size());
    for (const typename Map::value_type& entry : map)
    {
        SerializedPair<Value> pair;
        pair.first.name = FastPropertyName::GetName(entry.first);
        pair.second = ToSerialized(entry.second);
        out.entries.push_back(pair);
    }
}

// A repeated name keeps its first value.
template <class Map, class Value> void StreamToMap(const SerializedMap<Value>& in, Map& map)
{
    // A read replaces the whole map: entries that the stream does not list are gone afterwards.
    map.clear();
    // emplace leaves an existing key alone, so a stream with "_A" = 1 followed by "_A" = 2 gives
    // 1.
    for (const SerializedPair<Value>& pair : in.entries)
        map.emplace(GetPropertyID(pair.first.name.c_str()), FromSerialized(pair.second));
}

} // namespace

// This specialization has to stand before NorvoPropertySheet::Transfer, because it must be
// declared before the first use that would instantiate it.
template <class Value> struct SerializeTraits<SerializedMap<Value>>
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    // One template serves the three maps, so this is true for floats and colours as well, although
    // only the texture entries hold a PPtr.
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(SerializedMap<Value>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries, kNoTransferMetaFlags);
    }
};

template <class TransferFunction> void NorvoPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    SerializedMap<SerializedTexEnv> texEnvs;
    SerializedMap<float> floats;
    SerializedMap<SerializedColor> colors;
    // On a read the three temporaries stay empty here and are filled by the transfer calls below.
    if (!transfer.IsReading())
    {
        MapToStream(m_TexEnvs, texEnvs);
        MapToStream(m_Floats, floats);
        MapToStream(m_Colors, colors);
    }
    transfer.Transfer(texEnvs, "m_TexEnvs");
    transfer.Transfer(floats, "m_Floats");
    transfer.Transfer(colors, "m_Colors");
    if (transfer.IsReading())
    {
        StreamToMap(texEnvs, m_TexEnvs);
        StreamToMap(floats, m_Floats);
        StreamToMap(colors, m_Colors);
    }
    else if (transfer.StoresReferences())
    {
        // Remapped texture references go back into the entries, which the stream lists in key order.
        size_t i = 0;
        // Pairs the two containers by position alone. With ids 3 and 9, entries[0] belongs to 3
        // and entries[1] to 9, so nothing between MapToStream and this loop may add, remove or
        // reorder entries.
        for (TexEnvMap::value_type& entry : m_TexEnvs)
            entry.second.m_Texture = texEnvs.entries[i++].second.m_Texture;
    }
}

NORVO_INSTANTIATE_SERIALIZE(NorvoPropertySheet)

bool NorvoPropertySheet::AddShaderDefaults(const ShaderKit::PropertySheet& defaults)
{
    bool added = false;
    // The |= evaluates its right side every time. A short-circuiting || would stop inserting after
    // the first entry that was added.
    for (const std::pair<const int32_t, float>& entry : defaults.GetFloats())
        added |= m_Floats.emplace(entry.first, entry.second).second;

    const std::map<int32_t, ShaderKit::PropertySheet::TexEnvEntry>& texEnvs = defaults.GetTexEnvs();
    for (const std::pair<const int32_t, ShaderKit::Vector4Value>& entry : defaults.GetVectors())
    {
        // A texture's scale/offset and texel-size vectors belong to the texture, not to the colours.
        bool companion = false;
        // Compares addresses, not numbers: a vector counts as a companion when the texture entry
        // points at its storage. An unrelated vector that happens to hold the same four values is
        // still saved.
        for (const std::pair<const int32_t, ShaderKit::PropertySheet::TexEnvEntry>& tex : texEnvs)
            companion |= tex.second.scaleOffset == entry.second.v || tex.second.texelSize == entry.second.v;
        if (companion)
            continue;
        const float* v = entry.second.v;
        // Vectors and colours share m_Colors, so a vector (1, 2, 3, 4) is kept as r = 1, g = 2, b
        // = 3, a = 4.
        added |= m_Colors.emplace(entry.first, ColorRGBAf(v[0], v[1], v[2], v[3])).second;
    }

    for (const std::pair<const int32_t, ShaderKit::PropertySheet::TexEnvEntry>& tex : texEnvs)
    {
        if (m_TexEnvs.count(tex.first))
            continue;
        // Without a texEnv the entry keeps scale (1, 1) and offset (0, 0). The default texture
        // itself is not recorded in either case.
        NorvoTexEnv env;
        if (tex.second.texEnv)
        {
            // Read as a column-major 4x4 matrix, with scale on the diagonal and translation in the
            // last column. Scale (2, 3) with offset (0.5, 0) is m[0] = 2, m[5] = 3, m[12] = 0.5,
            // m[13] = 0.
            const float* m = tex.second.texEnv->GetMatrix();
            env.m_Scale = Vector2f(m[0], m[5]);
            env.m_Offset = Vector2f(m[12], m[13]);
        }
        m_TexEnvs.emplace(tex.first, env);
        added = true;
    }
    return added;
}

void NorvoPropertySheet::ApplyToSheet(ShaderKit::PropertySheet& sheet) const
{
    for (const std::pair<const int32_t, float>& entry : sheet.GetFloats())
    {
        FloatMap::const_iterator saved = m_Floats.find(entry.first);
        if (saved != m_Floats.end())
            sheet.SetFloat(entry.first, saved->second);
    }

    const bool linear = IsLinearColorSpaceActive();
    // The ids are gathered first so that the loop calling SetVector does not iterate the container
    // it writes to. Textures below follow the same pattern.
    std::vector<int32_t> vectorIDs;
    for (const std::pair<const int32_t, ShaderKit::Vector4Value>& entry : sheet.GetVectors())
        vectorIDs.push_back(entry.first);
    for (int32_t id : vectorIDs)
    {
        ColorMap::const_iterator saved = m_Colors.find(id);
        if (saved == m_Colors.end())
            continue;
        // Works on a copy, so the saved colour stays as authored and applying twice does not
        // convert twice. Plain vectors keep their numbers even in linear space.
        ColorRGBAf c = saved->second;
        if (linear && sheet.IsColorProperty(id))
            c = GammaToLinearSpace(c);
        const float v[4] = {c.r, c.g, c.b, c.a};
        sheet.SetVector(id, v);
    }

    std::vector<int32_t> textureIDs;
    for (const std::pair<const int32_t, ShaderKit::PropertySheet::TexEnvEntry>& entry : sheet.GetTexEnvs())
        textureIDs.push_back(entry.first);
    for (int32_t id : textureIDs)
    {
        TexEnvMap::const_iterator saved = m_TexEnvs.find(id);
        if (saved == m_TexEnvs.end())
            continue;
        const NorvoTexEnv& env = saved->second;
        sheet.SetTextureWithPlacement(id, env.m_Texture.Get(), env.m_Scale.x, env.m_Scale.y, env.m_Offset.x,
                                      env.m_Offset.y);
    }
}

// Range insertion skips keys that are present, so this sheet's values win over those of other.
void NorvoPropertySheet::AddMissingFrom(const NorvoPropertySheet& other)
{
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
}

// A new entry starts with scale (1, 1) and offset (0, 0). The reference survives later insertions,
// as std::map nodes do not move, but not a read through Transfer, which clears the map.
NorvoTexEnv& NorvoPropertySheet::GetOrAddTexEnv(int32_t id)
{
    return m_TexEnvs[id];
}

ColorRGBAf& NorvoPropertySheet::GetOrAddColor(int32_t id)
{
    return m_Colors[id];
}
