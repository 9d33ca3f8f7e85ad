// The procedural material's inputs by name: the getters and setters scripts reach, the value check
// and store the generation system applies, and the "$time" input that follows the game clock.
// Every by-name read and write holds the process-wide input mutex (recursive: SetInputValue holds it
// while the system may call ApplyInputValue on the same thread).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/SubstanceLinker.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
enum : int32_t
{
    kSubstanceTypeEnumeration = 7,
    kSubstanceTypeTexture = 8,
};

// A float that is not NaN as an int, held to the int range (the cast alone is undefined outside it).
int SaturatedInt(float x)
{
    if (x >= 2147483648.0f)
        return INT_MAX;
    if (x <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(x);
}

float RoundToInteger(float x)
{
    return static_cast<float>(SaturatedInt(x + 0.5f));
}

void Queue(ProceduralMaterial* material, const std::string& name, const SubstanceValue& value)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueInputChange(material, name, value);
}
} // namespace

SubstanceInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

bool ProceduralMaterial::HasProceduralProperty(const std::string& name)
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    return FindInput(name) != nullptr;
}

bool ProceduralMaterial::GetInputValue(const std::string& name, float value[4])
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    const SubstanceInput* input = FindInput(name);
    for (int c = 0; c < 4; ++c)
        value[c] = input ? input->value.scalar[c] : 0.0f;
    return input != nullptr;
}

void ProceduralMaterial::SetInputValue(const std::string& name, const SubstanceValue& value)
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    if (!FindInput(name))
        return;
    SubstanceValue floats;
    std::memcpy(floats.scalar, value.scalar, sizeof(floats.scalar));
    Queue(this, name, floats);
}

int ProceduralMaterial::GetProceduralEnum(const std::string& name)
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    const SubstanceInput* input = FindInput(name);
    if (!input || input->enumValues.empty() || std::isnan(input->value.scalar[0]))
        return -1;
    const int value = SaturatedInt(input->value.scalar[0]);
    for (size_t i = 0; i < input->enumValues.size(); ++i)
        if (input->enumValues[i].value == value)
            return static_cast<int>(i);
    return -1;
}

void ProceduralMaterial::SetProceduralEnum(const std::string& name, int index)
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    const SubstanceInput* input = FindInput(name);
    if (!input || index < 0 || index >= static_cast<int>(input->enumValues.size()))
        return;
    SubstanceValue value;
    value.scalar[0] = static_cast<float>(input->enumValues[static_cast<size_t>(index)].value);
    Queue(this, name, value);
}

Texture2D* ProceduralMaterial::GetProceduralTexture(const std::string& name)
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    SubstanceInput* input = FindInput(name);
    if (!input || input->internalType != kSubstanceInputTypeImage)
        return nullptr;
    Object* object = input->value.texture.Get();
    return object && Object::IsDerivedFromClassID(object->GetCachedClassID(), ClassID::kTexture2D)
               ? static_cast<Texture2D*>(object)
               : nullptr;
}

void ProceduralMaterial::SetProceduralTexture(const std::string& name, Texture2D* texture)
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    size_t slot = 0;
    const SubstanceInput* found = nullptr;
    for (const SubstanceInput& input : m_Inputs)
    {
        if (input.name == name)
        {
            found = &input;
            break;
        }
        if (input.type == kSubstanceTypeTexture)
            ++slot;
    }
    if (!found || found->type != kSubstanceTypeTexture || slot >= m_TextureInputs.size())
        return;
    const int id = texture ? texture->GetInstanceID() : 0;
    m_TextureInputs[slot].sourceID = id;
    SubstanceValue value;
    value.texture.SetInstanceID(id);
    Queue(this, name, value);
}

void ProceduralMaterial::ApplyInputValue(const std::string& name, const SubstanceValue& value)
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    SubstanceInput* input = FindInput(name);
    if (!input)
        return;
    const int count = SubstanceComponentCount(input->internalType);
    SubstanceValue checked = value;
    bool mark = false;
    if (input->type == kSubstanceTypeEnumeration && !input->enumValues.empty())
    {
        const float x = checked.scalar[0];
        const int v = std::isnan(x) ? 0 : SaturatedInt(x);
        bool known = false;
        for (const SubstanceEnumItem& item : input->enumValues)
            known = known || (!std::isnan(x) && item.value == v);
        if (!known)
            checked.scalar[0] = static_cast<float>(input->enumValues[0].value);
    }
    else
    {
        for (int c = 0; c < count; ++c)
        {
            float& x = checked.scalar[c];
            if (IsSubstanceIntegerType(input->internalType))
            {
                // No integer is NaN: the input keeps what it holds. Values past the int range (an infinity
                // from a damaged preset) saturate, and so do the bounds.
                if (std::isnan(x))
                    x = input->value.scalar[c];
                else if (input->flags & kSubstanceInputRange)
                {
                    const int r = SaturatedInt(x + 0.5f);
                    const int lo = std::isnan(input->minimum) ? INT_MIN : SaturatedInt(input->minimum);
                    const int hi = std::isnan(input->maximum) ? INT_MAX : SaturatedInt(input->maximum);
                    x = static_cast<float>(r < lo ? lo : std::min(r, hi));
                }
                else
                    x = RoundToInteger(x);
            }
            // NaN fails both comparisons and passes unchanged.
            else if (input->flags & kSubstanceInputRange)
                x = x < input->minimum ? input->minimum : x > input->maximum ? input->maximum : x;
        }
    }
    if (input->type == kSubstanceTypeTexture)
    {
        if (input->value.texture.GetInstanceID() != checked.texture.GetInstanceID())
            input->value.texture = checked.texture;
        mark = true;
    }
    else if (count > 0 && std::memcmp(input->value.scalar, checked.scalar, sizeof(float) * count) != 0)
    {
        std::memcpy(input->value.scalar, checked.scalar, sizeof(float) * count);
        mark = true;
    }
    if (mark)
    {
        input->flags |= kSubstanceInputChanged;
        if (m_LoadingBehavior == 4 || m_LoadingBehavior == 5)
            SetFlags(kProceduralInputChangedUncached);
    }
    if (HasFlag(kProceduralFixedSizeAndSeed) && IsLinkTimeConstantInput(*input))
    {
        // Both inputs become ordinary inputs: the material needs a link without them as constants.
        // The worker links it (never beside a batch it may be running), and generates it again.
        ClearFlags(kProceduralFixedSizeAndSeed);
        if (GetSubstanceHandle())
        {
            ReleaseSubstanceHandle();
            if (SubstanceSystem* system = GetSubstanceSystem())
                system->QueueSubstance(this);
        }
    }
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    if (m_AnimationUpdateRate <= 0)
        return;
    // A time below the last one is a reloaded level: it always updates.
    if (!(time < m_LastAnimationTime ||
          time > m_LastAnimationTime + static_cast<float>(m_AnimationUpdateRate) / 1000.0f))
        return;
    m_LastAnimationTime = time;
    SubstanceValue value;
    value.scalar[0] = time;
    SetInputValue("$time", value);
    RebuildTextures();
}
