#pragma once
// What a material saves per property name: textures with their placement, floats and colours, keyed
// by property id in ascending order. It keeps names the current shader does not declare, so their
// values come back under a shader that does. Colours are kept as authored; only the runtime sheet
// holds linear values. Entries are only added (never replaced by insertion); values change through
// the material's setters. Serialized as "m_SavedProperties" through Transfer. Main thread.
#include <cstdint>
#include <map>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class Texture;

namespace ShaderKit
{
class PropertySheet;
}

struct NorvoTexEnv
{
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    PPtr<Texture> m_Texture;
};

class NorvoPropertySheet
{
  public:
    NORVO_DECLARE_SERIALIZE(NorvoPropertySheet)

    typedef std::map<int32_t, NorvoTexEnv> TexEnvMap;
    typedef std::map<int32_t, float> FloatMap;
    typedef std::map<int32_t, ColorRGBAf> ColorMap;

    // Adds what the shader's defaults declare and this record lacks; true when anything was added.
    bool AddShaderDefaults(const ShaderKit::PropertySheet& defaults);
    // Copies saved values into the sheet for the ids it holds already.
    void ApplyToSheet(ShaderKit::PropertySheet& sheet) const;
    void AddMissingFrom(const NorvoPropertySheet& other);
    NorvoTexEnv& GetOrAddTexEnv(int32_t id);
    ColorRGBAf& GetOrAddColor(int32_t id);

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;
};
