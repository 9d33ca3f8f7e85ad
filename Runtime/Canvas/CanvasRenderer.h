#pragma once
// The component through which the canvas UI hands geometry to its canvas: a copy of the vertices, a colour,
// a material with a texture and a mask flag. It registers one element (two for a mask) in the render data
// of its nearest enclosing Canvas, and copies changed state into them lazily: setters raise dirty bits and
// mark the renderer dirty with the canvas manager, which synchronises it before the canvas draws. A mask
// owns two stencil variants of its material. Main thread only.
#include <cstdint>
#include <vector>

#include "Runtime/Canvas/CanvasElement.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Objects/Scene/Component.h"

class Canvas;
class Texture;
struct UIVertex;
namespace Norvo
{
class Material;
}

namespace UI
{
class CanvasRenderer : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(CanvasRenderer, ClassID::kCanvasRenderer, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    enum DirtyBits : uint16_t
    {
        kDirtyRect = 0x001,
        kDirtyMatrix = 0x002,
        kDirtyBounds = 0x004,
        kDirtyMaterial = 0x008,
        kDirtyKind = 0x010,
        kDirtyVertices = 0x020,
        kDirtyColor = 0x040,
        kDirtyGroupAlpha = 0x080,
        kDirtyOwnerIndex = 0x100,
        kDirtyEvenInactive = 0x200,
        kDirtyAllElement = 0x1ff,
    };

    explicit CanvasRenderer(MemLabel label);
    ~CanvasRenderer() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    // count × 60 bytes copied from source; a negative count counts as 0.
    void SetVertices(const UIVertex* source, int count);
    int GetVertexCount() const { return static_cast<int>(m_Vertices.size()); }
    void SetMaterial(Norvo::Material* material, Texture* texture);
    Norvo::Material* GetMaterial() const;
    void SetIsMask(bool isMask);
    bool GetIsMask() const { return m_IsMask; }
    void Clear();
    void OnTransformChanged(int mask);
    void OnCanvasGroupChanged();
    // Copies the raised bits into the registered elements; pending while inactive (unless 0x200).
    void SyncElement();

    int GetRelativeDepth() const { return m_PrimarySlot.elementIndex; }
    int GetAbsoluteDepth() const { return m_PrimarySlot.absoluteDepth; }
    uint16_t GetDirtyFlags() const { return m_DirtyFlags; }
    int GetMaskMaterialID() const { return m_MaskMaterialID; }
    int GetUnmaskMaterialID() const { return m_UnmaskMaterialID; }
    Canvas* GetCanvas() const;

    // --- registration, by the canvas's element collection ---
    CanvasElementSlot& GetPrimarySlot() { return m_PrimarySlot; }
    CanvasElementSlot& GetUnmaskSlot() { return m_UnmaskSlot; }
    void SetCanvas(Canvas* canvas);
    // Appends an element for the slot to data and requests a full synchronisation.
    void RegisterElement(CanvasElementSlot& slot, CanvasRenderData& data);
    void UnregisterSlots();

  private:
    void RaiseDirty(uint16_t bits);
    void CreateStencilMaterials();
    void DestroyStencilMaterials();
    void MarkEnclosingCanvasesHierarchyDirty(Canvas* from);
    void ApplyBits(uint16_t bits, CanvasElementSlot& slot, bool unmask);

    ColorRGBAf m_Color;
    std::vector<UIVertex> m_Vertices;
    int32_t m_MaterialID;
    int32_t m_MaskMaterialID;
    int32_t m_UnmaskMaterialID;
    int32_t m_TextureID;
    uint16_t m_DirtyFlags;
    bool m_IsMask;
    int32_t m_CanvasID; // weak: reads as none once the canvas is gone
    CanvasElementSlot m_PrimarySlot;
    CanvasElementSlot m_UnmaskSlot;
};
} // namespace UI
