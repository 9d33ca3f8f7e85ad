/*
 * Builds a mesh from a string and gives it to the mesh renderer on the same game object.
 * RebuildMesh is the centre: it converts the UTF-8 text, fetches a layout from TextMeshGenerator,
 * and copies that layout's mesh, moved and scaled, into the mesh this component owns. Loading, the
 * setters and RefreshAll all lead there, while AttachMeshToRenderer only connects the mesh without
 * building its contents. The mesh is created on first need and held by id, so it is looked up
 * again at each use.
 */
#include "Runtime/MeshRendering/Renderers/Text/TextMesh.h"

#include <vector>

#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/GradientTransfer.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Utility/UTF8Decoding.h"
#include "Runtime/TexturesText/Fonts/Font.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TextMesh)

namespace
{
const int kHiddenTextMeshFlags = 13;

void OnTextMeshDidAddComponent(Object* receiver, int, MessagePayload&)
{
    static_cast<TextMesh*>(receiver)->AttachMeshToRenderer();
}

MeshRenderer* FindTextMeshRenderer(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? static_cast<MeshRenderer*>(gameObject->FindComponentByClassID(ClassID::kMeshRenderer))
                      : nullptr;
}

bool IsActiveInHierarchy(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject && gameObject->IsActive();
}
} // namespace

TextMesh::TextMesh(MemLabel label)
    : Norvo::Component(label), m_OffsetZ(0), m_CharacterSize(1), m_LineSpacing(1), m_Anchor(0), m_Alignment(0),
      m_TabSize(4), m_FontSize(0), m_FontStyle(0), m_RichText(true), m_Color(255, 255, 255, 255)
{
}

TextMesh::~TextMesh()
{
    if (Mesh* mesh = m_Mesh.Get())
        DestroySingleObject(mesh);
}

void TextMesh::InitializeClass()
{
    RegisterMessageHandler(ClassID::kTextMesh, Messages::kDidAddComponent, &OnTextMeshDidAddComponent, 0);
}

// Resets placement and spacing only. Text, font, font size, style, rich text and colour keep their
// values, and the mesh is not rebuilt here.
void TextMesh::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_OffsetZ = 0;
    m_CharacterSize = 1;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1;
    m_TabSize = 4;
}

template <class TransferFunction> void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_Text);
    TRANSFER(m_OffsetZ);
    TRANSFER(m_CharacterSize);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_Anchor);
    TRANSFER(m_Alignment);
    TRANSFER(m_TabSize);
    TRANSFER(m_FontSize);
    TRANSFER(m_FontStyle);
    TRANSFER(m_RichText);
    // The bool before this takes a single byte, so the stream is aligned before the font
    // reference. The order of these fields is the stored layout. The mesh is not stored, as it can
    // be rebuilt from them.
    transfer.Align();
    TRANSFER(m_Font);
    TRANSFER(m_Color);
}

NORVO_IMPLEMENT_TRANSFER(TextMesh)

void TextMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // An inactive object builds nothing on loading, though a setter or RefreshAll will still build
    // its mesh.
    if (IsActiveInHierarchy(*this))
    {
        AttachMeshToRenderer();
        RebuildMesh();
    }
}

Font* TextMesh::GetFontOrDefault() const
{
    if (Font* font = m_Font.Get())
        return font;
    return TextMeshGenerator::GetDefaultFont();
}

// Returns the same mesh for as long as it lives. If it was destroyed elsewhere, the id no longer
// resolves and a new, empty mesh takes its place, which RebuildMesh must fill.
Mesh* TextMesh::GetOrCreateMesh()
{
    if (Mesh* existing = m_Mesh.Get())
        return existing;
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kHiddenTextMeshFlags);
    m_Mesh = mesh;
    return mesh;
}

void TextMesh::AttachMeshToRenderer()
{
    if (!IsActiveInHierarchy(*this))
        return;
    if (MeshRenderer* renderer = FindTextMeshRenderer(*this))
        renderer->SetSharedMesh(GetOrCreateMesh());
}

