#pragma once
// A material whose textures our procedural-texture kit computes from one package of an archive. The
// material asks the generation system for work (linking, generation, input changes); on the system's
// worker it decides, per computation, which inputs, hints and outputs go to the kit.
//
// Threads: the main thread loads, awakes, clones, requests and destroys; the loading thread reads and
// runs the threaded awake; the worker runs GenerateOutputs and the input steps while the material is
// the current request. The flag word is written from all of them, hence atomic bit operations.
#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/ProceduralMaterials/SubstanceInput.h"
#include "Runtime/Shading/Material.h"

class Image;
class ProceduralTexture;
class SubstanceArchive;
class Texture2D;
struct PKHandle;
struct PKOutputRecord;
struct PKTextureInput;

// m_Flags bits.
enum : uint32_t
{
    kProceduralNoPlayerMeaning = 0x1,
    kProceduralAnimated = 0x4,
    kProceduralUninitializedInstance = 0x8,
    kProceduralFixedSizeAndSeed = 0x20,
    kProceduralGenerateAfterLinking = 0x40,
    kProceduralInstanceCopy = 0x80,
    kProceduralUnusable = 0x800,
    kProceduralReadable = 0x1000,
    kProceduralReleaseAfterGeneration = 0x2000,
    kProceduralRemoved = 0x4000,
    kProceduralCacheWritten = 0x8000,
    kProceduralInputChangedUncached = 0x10000,
};

// The record the materials of one link batch share: the linked assembly, the kit handle made from it,
// and how many materials hold it.
struct SubstanceLinkedData
{
    void* data = nullptr;
    PKHandle* handle = nullptr;
    uint32_t referenceCount = 0;
};

// One image input's conversion state, owned by the material (numbered by the image inputs in order).
struct SubstanceTextureInputSlot
{
    int sourceID = 0;                 // the source Texture2D; written under the input mutex
    Texture2D* source = nullptr;      // resolved from sourceID when a computation starts (worker)
    Image* image = nullptr;           // the source converted to the size and format the kit asked for
    PKTextureInput* record = nullptr; // the record pushed as the input's value
    uint16_t* buffer = nullptr;       // 16-bit widening of the image for the 16-bit formats
};

class ProceduralMaterial : public Norvo::Material
{
    NORVO_DECLARE_OBJECT_CLASS(ProceduralMaterial, ClassID::kProceduralMaterial, Norvo::Material)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit ProceduralMaterial(MemLabel label);
    ~ProceduralMaterial() override;

    static ProceduralMaterial* CreateFromCode(AwakeFromLoadMode mode, MemLabel label);
    void AwakeFromLoadThreaded() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The copy renderer.material makes: shares the source's textures until its first RebuildTextures.
    Material* Clone() override;

    void ResolveReferences(bool threaded);
    void LinkAlphaSources();
    void InitializeInstance();
    void ReleaseSubstanceHandle();
    PKHandle* GetSubstanceHandle() const { return m_LinkedData ? m_LinkedData->handle : nullptr; }
    SubstanceLinkedData* GetLinkedData() const { return m_LinkedData; }
    void SetLinkedData(SubstanceLinkedData* record) { m_LinkedData = record; }

    void RebuildTextures();
    void RebuildTexturesImmediately();
    bool IsProcessing() const;
    void ClearCache();
    static void StopRebuilds(bool wait);
    static void ReloadAll(bool unload, bool upload);
    static bool IsSupported() { return true; }

    // Cache size 0-3 picks budget steps 1, 2, 3, 3; anything else step 0. GetCacheSize answers the step.
    void SetCacheSize(int value);
    int GetCacheSize() const { return m_BudgetStep; }
    int GetCacheSizeSetting() const { return m_CacheSize; }
    int GetBudgetStep() const { return m_BudgetStep; }
    void SetBudgetStep(int step) { m_BudgetStep = step; }

    // --- inputs by name (the input mutex is taken inside) ---
    // The first input with exactly this name, or null. The caller holds the input mutex.
    SubstanceInput* FindInput(const std::string& name);
    bool HasProceduralProperty(const std::string& name);
    // The input's four floats; zeros and false without such an input.
    bool GetInputValue(const std::string& name, float value[4]);
    // Hands the four floats to the generation system; nothing for an unknown name.
    void SetInputValue(const std::string& name, const SubstanceValue& value);
    int GetProceduralEnum(const std::string& name);
    void SetProceduralEnum(const std::string& name, int index);
    Texture2D* GetProceduralTexture(const std::string& name);
    void SetProceduralTexture(const std::string& name, Texture2D* texture);
    std::vector<SubstanceTextureInputSlot>& GetTextureInputSlots() { return m_TextureInputs; }

