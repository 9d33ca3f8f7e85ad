/*
 * Mirrors a component's colour, size, world position and layer into one entry of the halo manager.
 * AddToManager obtains the entry's handle; after that the setters, the transform-changed message
 * and loads that are not from disk all go through UpdateEntry, which pushes the whole state again.
 * While the handle is 0 nothing is pushed, and changed values wait in the fields until
 * AddToManager.
 */
#include "Runtime/CameraRendering/Halos/Halo.h"

#include "Runtime/CameraRendering/Halos/HaloManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/GradientTransfer.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Halo)
NORVO_IMPLEMENT_OBJECT_CLASS(HaloLayer)

namespace
{
void OnHaloTransformChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<Halo*>(receiver)->UpdateEntry();
}
} // namespace

Halo::~Halo()
{
    RemoveFromManager();
}

void Halo::InitializeClass()
{
    RegisterMessageHandler(ClassID::kHalo, Messages::kTransformChanged, &OnHaloTransformChanged, 0);
}

template <class TransferFunction> void Halo::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Color, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Size, kSimpleEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(Halo)

void Halo::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Color = ColorRGBA32(128, 128, 128, 255);
    m_Size = 5;
}

void Halo::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A load from disk pushes nothing here; AddToManager sends the loaded fields when it makes the
    // entry.
    if (!(mode & kDidLoadFromDisk))
        UpdateEntry();
    // The material exists before the first halo is drawn.
    GetHaloMaterial();
}

void Halo::AddToManager()
{
    m_HaloHandle = GetHaloManager().AddHalo();
    UpdateEntry();
}

void Halo::RemoveFromManager()
{
    if (m_HaloHandle == 0)
        return;
    // Goes around GetHaloManager, which would create a manager just to delete from it. Zeroing the
    // handle afterwards makes a repeated call, such as the destructor's, do nothing.
    DeleteHaloIfAny(m_HaloHandle);
    m_HaloHandle = 0;
}

void Halo::SetColor(const ColorRGBA32& color)
{
    m_Color = color;
    UpdateEntry();
}

void Halo::SetSize(float size)
{
    m_Size = size;
    UpdateEntry();
}

void Halo::UpdateEntry()
{
    if (m_HaloHandle == 0)
        return;
    const Norvo::GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    const Vector3f position = transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    // The layer becomes a single bit to test against a camera's culling mask: layer 5 gives 32.
    // Without a game object the entry sits at the origin on layer 0.
    GetHaloManager().UpdateHalo(m_HaloHandle, position, m_Color, m_Size,
                                gameObject ? 1u << gameObject->GetLayer() : 1u);
}

template <class TransferFunction> void HaloLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(HaloLayer)
