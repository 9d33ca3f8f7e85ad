/*
 * Stores shader values in maps keyed by property id and answers lookups with pointers into that
 * storage, into device tables or to shared constants. A texture setter first gets or creates the
 * entry, which binds two companion vectors, then changes the environment and writes the matching
 * numbers through the bound pointers. The environment and its companions hold related values, so a
 * change to one has to be carried to the other. The entries cache raw pointers to vectors in
 * m_Vectors, which works because std::map nodes do not move on insertion; erasing a vector would
 * leave such a pointer dangling. The Find methods treat built-in ids apart from ordinary ones,
 * which go through this sheet and then the global sheet.
 */
#include "Runtime/Shading/PropertySheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/Shading/TextureDimension.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace ShaderKit
{
namespace
{
// Lookups return the addresses of these constants when a value is absent, so they need static
// lifetime and must not be written through.
const float kZeroFloat = 0.0f;
const float kZeroVector[4] = {0, 0, 0, 0};
const uint32_t kZeroBuffer = 0;
// Stands in for a missing array. Its 16 floats are the reason FindFloatArray caps the count it
// reports for a default.
const float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const int kMatrixFloats = 16;
// Scale 1 and offset 0 in (scale x, scale y, offset x, offset y) order, which leaves texture
// coordinates unchanged.
const float kScaleOffsetDefault[4] = {1, 1, 0, 0};
const float kTexelSizeDefault[4] = {1, 1, 1, 1};

// The bytes GetMemoryUsage counts per record.
const size_t kSheetBytes = 172;
const size_t kFloatEntryBytes = 8;
const size_t kVectorEntryBytes = 20;
const size_t kArrayEntryBytes = 12;
const size_t kTexEnvEntryBytes = 16;
const size_t kColorEntryBytes = 8;
const size_t kBufferEntryBytes = 8;

// Lets the lookups report a source unconditionally, since callers may pass null when they do not
// need it.
void SetSource(PropertySource* out, PropertySource source)
{
    if (out)
        *out = source;
}

// Built-in vector values; null without a device or for an index past the table.
float* BuiltinVector(int index)
{
    // The device test comes before GetGfxDevice is called, so lookups made without a device end in
    // the default values.
    if (index < 0 || index >= kShaderVecCount || !IsGfxDevice())
        return nullptr;
    return GetGfxDevice().GetBuiltinParamValues().vectors[index];
}

const float* BuiltinMatrix(int32_t id)
{
    const int index = FastPropertyName::GetBuiltinIndex(id);
    // The index is meaningful only together with its tag: the same number can also be a position
    // in another built-in table.
    if (FastPropertyName::GetTag(id) != kFastPropertyMatrixTag || index >= kShaderMatCount || !IsGfxDevice())
        return nullptr;
    return GetGfxDevice().GetBuiltinParamValues().matrices[index];
}

// Unlike the vector and matrix lookups this asks for no device, because the environments come from
// GetBuiltinTexEnv.
TexEnv* BuiltinTexEnv(int32_t id)
{
    const int index = FastPropertyName::GetBuiltinIndex(id);
    if (FastPropertyName::GetTag(id) != kFastPropertyTexEnvTag || index >= kShaderTexEnvCount)
        return nullptr;
    return &GetBuiltinTexEnv(index);
}

// An environment with texture id 0 counts as empty, and one of another dimension as unusable, so
// FindTexEnv moves on to its next candidate. kTexDimAny accepts whatever dimension is assigned.
bool IsAcceptable(const TexEnv* env, int wantedDimension)
{
    return env && env->GetTextureID() != 0 &&
           (wantedDimension == kTexDimAny || wantedDimension == env->GetAssignedDimension());
}

// Uses find rather than operator[], which would insert an entry for an absent id. The result
// points into the map node and sees later overwrites of that id.
template <typename Map> const typename Map::mapped_type* FindIn(const Map& map, int32_t id)
{
    typename Map::const_iterator it = map.find(id);
    return it != map.end() ? &it->second : nullptr;
}
// This sheet's value, else the global sheet's.
template <typename Map>
const typename Map::mapped_type* FindLocalOrGlobal(const Map& local, const Map& global, int32_t id,
                                                   PropertySource* outSource)
{
    // Presence decides, not value: a float explicitly set to 0 on this sheet still hides a global
    // value of 5.
    if (const typename Map::mapped_type* value = FindIn(local, id))
    {
        SetSource(outSource, kPropertyFromSheet);
        return value;
    }
    if (const typename Map::mapped_type* value = FindIn(global, id))
    {
        SetSource(outSource, kPropertyFromGlobal);
        return value;
    }
    SetSource(outSource, kPropertyNotFound);
    return nullptr;
}

// The answer for -1 and for built-in ids (whose tag bits are dropped to index the built-in
// vectors); null for an ordinary id, which the caller looks up itself.
const float* FindBuiltinOrName(int32_t id, PropertySource* outSource)
{
    // A null result has two meanings: the search is over without a value (-1 or an unavailable
    // built-in), or the id is ordinary and has not been looked up. Callers must test the id again
    // to tell them apart. The source is set in the first case only.
    if (id == -1)
    {
        SetSource(outSource, kPropertyNoName);
        return nullptr;
    }
    if (!FastPropertyName::IsBuiltin(id))
        return nullptr;
    const float* builtin = BuiltinVector(FastPropertyName::GetBuiltinIndex(id));
    SetSource(outSource, builtin ? kPropertyFromBuiltin : kPropertyNotFound);
    return builtin;
}
} // namespace

// The vectors are copied before the environments are rebuilt, so binding finds the copied
// companion vectors instead of inserting defaults. Array offsets stay correct because
// m_ArrayValues is copied whole.
PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(), m_Floats(other.m_Floats), m_Vectors(other.m_Vectors), m_FloatArrays(other.m_FloatArrays),
      m_ArrayValues(other.m_ArrayValues), m_ColorProperties(other.m_ColorProperties), m_Buffers(other.m_Buffers)
{
    for (const std::pair<const int32_t, TexEnvEntry>& source : other.m_TexEnvs)
    {
        // The companion pointers start null on purpose. Copying them from the source entry could
        // leave this sheet writing into the other sheet's vectors, so CopyTexEnvEntry binds them
        // afresh and then copies the numbers.
        TexEnvEntry entry;
        entry.texEnv = new TexEnv(*source.second.texEnv);
        entry.texEnv->SetOwnerSheet(this);
        CopyTexEnvEntry(source.first, entry, source.second);
        m_TexEnvs.emplace(source.first, entry);
    }
}

PropertySheet::~PropertySheet()
{
    // Only the environments are deleted. The companion pointers refer to m_Vectors entries or
    // device values, which the entry does not own.
    for (std::pair<const int32_t, TexEnvEntry>& entry : m_TexEnvs)
        delete entry.second.texEnv;
}

void PropertySheet::SetVector(int32_t id, const float value[4])
{
    // Overwrites an existing entry in place, so a texture entry bound to this vector sees the new
    // value. The texture's environment is not told, and the next RefreshScaleOffset replaces a
    // scale and offset written this way.
    std::memcpy(m_Vectors[id].v, value, sizeof(float) * 4);
}

void PropertySheet::SetVectorValues(int32_t id, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    SetVector(id, value);
}

void PropertySheet::SetVectorComponent(int32_t id, int component, float value)
{
    // Checked before operator[] is used, so a bad component index does not create an entry.
    if (component < 0 || component > 3)
    {
        NORVO_ERROR("Vector component index must be 0 to 3");
        return;
    }
    // A new entry is value-initialised to (0, 0, 0, 0).
    m_Vectors[id].v[component] = value;
}

// The count is in floats, not matrices. Storing 16 floats in an empty sheet gives offset 0, count
// 16; storing 4 next reuses that run and sets its count to 4. Storing 16 again finds 4 < 16 and
// appends at offset 16, because the earlier capacity is not remembered.
void PropertySheet::SetMatrix(int32_t id, int count, const float* values)
{
    // A count of 0 is accepted even with null values and leaves an empty run, so HasProperty then
    // reports the id.
    if (count < 0 || (count > 0 && !values))
    {
        NORVO_ERROR("SetMatrix needs a non-negative count and its values");
        return;
    }
    std::map<int32_t, FloatArray>::iterator it = m_FloatArrays.find(id);
    if (it != m_FloatArrays.end() && it->second.count >= count)
    {
        std::copy(values, values + count, m_ArrayValues.begin() + it->second.offset);
        it->second.count = count;
        return;
    }
    // A run too small for the new values is left behind unreferenced; entries never move back.
    const FloatArray run = {static_cast<int32_t>(m_ArrayValues.size()), count};
    // The offset was read before this insert, so it names the first float appended. Runs hold
    // offsets rather than pointers because growing the vector can move its storage.
    m_ArrayValues.insert(m_ArrayValues.end(), values, values + count);
    m_FloatArrays[id] = run;
}

// Builds the companion's name from the texture's: "_MainTex" with "_ST" gives "_MainTex_ST". A
// built-in vector of that name is preferred; without one, or without a device to hold it, the
// companion is an ordinary vector of this sheet.
float* PropertySheet::BindCompanion(int32_t id, const char* suffix, const float defaults[4])
{
    const std::string name = std::string(FastPropertyName::GetName(id)) + suffix;
    int builtin = 0;
    if (FindBuiltinVectorParam(name.c_str(), &builtin))
        if (float* value = BuiltinVector(builtin))
            return value;
    const int32_t companion = GetPropertyID(name.c_str());
    // emplace leaves an existing vector alone, so a companion value set before the texture entry
    // existed is kept; the defaults go only into a new one.
    std::pair<std::map<int32_t, Vector4Value>::iterator, bool> inserted = m_Vectors.emplace(companion, Vector4Value());
    if (inserted.second)
        std::memcpy(inserted.first->second.v, defaults, sizeof(float) * 4);
    return inserted.first->second.v;
}

// Fills only null pointers, so repeated calls are cheap and a binding, once made, stays as it is.
void PropertySheet::BindTexEnvVectors(int32_t id, TexEnvEntry& entry)
{
    if (!entry.scaleOffset)
        entry.scaleOffset = BindCompanion(id, "_ST", kScaleOffsetDefault);
    if (!entry.texelSize)
        entry.texelSize = BindCompanion(id, "_TexelSize", kTexelSizeDefault);
}

void PropertySheet::CopyTexEnvEntry(int32_t id, TexEnvEntry& entry, const TexEnvEntry& source)
{
    BindTexEnvVectors(id, entry);
    // Both sheets may be bound to the same built-in vector. The pointer comparison then skips the
    // copy, since memcpy must not be given overlapping ranges.
    if (source.scaleOffset && entry.scaleOffset != source.scaleOffset)
        std::memcpy(entry.scaleOffset, source.scaleOffset, sizeof(float) * 4);
    if (source.texelSize && entry.texelSize != source.texelSize)
        std::memcpy(entry.texelSize, source.texelSize, sizeof(float) * 4);
}

// A new entry has both companions bound before it is stored, so setters can write through them
// without null checks. The returned reference survives later insertions because map nodes stay
// put.
PropertySheet::TexEnvEntry& PropertySheet::GetOrCreateTexEnv(int32_t id)
{
    std::map<int32_t, TexEnvEntry>::iterator it = m_TexEnvs.find(id);
    if (it != m_TexEnvs.end())
        return it->second;
    TexEnvEntry entry;
    entry.texEnv = new TexEnv();
    entry.texEnv->SetOwnerSheet(this);
    BindTexEnvVectors(id, entry);
    return m_TexEnvs.emplace(id, entry).first->second;
}

// Makes the companion vector match the environment. The UV scale multiplies the scale but not the
// offset: UV scale 0.5, scale 3 and offset 0.25 give 1.5 and 0.25. It must run after the
// environment has been changed.
void PropertySheet::RefreshScaleOffset(const TexEnvEntry& entry)
{
    const TexEnv& env = *entry.texEnv;
    entry.scaleOffset[0] = env.GetUVScale()[0] * env.GetScale()[0];
    entry.scaleOffset[1] = env.GetUVScale()[1] * env.GetScale()[1];
    entry.scaleOffset[2] = env.GetOffset()[0];
    entry.scaleOffset[3] = env.GetOffset()[1];
}

void PropertySheet::ClearTexture(TexEnvEntry& entry)
{
    // Texture id 0 makes IsAcceptable refuse this environment, so FindTexEnv goes on to the
    // fallbacks.
    entry.texEnv->SetTexture(0, kTexDimNone, nullptr, entry.scaleOffset);
    std::memcpy(entry.texelSize, kTexelSizeDefault, sizeof(kTexelSizeDefault));
}

void PropertySheet::AssignTexture(int32_t id, TexEnvEntry& entry, Texture* texture)
{
    if (!texture)
    {
        ClearTexture(entry);
        return;
    }
    TexEnv& env = *entry.texEnv;
    env.SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, entry.scaleOffset);
    entry.texelSize[0] = texture->GetTexelSizeX();
    entry.texelSize[1] = texture->GetTexelSizeY();
    // The last two components hold the data size in texels, so a 256 by 128 texture stores 256 and
    // 128 here.
    entry.texelSize[2] = static_cast<float>(texture->GetDataWidth());
    entry.texelSize[3] = static_cast<float>(texture->GetDataHeight());
    // A mismatch is only logged; the texture has already been assigned and stays so. A declared
    // dimension of kTexDimAny takes every texture without a message.
    if (env.GetDeclaredDimension() != kTexDimAny && env.GetDeclaredDimension() != texture->GetDimension())
    {
        const std::string message = std::string("Error assigning ") + GetTextureDimensionName(texture->GetDimension()) +
                                    " texture to " + GetTextureDimensionName(env.GetDeclaredDimension()) +
                                    " texture property '" + FastPropertyName::GetName(id) + "': Dimensions must match";
        NORVO_ERROR(message);
    }
}

