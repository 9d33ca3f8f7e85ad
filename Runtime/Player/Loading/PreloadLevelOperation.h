#pragma once
// One load on the loading thread: a scene (replacing, additive or the first one at start-up) with its
// shared assets, or the objects behind an asset-bundle entry or a resources path. Scene loads stop at
// progress 0.9 until their main-thread step, which scene activation can hold back; the others finish on
// the loading thread once their objects are integrated.
#include <atomic>
#include <string>
#include <vector>

#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"
#include "Runtime/Player/Loading/PreloadManagerOperation.h"

class AssetBundle;

class PreloadLevelOperation : public PreloadManagerOperation
{
  public:
    enum LoadMode
    {
        kLoadLevel = 0,
        kLoadLevelAdditive = 1,
        kLoadFirstLevel = 2,
        kLoadAssetBundle = 3,
        kLoadResources = 6,
    };

    // Queued; the one reference returned is the caller's.
    static PreloadLevelOperation* Create(const std::string& levelPath, const std::string& assetPath, int levelIndex,
                                         LoadMode mode, bool mustCompleteThisFrame);
    // Already done and not queued (nothing to load).
    static PreloadLevelOperation* CreateFinished();
    // Queued with the given objects to load; done at once when there are none.
    static PreloadLevelOperation* CreatePreload(const std::vector<int>& instanceIDs, LoadMode mode);

    bool GetAllowSceneActivation() override { return m_AllowSceneActivation.load(std::memory_order_acquire); }
    void SetAllowSceneActivation(bool allow) override
    {
        m_AllowSceneActivation.store(allow, std::memory_order_release);
    }
    void Perform() override;
    void IntegrateMainThread() override;
    bool IsReadyToIntegrate() override { return !m_LevelPath.empty(); }
    bool MustCompleteThisFrame() override { return m_MustCompleteThisFrame; }

    int GetLevelIndex() const { return m_LevelIndex; }
    LoadMode GetMode() const { return m_Mode; }

  protected:
    PreloadLevelOperation() = default;
    ~PreloadLevelOperation() override = default;

  private:
    void ReadPreloadData();
    // Caller holds the persistent manager's lock. The scene objects the mode takes from the level file.
    void ChooseSceneObjects(std::vector<int>& pathIDs);

    std::atomic<bool> m_AllowSceneActivation{true};
    std::vector<int> m_PreloadIDs;
    int m_LevelIndex = -1;
    std::string m_LevelPath;
    std::string m_AssetPath;
    LoadMode m_Mode = kLoadLevel;
    bool m_MustCompleteThisFrame = false;
    // Set on the loading thread when the level file could not be opened; read after the hand-over.
    bool m_LevelFileMissing = false;
    AwakeFromLoadQueue m_AwakeQueue;
};

// The operation of an asset-bundle entry (the main asset for an empty name); done at once when the
// entry is unknown, its asset is loaded already or it has nothing to preload.
PreloadLevelOperation* CreateAssetBundleLoadOperation(AssetBundle& bundle, const std::string& assetName);
// The operation of a resources path with every dependency of what it finds (an empty path takes every
// resource); done at once when nothing matches.
PreloadLevelOperation* CreateResourcesLoadOperation(const std::string& path);
