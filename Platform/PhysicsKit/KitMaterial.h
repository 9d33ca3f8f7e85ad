#pragma once
// A surface material of a scene, addressed by its index; index 0 is the scene's default material and
// always exists. Shapes name materials by index.
#include <cstdint>

#include "Platform/PhysicsKit/KitDescriptions.h"

namespace PhysicsKit
{
class Material
{
  public:
    Material(uint16_t index, const MaterialDescription& description) : m_Index(index), m_Description(description) {}

    uint16_t GetMaterialIndex() const { return m_Index; }
    void LoadFromDesc(const MaterialDescription& description) { m_Description = description; }
    void SaveToDesc(MaterialDescription& description) const { description = m_Description; }
    const MaterialDescription& GetDescription() const { return m_Description; }

  private:
    uint16_t m_Index;
    MaterialDescription m_Description;
};

// The friction or restitution two materials give together: the larger of the two modes decides.
float CombineMaterialValues(float a, int modeA, float b, int modeB);
} // namespace PhysicsKit