void PropertySheet::SetTexture(int32_t id, Texture* texture)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    BindTexEnvVectors(id, entry);
    AssignTexture(id, entry, texture);
    RefreshScaleOffset(entry);
}

// Binds a bare texture id with no Texture object behind it, so the caller supplies the sizes and
// the dimension is taken as 2D. For id 0 the sizes and UV scale are ignored.
void PropertySheet::SetTextureID(int32_t id, int textureID, int width, int height, float texelWidth, float texelHeight,
                                 float uvScaleX, float uvScaleY)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    BindTexEnvVectors(id, entry);
    if (textureID == 0)
    {
        ClearTexture(entry);
    }
    else
    {
        entry.texEnv->SetTexture(textureID, kTexDim2D, nullptr, entry.scaleOffset);
        entry.texEnv->SetUVScale(uvScaleX, uvScaleY);
        const float texelSize[4] = {texelWidth, texelHeight, static_cast<float>(width), static_cast<float>(height)};
        std::memcpy(entry.texelSize, texelSize, sizeof(texelSize));
    }
    RefreshScaleOffset(entry);
}

void PropertySheet::SetTextureWithPlacement(int32_t id, Texture* texture, float scaleX, float scaleY, float offsetX,
                                            float offsetY)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    BindTexEnvVectors(id, entry);
    AssignTexture(id, entry, texture);
    // Offset and scale are set before the refresh, which reads them back from the environment.
    entry.texEnv->SetOffset(offsetX, offsetY);
    entry.texEnv->SetScale(scaleX, scaleY);
    RefreshScaleOffset(entry);
}

