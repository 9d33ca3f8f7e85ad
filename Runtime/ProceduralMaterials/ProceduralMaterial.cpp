// The procedural material's life: load, resolution of its package and textures, instance copies,
// generation requests, the reload after texture settings change, and destruction.
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"

#include <algorithm>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"

// Connects a material to its package and output textures, then hands linking and generation to the
// shared substance system. Loading resolves the references, on the loading thread or in
// AwakeFromLoad, and links alpha sources before work is queued. A clone starts out sharing its
// source's textures and gets its own at its first rebuild. Resolved texture pointers run parallel
// to the stored references, and a failed resolution marks the material unusable.
NORVO_IMPLEMENT_OBJECT_CLASS(ProceduralMaterial)

namespace
{
// A reference resolved as the loading thread may: only objects of the expected class count.
template <class T> T* Resolve(PPtr<T>& reference, bool threaded)
{
    // The loading thread must use the thread-safe lookup; Get serves the main thread. The class is
    // tested before the cast because an ID may name an object of another type.
    Object* object = threaded ? Object::IDToPointerOrLoadThreadSafe(reference.GetInstanceID()) : reference.Get();
    T* typed = object && Object::IsDerivedFromClassID(object->GetCachedClassID(), T::kClassID) ? static_cast<T*>(object)
                                                                                               : nullptr;
    // A failed reference is zeroed, so later passes see it as empty.
    if (!typed)
        reference.SetInstanceID(0);
    return typed;
}
} // namespace

ProceduralMaterial::ProceduralMaterial(MemLabel label) : Material(label)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        m_LevelLoadStamp = system->GetLevelLoadStamp();
}

ProceduralMaterial::~ProceduralMaterial()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        // The object map is unlocked while the system drops this material, so threads that need
        // the map are not held up meanwhile, and locked again for the lookups below. Removal comes
        // before the handle and input slots are released, while they are still intact.
        UnlockObjectMap();
        system->RemoveMaterial(this);
        LockObjectMap();
    }
    ReleaseSubstanceHandle();
    DeleteTextureInputSlots();
    // Textures outlive their material in a batch deletion; only live ones are told.
    for (const PPtr<ProceduralTexture>& reference : m_Textures)
    {
        // Looks up the ID without loading, so destroying a material does not bring a texture back
        // into memory.
        Object* object = Object::IDToPointer(reference.GetInstanceID());
        if (object && object->GetClassID() == ClassID::kProceduralTexture)
            static_cast<ProceduralTexture*>(object)->DetachMaterial(this);
    }
}

ProceduralMaterial* ProceduralMaterial::CreateFromCode(AwakeFromLoadMode mode, MemLabel label)
{
    ProceduralMaterial* material = NORVO_NEW(ProceduralMaterial, label, label);
    // The object gets its ID and default values before it is woken, since waking may already
    // register it with the substance system.
    Object::AssignNewInstanceID(material);
    material->ResetToDefaults();
    material->AwakeFromLoad(mode);
    return material;
}

void ProceduralMaterial::SetInputFlags(uint32_t bits)
{
    for (SubstanceInput& input : m_Inputs)
        input.flags |= bits;
}

void ProceduralMaterial::ResolveReferences(bool threaded)
{
    if (m_Textures.empty())
    {
        SetFlags(kProceduralUnusable);
        return;
    }
    m_Package = Resolve(m_SubstancePackage, threaded);
    // Behavior 3 is the one that can do without a package; for others a missing package ends the
    // resolution here.
    if (!m_Package && m_LoadingBehavior != 3)
    {
        SetFlags(kProceduralUnusable);
        return;
    }
    CreateTextureInputSlots(threaded);
    // Keeps one slot per reference, null until resolved. The early return below leaves later slots
    // null, which is why loops over this list test each pointer.
    m_ResolvedTextures.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = Resolve(m_Textures[i], threaded);
        m_ResolvedTextures[i] = texture;
        if (!texture)
        {
            SetFlags(kProceduralUnusable);
            return;
        }
        texture->SetMaterial(this);
    }
}

