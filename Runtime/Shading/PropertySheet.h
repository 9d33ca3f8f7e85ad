#pragma once
// The values shaders read, keyed by property id: floats, four-float vectors, float arrays
// (matrices are 16), textures with their environments and companion vectors, and buffer handles.
// Materials own one each, shaders keep their defaults in one, and the global sheet holds the
// global values. The Find lookups fall back from this sheet to the global sheet and to the
// device's built-in values, and never fail. Entries are only added or overwritten, so pointers
// handed out stay valid while the sheet lives. Shared by reference count; the maps take no lock,
// so do not change a sheet while another thread reads it.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Runtime/GfxDevices/ThreadSharedObject.h"
#include "Runtime/Objects/Core/LabelledAllocator.h"

class Texture;

namespace ShaderKit
{
class TexEnv;

// Where a lookup found its value.
enum PropertySource : int
{
    kPropertyFromSheet = 0,
    kPropertyFromGlobal = 1,
    kPropertyFromBuiltin = 2,
    kPropertyNoName = 3,
    kPropertyNotFound = 4,
};

// The object a sheet belongs to (a material), told when a texture's values change under it.
class PropertySheetOwner
{
  public:
    virtual void MarkCachesStale() = 0;

  protected:
    ~PropertySheetOwner() = default;
};

struct Vector4Value
{
    float v[4];
};

class PropertySheet : public ThreadSharedObject
{
  public:
    // The texture property's environment (owned by the sheet) and its "_ST" and "_TexelSize"
    // companion vectors (entries of this sheet, or the device's built-in values).
    struct TexEnvEntry
    {
        TexEnv* texEnv = nullptr;
        float* scaleOffset = nullptr;
        float* texelSize = nullptr;
    };
    struct FloatArray
    {
        int32_t offset;
        int32_t count;
    };

    PropertySheet() = default;
    // Deep copy without the owner; the copy's environments are its own.
    PropertySheet(const PropertySheet& other);
    PropertySheet& operator=(const PropertySheet&) = delete;

    void SetFloat(int32_t id, float value) { m_Floats[id] = value; }
    void SetVector(int32_t id, const float value[4]);
    void SetVectorValues(int32_t id, float x, float y, float z, float w);
    void SetVectorComponent(int32_t id, int component, float value);
    void SetMatrix(int32_t id, int count, const float* values);
    void SetBuffer(int32_t id, uint32_t handle) { m_Buffers[id] = handle; }
    void AddColorProperty(int32_t id) { m_ColorProperties.insert(id); }

    void SetTexture(int32_t id, Texture* texture);
    void SetTextureID(int32_t id, int textureID, int width, int height, float texelWidth, float texelHeight,
                      float uvScaleX, float uvScaleY);
    void SetTextureWithPlacement(int32_t id, Texture* texture, float scaleX, float scaleY, float offsetX,
                                 float offsetY);
    void SetTextureScale(int32_t id, float x, float y);
    void SetTextureOffset(int32_t id, float x, float y);
    void SetTextureScaleOffsetComponent(int32_t id, int index, float value);

    TexEnvEntry& GetOrCreateTexEnv(int32_t id);
    void BindTexEnvVectors(int32_t id, TexEnvEntry& entry);
    void CopyTexEnvEntry(int32_t id, TexEnvEntry& entry, const TexEnvEntry& source);

    // This sheet only; absent values answer the shared defaults (0, zero vector, null, 0).
    const float* GetFloat(int32_t id) const;
    const float* GetVector(int32_t id) const;
    const float* GetFloatArray(int32_t id, int* outCount) const;
    const uint32_t* GetBuffer(int32_t id) const;
    TexEnv* GetTexEnv(int32_t id) const;
    const TexEnvEntry* FindTexEnvEntry(int32_t id) const;
    bool HasProperty(int32_t id) const;
    bool HasFloat(int32_t id) const { return m_Floats.count(id) != 0; }
    bool IsColorProperty(int32_t id) const { return m_ColorProperties.count(id) != 0; }
    size_t GetMemoryUsage() const;

    // With fallback; outSource may be null.
    const float* FindFloat(int32_t id, PropertySource* outSource = nullptr) const;
    const float* FindVector(int32_t id, PropertySource* outSource = nullptr) const;
    // At most 16 floats come from a default; outCount is the usable count.
    const float* FindFloatArray(int32_t id, int wanted, int* outCount, PropertySource* outSource = nullptr) const;
    const uint32_t* FindBuffer(int32_t id, PropertySource* outSource = nullptr) const;
    TexEnv* FindTexEnv(int32_t id, int wantedDimension, PropertySource* outSource = nullptr) const;
    // (dimension of the assigned texture, tex-gen mode), or (-1, -1) when there is no environment.
    void FindTexEnvMode(int32_t id, int* outDimension, int* outTexGen) const;

    void LerpProperties(const PropertySheet& a, const PropertySheet& b, float t);

    PropertySheetOwner* GetOwner() const { return m_Owner; }
    void SetOwner(PropertySheetOwner* owner) { m_Owner = owner; }

    const std::map<int32_t, float>& GetFloats() const { return m_Floats; }
    const std::map<int32_t, Vector4Value>& GetVectors() const { return m_Vectors; }
    const std::map<int32_t, TexEnvEntry>& GetTexEnvs() const { return m_TexEnvs; }

  protected:
    ~PropertySheet() override;

  private:
    float* BindCompanion(int32_t id, const char* suffix, const float defaults[4]);
    void AssignTexture(int32_t id, TexEnvEntry& entry, Texture* texture);
    static void ClearTexture(TexEnvEntry& entry);
    static void RefreshScaleOffset(const TexEnvEntry& entry);

    std::map<int32_t, float> m_Floats;
    std::map<int32_t, Vector4Value> m_Vectors;
    std::map<int32_t, FloatArray> m_FloatArrays;
    std::vector<float, LabelledAllocator<float, kMemDynamicArray>> m_ArrayValues;
    std::map<int32_t, TexEnvEntry> m_TexEnvs;
    std::set<int32_t> m_ColorProperties;
    std::map<int32_t, uint32_t> m_Buffers;
    PropertySheetOwner* m_Owner = nullptr;
};
} // namespace ShaderKit