void PropertySheet::SetTextureScale(int32_t id, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    entry.texEnv->SetScale(x, y);
    // Applies the same product as RefreshScaleOffset but leaves the offset components untouched:
    // scale 4 with UV scale 0.5 stores 2.
    entry.scaleOffset[0] = x * entry.texEnv->GetUVScale()[0];
    entry.scaleOffset[1] = y * entry.texEnv->GetUVScale()[1];
}

void PropertySheet::SetTextureOffset(int32_t id, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    entry.texEnv->SetOffset(x, y);
    entry.scaleOffset[2] = x;
    entry.scaleOffset[3] = y;
}

void PropertySheet::SetTextureScaleOffsetComponent(int32_t id, int index, float value)
{
    if (index < 0 || index > 3)
    {
        NORVO_ERROR("Texture scale and offset component index must be 0 to 3");
        return;
    }
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    entry.texEnv->SetScaleOffsetComponent(index, value);
    // Indices 0 and 1 are scales and take the UV scale, 2 and 3 are offsets and do not. With UV
    // scale 0.5, the value 2 is stored as 1 at index 0 and as 2 at index 3.
    entry.scaleOffset[index] = index < 2 ? value * entry.texEnv->GetUVScale()[index] : value;
}

// An absent float and a stored 0 look the same here; HasFloat tells them apart.
const float* PropertySheet::GetFloat(int32_t id) const
{
    const float* value = FindIn(m_Floats, id);
    return value ? value : &kZeroFloat;
}