void ProceduralMaterial::LinkAlphaSources()
{
    for (ProceduralTexture* texture : m_ResolvedTextures)
    {
        // Skips textures that want no alpha or already have an alpha UID, so a UID found earlier
        // is kept.
        if (!texture || texture->GetAlphaSource() == 0 || texture->GetPackageAlphaUID() != 0)
            continue;
        // The first texture whose type equals the wanted alpha source wins: for source 2, a type 2
        // texture with package UID 71 makes the alpha UID 71.
        for (ProceduralTexture* source : m_ResolvedTextures)
            if (source && source->GetType() == texture->GetAlphaSource())
            {
                texture->SetPackageAlphaUID(source->GetPackageUID());
                break;
            }
    }
}

void ProceduralMaterial::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    ResolveReferences(true);
    LinkAlphaSources();
}

void ProceduralMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    SubstanceSystem* system = GetSubstanceSystem();
    // Without a threaded pass, resolving and alpha linking happen here, and must precede queueing
    // so that the system finds the textures connected.
    if (!(mode & 0x2))
    {
        ResolveReferences(false);
        LinkAlphaSources();
        if (system && m_LoadingBehavior != 0 && m_LoadingBehavior != 5)
            system->QueueSubstance(this);
    }
    // After a threaded load the linking is queued here, on the main thread, once every object of the
    // load (its textures with their chosen formats) has been read and woken on the loading thread; queued
    // from there, the worker linked while the textures were still being woken.
    else if (system && (m_LoadingBehavior == 1 || m_LoadingBehavior == 4))
        system->QueueForLinking(this);
    if (system)
        system->AddAnimated(this);
}

// Copies settings and references but no textures; those are cloned by InitializeInstance, which
// the uninitialized flag triggers at the first RebuildTextures.
Norvo::Material* ProceduralMaterial::Clone()
{
    ProceduralMaterial* copy = CreateFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    copy->m_SubstancePackage = m_SubstancePackage;
    copy->m_PrototypeName = m_PrototypeName;
    copy->m_Width = m_Width;
    copy->m_Height = m_Height;
    copy->m_Textures = m_Textures;
    copy->m_AnimationUpdateRate = m_AnimationUpdateRate;
    copy->m_Inputs = m_Inputs;
    copy->m_LoadingBehavior = m_LoadingBehavior;
    // The copy inherits its source's flags except the fixed size and seed flag; both instance
    // flags are set whatever the source had.
    const uint32_t flags =
        (GetFlags() & ~(kProceduralUninitializedInstance | kProceduralFixedSizeAndSeed | kProceduralInstanceCopy)) |
        kProceduralUninitializedInstance | kProceduralInstanceCopy;
    copy->m_Flags.store(flags);
    copy->ResolveReferences(false);
    return copy;
}

void ProceduralMaterial::InitializeInstance()
{
    ClearFlags(kProceduralUninitializedInstance);
    // In play mode, behavior 3 stops here, so the instance keeps the shared textures.
    if (IsPlayModeActive() && m_LoadingBehavior == 3)
        return;
    for (PPtr<ProceduralTexture>& reference : m_Textures)
    {
        ProceduralTexture* source = reference.Get();
        reference.SetInstanceID(source ? source->CloneForMaterial(*this)->GetInstanceID() : 0);
    }
    // Marks all inputs for pushing, so the instance's values are sent and not taken as already
    // known.
    SetInputFlags(kSubstanceInputPush);
    // Cleared first because the resize in ResolveReferences keeps old entries, which still point
    // at the source's textures.
    m_ResolvedTextures.clear();
    ResolveReferences(false);
    // These behaviors are not queued for generation on load, so the explicit request is remembered
    // as a flag until linking is done.
    if (m_LoadingBehavior == 0 || m_LoadingBehavior == 5)
        SetFlags(kProceduralGenerateAfterLinking);
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueForLinking(this);
}