    // --- presets ---
    std::string GetPreset();
    bool SetPreset(const std::string& text);
    // The value list of `key`'s attribute in the line, split at commas; the number of pieces.
    static int ParsePresetAttribute(std::vector<std::string>& pieces, const std::string& key, const std::string& line);
    ProceduralTexture* GetGeneratedTexture(const std::string& name);

    // --- output cache files (the worker, except IsCachedDataAvailable) ---
    std::string GetCacheFolder() const;
    bool IsCachedDataAvailable();
    bool LoadCachedOutputs(std::set<uint32_t>& cachedUIDs);
    void SaveCachedOutputs(const std::map<ProceduralTexture*, PKOutputRecord>& outputs,
                           const std::set<uint32_t>& cachedUIDs);
    bool ReadCacheFile(std::map<ProceduralTexture*, PKOutputRecord>& outputs, ProceduralTexture* texture,
                       bool checkOnly);
    bool WriteCacheFile(ProceduralTexture* texture, const PKOutputRecord& output);
    const SubstanceHash128& GetHash() const { return m_Hash; }
    void SetHash(const SubstanceHash128& hash) { m_Hash = hash; }

    // --- steps run for the generation system (worker) ---
    bool GenerateOutputs(std::map<ProceduralTexture*, PKOutputRecord>& outputs);
    void ApplyInputValue(const std::string& name, const SubstanceValue& value);
    void ApplyTextureInput(unsigned inputIndex, PKTextureInput* textureInput);
    // Resolves each slot's source from its instance id, under the input mutex.
    void ResolveTextureInputSources();
    void FreeTextureInputs();
    void UpdateAnimation(float time);

    uint32_t GetFlags() const { return m_Flags.load(std::memory_order_acquire); }
    void SetFlags(uint32_t bits) { m_Flags.fetch_or(bits, std::memory_order_acq_rel); }
    void ClearFlags(uint32_t bits) { m_Flags.fetch_and(~bits, std::memory_order_acq_rel); }
    bool HasFlag(uint32_t bit) const { return (GetFlags() & bit) != 0; }
    int GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int behavior) { m_LoadingBehavior = behavior; }
    uint32_t GetLevelLoadStamp() const { return m_LevelLoadStamp; }

    SubstanceArchive* GetPackage() const { return m_Package; }
    const PPtr<SubstanceArchive>& GetPackagePPtr() const { return m_SubstancePackage; }
    void SetPackagePPtr(const PPtr<SubstanceArchive>& package) { m_SubstancePackage = package; }
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    const std::vector<PPtr<ProceduralTexture>>& GetTexturePPtrs() const { return m_Textures; }
    void SetTexturePPtrs(const std::vector<PPtr<ProceduralTexture>>& textures) { m_Textures = textures; }
    // The resolved textures, parallel to the references; null where one is missing.
    const std::vector<ProceduralTexture*>& GetTextures() const { return m_ResolvedTextures; }
    int GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int milliseconds) { m_AnimationUpdateRate = milliseconds; }

  private:
    void ApplyInputs(int pass, bool& changed, std::set<uint32_t>& outputSet);
    void ApplyOutputs(bool& changed, int pass, std::set<uint32_t>& outputSet, const std::set<uint32_t>& cachedSet);
    void SetInputFlags(uint32_t bits);
    void CreateTextureInputSlots(bool threaded);
    void DeleteTextureInputSlots();
    std::string GetCacheFilePath(const std::string& folder, const ProceduralTexture& texture) const;
    // ReadCacheFile with the folder asked for once by the caller.
    bool ReadCacheFileIn(const std::string& folder, std::map<ProceduralTexture*, PKOutputRecord>& outputs,
                         ProceduralTexture* texture, bool checkOnly);

    int m_BudgetStep = 0;
    int m_CacheSize = 4;
    PPtr<SubstanceArchive> m_SubstancePackage;
    SubstanceArchive* m_Package = nullptr;
    SubstanceLinkedData* m_LinkedData = nullptr;
    std::string m_PrototypeName;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<ProceduralTexture*> m_ResolvedTextures;
    std::vector<SubstanceInput> m_Inputs;
    SubstanceHash128 m_Hash;
    std::vector<SubstanceTextureInputSlot> m_TextureInputs;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0.0f;
    std::atomic<uint32_t> m_Flags{0};
    int32_t m_LoadingBehavior = 1;
    uint32_t m_LevelLoadStamp = 0;
};