const float* PropertySheet::GetVector(int32_t id) const
{
    const Vector4Value* value = FindIn(m_Vectors, id);
    return value ? value->v : kZeroVector;
}

const float* PropertySheet::GetFloatArray(int32_t id, int* outCount) const
{
    const FloatArray* run = FindIn(m_FloatArrays, id);
    *outCount = run ? run->count : 0;
    return run ? m_ArrayValues.data() + run->offset : nullptr;
}

const uint32_t* PropertySheet::GetBuffer(int32_t id) const
{
    const uint32_t* value = FindIn(m_Buffers, id);
    return value ? value : &kZeroBuffer;
}

TexEnv* PropertySheet::GetTexEnv(int32_t id) const
{
    const TexEnvEntry* entry = FindIn(m_TexEnvs, id);
    return entry ? entry->texEnv : nullptr;
}

const PropertySheet::TexEnvEntry* PropertySheet::FindTexEnvEntry(int32_t id) const
{
    return FindIn(m_TexEnvs, id);
}

// Colour marks are not consulted, since AddColorProperty records only how an id is classed and
// stores no value.
bool PropertySheet::HasProperty(int32_t id) const
{
    return m_Floats.count(id) || m_Vectors.count(id) || m_FloatArrays.count(id) || m_TexEnvs.count(id) ||
           m_Buffers.count(id);
}

