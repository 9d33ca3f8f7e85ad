#include "Runtime/CameraRendering/Flares/LensFlare.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Flares/Flare.h"
#include "Runtime/CameraRendering/Flares/FlareManager.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(LensFlare)
NORVO_IMPLEMENT_OBJECT_CLASS(FlareLayer)

namespace
{
void OnLensFlareTransformChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<LensFlare*>(receiver)->UpdateEntry();
}

Camera* CameraOf(const Behaviour& behaviour)
{
    const Norvo::GameObject* gameObject = behaviour.GetGameObject();
    return gameObject ? gameObject->QueryComponent<Camera>() : nullptr;
}
} // namespace

LensFlare::~LensFlare()
{
    RemoveFromManager();
}

void LensFlare::InitializeClass()
{
    RegisterMessageHandler(ClassID::kLensFlare, Messages::kTransformChanged, &OnLensFlareTransformChanged, 0);
}

template <class TransferFunction> void LensFlare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Flare, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Color, kSimpleEditorMask);
    TRANSFER(m_Brightness);
    TRANSFER(m_FadeSpeed);
    LayerMaskField ignoreLayers{m_IgnoreLayers};
    transfer.Transfer(ignoreLayers, "m_IgnoreLayers");
    TRANSFER(m_Directional);
}

NORVO_IMPLEMENT_TRANSFER(LensFlare)

void LensFlare::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Color = ColorRGBAf(1, 1, 1, 0);
    m_Brightness = 1;
    m_FadeSpeed = 3;
    m_IgnoreLayers = 6;
    m_Directional = false;
}

void LensFlare::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (!(mode & kDidLoadFromDisk))
        UpdateEntry();
}

void LensFlare::AddToManager()
{
    m_FlareHandle = GetFlareManager().AddFlare();
    UpdateEntry();
}

void LensFlare::RemoveFromManager()
{
    if (m_FlareHandle == -1)
        return;
    DeleteFlareIfAny(m_FlareHandle);
    m_FlareHandle = -1;
}

void LensFlare::UpdateEntry()
{
    if (m_FlareHandle == -1)
        return;
    const Norvo::GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    Vector3f position(0, 0, 0);
    if (transform)
        position = m_Directional ? transform->TransformDirection(Vector3f(0, 0, 1)) : transform->GetPosition();
    const uint32_t layerMask = gameObject ? 1u << gameObject->GetLayer() : 1u;
    GetFlareManager().UpdateFlare(m_FlareHandle, m_Flare, position, m_Directional, m_Brightness, m_Color, m_FadeSpeed,
                                  layerMask, m_IgnoreLayers);
}

Flare* LensFlare::GetFlare() const
{
    return m_Flare;
}

void LensFlare::SetFlare(Flare* flare)
{
    m_Flare = flare;
    UpdateEntry();
}

void LensFlare::SetBrightness(float brightness)
{
    m_Brightness = brightness;
    UpdateEntry();
}

void LensFlare::SetFadeSpeed(float speed)
{
    m_FadeSpeed = speed;
    UpdateEntry();
}

void LensFlare::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    UpdateEntry();
}

void LensFlare::SetDirectional(bool directional)
{
    m_Directional = directional;
    UpdateEntry();
}

void LensFlare::SetIgnoreLayers(uint32_t layers)
{
    m_IgnoreLayers = layers;
    UpdateEntry();
}

template <class TransferFunction> void FlareLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(FlareLayer)

void FlareLayer::AddToManager()
{
    if (Camera* camera = CameraOf(*this))
        GetFlareManager().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    if (Camera* camera = CameraOf(*this))
        ForgetFlareCamera(camera->GetInstanceID());
}

bool CameraHasFlareLayer(const Camera& camera)
{
    const Norvo::GameObject* gameObject = camera.GetGameObject();
    const FlareLayer* layer = gameObject ? gameObject->QueryComponent<FlareLayer>() : nullptr;
    return layer && layer->GetEnabled();
}