void TextMesh::RebuildMesh()
{
    Mesh* mesh = GetOrCreateMesh();
    Font* font = GetFontOrDefault();
    std::vector<uint16_t> text;
    UTF8ToUTF16Array(m_Text.data(), m_Text.size(), text);
    // The layout belongs to the generator's cache, so the pointer is used only within this call.
    // Wrap width is 0 and pixelCorrect false: lines break only where the text says so, and
    // positions stay fractional.
    TextMeshGenerator* layout =
        font ? TextMeshGenerator::Get(text.data(), int(text.size()), font, m_Anchor, m_Alignment, 0, m_TabSize,
                                      m_LineSpacing, m_RichText, false, m_Color.GetUInt32(), m_FontSize, m_FontStyle)
             : nullptr;
    if (layout && layout->GetMesh())
    {
        const float w = layout->GetWidth(), h = layout->GetHeight();
        // With this rect GetTextOffset yields x of 0, -w/2 or -w and y of 0, h/2 or h for the
        // anchor's column and row. A block 100 by 20 anchored in the middle gets (-50, 10). The
        // layout has centred lines around x = 0 and right-aligned ones left of it, so w/2 or w is
        // added to bring the block's left edge back to 0 first.
        const float rect[4] = {0, 0, -w, 2 * h};
        Vector2f offset = layout->GetTextOffset(rect);
        if (m_Alignment == 1)
            offset.x += w / 2;
        else if (m_Alignment == 2)
            offset.x += w;
        const float s = font->GetPixelScale() * m_CharacterSize;
        Matrix4x4f translation, scale;
        // The scale acts first and the translation second, so the offset is multiplied by s by
        // hand while m_OffsetZ stays unscaled. The negative y scale turns the layout's downward y
        // upwards.
        translation.SetTranslate(Vector3f(offset.x * s, offset.y * s, m_OffsetZ));
        scale.SetScale(Vector3f(s, -s, s));
        Matrix4x4f m;
        MultiplyMatrices4x4(&translation, &scale, &m);
        mesh->CopyTransformed(*layout->GetMesh(), m);
        AABB bounds;
        TransformAABB(layout->GetMesh()->GetLocalAABB(), m, bounds);
        mesh->SetBounds(bounds);
    }
    if (MeshRenderer* renderer = FindTextMeshRenderer(*this))
        renderer->SetSharedMesh(mesh);
}

// Rebuilds go through the layout cache, so a layout that is still cached is used again. When the
// layouts themselves are out of date, TextMeshGenerator::Flush has to come first.
void TextMesh::RefreshAll()
{
    std::vector<Object*> meshes;
    Object::FindObjectsOfType(ClassID::kTextMesh, &meshes, false);
    for (Object* object : meshes)
        static_cast<TextMesh*>(object)->RebuildMesh();
}

// Setting an equal value costs nothing. A new value is stored before the rebuild reads it, and
// changing several properties in a row lays the text out once for each.
#define NORVO_TEXT_MESH_SETTER(Name, Field, Type)                                                                      \
    void TextMesh::Set##Name(Type value)                                                                               \
    {                                                                                                                  \
        if (Field == value)                                                                                            \
            return;                                                                                                    \
        Field = value;                                                                                                 \
        RebuildMesh();                                                                                                 \
    }

NORVO_TEXT_MESH_SETTER(Text, m_Text, const std::string&)
NORVO_TEXT_MESH_SETTER(Font, m_Font, PPtr<Font>)
NORVO_TEXT_MESH_SETTER(FontSize, m_FontSize, int)
NORVO_TEXT_MESH_SETTER(FontStyle, m_FontStyle, int)
NORVO_TEXT_MESH_SETTER(OffsetZ, m_OffsetZ, float)
NORVO_TEXT_MESH_SETTER(CharacterSize, m_CharacterSize, float)
NORVO_TEXT_MESH_SETTER(LineSpacing, m_LineSpacing, float)
NORVO_TEXT_MESH_SETTER(TabSize, m_TabSize, float)
NORVO_TEXT_MESH_SETTER(RichText, m_RichText, bool)
#undef NORVO_TEXT_MESH_SETTER

void TextMesh::SetAlignment(int alignment)
{
    if (m_Alignment == alignment)
        return;
    m_Alignment = int16_t(alignment);
    RebuildMesh();
}

void TextMesh::SetAnchor(int anchor)
{
    if (m_Anchor == anchor)
        return;
    m_Anchor = int16_t(anchor);
    RebuildMesh();
}

void TextMesh::SetColor(const ColorRGBA32& color)
{
    // Compared as packed values. The colour is written into the vertices by the layout, so a
    // change needs a full rebuild.
    if (m_Color.GetUInt32() == color.GetUInt32())
        return;
    m_Color = color;
    RebuildMesh();
}