size_t PropertySheet::GetMemoryUsage() const
{
    // An estimate from fixed sizes per record, not a measurement of the map nodes. Array floats
    // are counted from the whole pool, so runs that SetMatrix left behind are included.
    return kSheetBytes + kFloatEntryBytes * m_Floats.size() + kVectorEntryBytes * m_Vectors.size() +
           kArrayEntryBytes * m_FloatArrays.size() + sizeof(float) * m_ArrayValues.size() +
           kTexEnvEntryBytes * m_TexEnvs.size() + kColorEntryBytes * m_ColorProperties.size() +
           kBufferEntryBytes * m_Buffers.size();
}

// For a built-in id the result points at the first component of a built-in vector, so reading it
// as a float gives x.
const float* PropertySheet::FindFloat(int32_t id, PropertySource* outSource) const
{
    const float* vector = FindBuiltinOrName(id, outSource);
    if (vector)
        return vector;
    // Reached with a null result, so these ids have no value to offer and their source is already
    // set. Ordinary ids go on to the sheets.
    if (id == -1 || FastPropertyName::IsBuiltin(id))
        return &kZeroFloat;
    const float* value = FindLocalOrGlobal(m_Floats, GetGlobalProperties().m_Floats, id, outSource);
    return value ? value : &kZeroFloat;
}

const float* PropertySheet::FindVector(int32_t id, PropertySource* outSource) const
{
    const float* builtin = FindBuiltinOrName(id, outSource);
    if (builtin)
        return builtin;
    if (id == -1 || FastPropertyName::IsBuiltin(id))
        return kZeroVector;
    const Vector4Value* value = FindLocalOrGlobal(m_Vectors, GetGlobalProperties().m_Vectors, id, outSource);
    return value ? value->v : kZeroVector;
}

// Wanting 16 skips a local run of 12 and takes a global run of 16. Wanting 32 accepts a local run
// of 20 and reports 20. With no usable run, wanting 32 gives the identity matrix and reports 16.
// Callers must read no more than outCount floats.
const float* PropertySheet::FindFloatArray(int32_t id, int wanted, int* outCount, PropertySource* outSource) const
{
    // This count covers the returns that hand out a built-in or identity matrix; a run found below
    // replaces it.
    const int capped = std::min(wanted, kMatrixFloats);
    *outCount = capped;
    if (id == -1)
    {
        SetSource(outSource, kPropertyNoName);
        return kIdentityMatrix;
    }
    if (FastPropertyName::IsBuiltin(id))
    {
        // Only a matrix-tagged id names a built-in matrix; the table is never indexed with another.
        const float* matrix = BuiltinMatrix(id);
        SetSource(outSource, matrix ? kPropertyFromBuiltin : kPropertyNotFound);
        return matrix ? matrix : kIdentityMatrix;
    }
    const PropertySheet* sheets[2] = {this, &GetGlobalProperties()};
    const PropertySource sources[2] = {kPropertyFromSheet, kPropertyFromGlobal};
    for (int i = 0; i < 2; ++i)
    {
        const FloatArray* run = FindIn(sheets[i]->m_FloatArrays, id);
        // Up to 16 floats, a run must be long enough, since the identity can serve the request in
        // full. Beyond 16 no default could, so a shorter run is accepted.
        if (run && (wanted > kMatrixFloats || run->count >= wanted))
        {
            SetSource(outSource, sources[i]);
            *outCount = std::min(run->count, wanted);
            return sheets[i]->m_ArrayValues.data() + run->offset;
        }
    }
    SetSource(outSource, kPropertyNotFound);
    return kIdentityMatrix;
}