void ProceduralMaterial::ReleaseSubstanceHandle()
{
    if (m_LinkedData)
    {
        // Linked data can be shared: with a count of 3 this only lowers it to 2, and the last user
        // releases the handle.
        if (m_LinkedData->referenceCount <= 1)
        {
            pkHandleRelease(m_LinkedData->handle);
            if (!HasFlag(kProceduralInstanceCopy))
                NORVO_FREE(kMemSubstance, m_LinkedData->data);
            NORVO_FREE(kMemSubstance, m_LinkedData);
        }
        else
            --m_LinkedData->referenceCount;
    }
    m_LinkedData = nullptr;
    SetInputFlags(kSubstanceInputPush);
}

void ProceduralMaterial::RebuildTextures()
{
    // A fresh clone takes this path once; InitializeInstance clears the flag and queues the
    // linking itself.
    if (HasFlag(kProceduralUninitializedInstance))
    {
        InitializeInstance();
        return;
    }
    if (IsPlayModeActive() && m_LoadingBehavior == 3)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueSubstance(this);
}

void ProceduralMaterial::RebuildTexturesImmediately()
{
    RebuildTextures();
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->WaitForMaterial(this);
}

bool ProceduralMaterial::IsProcessing() const
{
    SubstanceSystem* system = GetSubstanceSystem();
    return system && system->IsProcessing(this);
}

void ProceduralMaterial::ClearCache()
{
    for (SubstanceInput& input : m_Inputs)
        input.flags &= ~kSubstanceInputCached;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->ReleaseAfterGeneration(this);
}

void ProceduralMaterial::StopRebuilds(bool wait)
{
    SubstanceSystem* system = GetSubstanceSystem();
    if (!system)
        return;
    // The queue is emptied before the optional wait, so that wait does not have to sit through
    // pending requests.
    system->ClearQueue();
    if (wait)
        system->WaitForLoading(nullptr);
}

void ProceduralMaterial::SetCacheSize(int value)
{
    m_CacheSize = value;
    // Sizes 0 and 1 map to steps 1 and 2, sizes 2 and 3 both to step 3, and any other value to
    // step 0.
    m_BudgetStep = value == 0 ? 1 : value == 1 ? 2 : value == 2 || value == 3 ? 3 : 0;
}

void ProceduralMaterial::ReloadAll(bool unload, bool upload)
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(ClassID::kProceduralMaterial, &ids, true);
    SubstanceSystem* system = GetSubstanceSystem();
    if (ids.empty() || !system)
        return;
    // Running work must end before the upload states below are read and changed.
    system->WaitForLoading(nullptr);
    for (int id : ids)
    {
        // IDs are looked up anew for each material, so one that has gone since the search is
        // skipped.
        ProceduralMaterial* material = static_cast<ProceduralMaterial*>(Object::IDToPointer(id));
        if (!material)
            continue;
        bool regenerate = false;
        for (ProceduralTexture* texture : material->m_ResolvedTextures)
            if (texture && (texture->GetUploadState() == kProceduralUploadBaked ||
                            texture->GetUploadState() == kProceduralUploadGenerated))
            {
                texture->ForgetLastUpload();
                regenerate = upload;
            }
        // Textures are handled directly for behavior 3 or for a pure unload. With both arguments
        // true, a behavior 1 material with generated textures is rebuilt instead.
        if (material->m_LoadingBehavior == 3 || (unload && !upload))
            for (ProceduralTexture* texture : material->m_ResolvedTextures)
            {
                if (!texture)
                    continue;
                if (unload)
                    texture->UnloadFromGfxDevice(false);
                if (upload)
                    texture->UploadToGfxDevice();
            }
        if (regenerate)
            material->RebuildTextures();
    }
    // Waits again so that the rebuilds queued in the loop are finished on return.
    system->WaitForLoading(nullptr);
}
