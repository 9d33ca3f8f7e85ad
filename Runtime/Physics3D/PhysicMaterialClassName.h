#pragma once
// The serialized type name of references to physic materials, whose class joins this library later:
// such a reference is only stored, written and remapped for now.
struct PhysicMaterialClassName
{
    static const char* GetClassStringStatic() { return "PhysicMaterial"; }
};