const uint32_t* PropertySheet::FindBuffer(int32_t id, PropertySource* outSource) const
{
    if (id == -1)
    {
        SetSource(outSource, kPropertyNoName);
        return &kZeroBuffer;
    }
    const PropertySheet* sheets[2] = {this, &GetGlobalProperties()};
    const PropertySource sources[2] = {kPropertyFromSheet, kPropertyFromGlobal};
    for (int i = 0; i < 2; ++i)
    {
        const uint32_t* handle = FindIn(sheets[i]->m_Buffers, id);
        // Handle 0 means unset here, so a zero on this sheet does not hide a global buffer, unlike
        // a zero float.
        if (handle && *handle != 0)
        {
            SetSource(outSource, sources[i]);
            return handle;
        }
    }
    SetSource(outSource, kPropertyNotFound);
    return &kZeroBuffer;
}

TexEnv* PropertySheet::FindTexEnv(int32_t id, int wantedDimension, PropertySource* outSource) const
{
    if (FastPropertyName::IsBuiltin(id))
    {
        // Only a texture-tagged id names a built-in environment.
        TexEnv* builtin = BuiltinTexEnv(id);
        if (IsAcceptable(builtin, wantedDimension))
        {
            SetSource(outSource, kPropertyFromBuiltin);
            return builtin;
        }
    }
    else
    {
        TexEnv* own = GetTexEnv(id);
        if (IsAcceptable(own, wantedDimension))
        {
            SetSource(outSource, kPropertyFromSheet);
            return own;
        }
        // The property's default texture name is tried before a global texture with the property's
        // own id, and only when this sheet has an environment for it. A name of -1 means there is
        // none.
        if (own && own->GetDefaultTextureName() != -1)
        {
            const int32_t fallbackName = own->GetDefaultTextureName();
            const bool builtin = FastPropertyName::IsBuiltin(fallbackName);
            TexEnv* fallback = builtin ? BuiltinTexEnv(fallbackName) : GetGlobalProperties().GetTexEnv(fallbackName);
            if (IsAcceptable(fallback, wantedDimension))
            {
                SetSource(outSource, builtin ? kPropertyFromBuiltin : kPropertyFromGlobal);
                return fallback;
            }
        }
        TexEnv* global = GetGlobalProperties().GetTexEnv(id);
        if (IsAcceptable(global, wantedDimension))
        {
            SetSource(outSource, kPropertyFromGlobal);
            return global;
        }
    }
    SetSource(outSource, kPropertyNotFound);
    // The last resort is chosen by the wanted dimension, and its address is never null, so callers
    // can use the result without a test.
    return &GetDefaultTexEnv(wantedDimension);
}

// Neither texture nor dimension is checked here: an environment on this sheet is used even when it
// is empty. The answer can therefore describe another environment than the one FindTexEnv would
// return.
void PropertySheet::FindTexEnvMode(int32_t id, int* outDimension, int* outTexGen) const
{
    const TexEnv* env = nullptr;
    if (FastPropertyName::IsBuiltin(id))
        env = BuiltinTexEnv(id);
    else
        env = GetTexEnv(id) ? GetTexEnv(id) : GetGlobalProperties().GetTexEnv(id);
    *outDimension = env ? env->GetAssignedDimension() : -1;
    *outTexGen = env ? env->GetTexGen() : -1;
}

// Blends floats and vectors only, over the ids of a; an id found only in b is ignored. One missing
// from b blends toward zero: 2 in a with t = 0.25 gives 1.5. t is not clamped, so values outside 0
// to 1 extrapolate. Other entries of this sheet keep their values.
void PropertySheet::LerpProperties(const PropertySheet& a, const PropertySheet& b, float t)
{
    for (const std::pair<const int32_t, float>& entry : a.m_Floats)
    {
        const float* other = FindIn(b.m_Floats, entry.first);
        SetFloat(entry.first, (1.0f - t) * entry.second + t * (other ? *other : 0.0f));
    }
    for (const std::pair<const int32_t, Vector4Value>& entry : a.m_Vectors)
    {
        const Vector4Value* other = FindIn(b.m_Vectors, entry.first);
        const float* to = other ? other->v : kZeroVector;
        float value[4];
        for (int i = 0; i < 4; ++i)
            value[i] = (1.0f - t) * entry.second.v[i] + t * to[i];
        SetVector(entry.first, value);
    }
}
} // namespace ShaderKit
