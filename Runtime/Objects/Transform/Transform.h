#pragma once
// The component every game object carries: a local position, rotation and scale relative to a father,
// and an ordered list of children. Every change ends with one notification of the whole subtree
// (SendTransformChanged), which also empties the cached local-to-world matrices of that subtree.
// Silent and deferred setters leave both to their caller. Main thread only.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/LabelledAllocator.h"
#include "Runtime/Objects/Core/TaggedObjectRef.h"
#include "Runtime/Objects/Scene/Component.h"

struct MessageDescriptor;
struct MessagePayload;

// What a change notification is about.
enum TransformChangeMask : int
{
    kPositionChanged = 0x01,
    kRotationChanged = 0x02,
    kScaleChanged = 0x08,
    kParentChanged = 0x20,
    kAwakenedAfterLoad = 0x40,
    kSiblingOrderChanged = 0x80,
    kPositionRotationScaleChanged = 0x0b,
};

// Scale classification of one local scale (0, 1, 2 or 6) or of a whole chain (bit 0x4: the chain mirrors).
enum TransformType : int
{
    kNoScaleTransformType = 0,
    kUniformScaleTransformType = 1,
    kNonUniformScaleTransformType = 2,
    kOddNegativeScaleTransformType = 4,
};

enum SetParentOption : int
{
    kWorldPositionStays = 1,
    kLocalPositionStays = 2,
};

class Transform : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(Transform, ClassID::kTransform, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    typedef TaggedObjectRef<Transform> TransformRef;
    typedef std::vector<TransformRef, LabelledAllocator<TransformRef, kMemDynamicArray>> TransformList;

    // Rotations this close to zero length become the identity; inverse scales this small become 0.
    static constexpr float kEpsilon = 1e-5f;
    // Uncached transforms one matrix computation collects before it falls back to the deep walk.
    static constexpr int kMaxCollectedChain = 31;

    explicit Transform(MemLabel label);
    ~Transform() override;

    // --- structure (no notifications) ---
    Transform* GetParent() const { return m_Father.Get(); }
    // Without resolving (so without loading) the references.
    int GetParentInstanceID() const { return m_Father.GetInstanceID(); }
    int GetChildInstanceID(int index) const { return m_Children[static_cast<size_t>(index)].GetInstanceID(); }
    int GetChildrenCount() const { return static_cast<int>(m_Children.size()); }
    // False while the child reference still holds a stored instance ID (GetChild would resolve it).
    bool IsChildResolved(int index) const { return m_Children[static_cast<size_t>(index)].IsResolved(); }
    // Not range-checked.
    Transform* GetChild(int index) const { return m_Children[static_cast<size_t>(index)].Get(); }
    Transform* GetRoot();
    // True for this transform and for every ancestor.
    bool IsChildOf(const Transform& other) const;
    int GetDepth() const;
    // The position in the father's child list; 0 for a root.
    int GetSiblingIndex() const;
    TransformList::iterator FindChildSlot(const Transform* child);
    // Relative path of game object names; ".." steps up, a leading "/" searches from the active roots.
    Transform* FindChildByPath(const char* path);
    // Pre-order over this transform and all descendants; first exact name match.
    Transform* FindDescendantByName(const char* name);
    // Names from transform up to (not including) root, outermost first, joined by "/".
    static std::string CalculateTransformPath(const Transform* transform, const Transform* root);
    // To the own game object, then to every descendant's, child by child.
    void BroadcastMessage(const MessageDescriptor& message, MessagePayload& payload);

    // --- structure changes ---
    // Null makes a root. False (nothing changed) while a game object involved is being destroyed or
    // activated, or when parent is this transform or one of its descendants.
    bool SetParent(Transform* parent, int option = kWorldPositionStays);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    // The destroy path: leaves the father link, the subtree is destroyed right after.
    void RemoveFromParent(bool notify);
    void RemoveChildFromList(Transform* child);
    // Makes every child a root keeping its world pose; stops at the first child that refuses.
    void DetachChildren();

    // --- notifications ---
    void SendTransformChanged(int mask);
    void SendBeforeParentChanged();
    void InvalidateCachesRecursively();
    uint32_t GetMessageMask() override;
    void OnMessageMaskChanged(uint32_t mask) override;
    bool GetHasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool changed)
    {
        if (changed)
            MarkChanged();
        else
            m_HasChanged = false;
    }
    // The id under which TransformChangeWatch reports this transform's changes; -1 when unwatched.
    int GetChangeWatchId() const { return m_ChangeWatchId; }
    void SetChangeWatchId(int id)
    {
        m_ChangeWatchId = id;
        CountHierarchyChange();
    }
    int GetPendingChangeMask() const { return m_PendingChangeMask; }
    bool IsCacheValid() const { return m_CacheValid; }
    bool WantsTransformChanged() const { return m_WantsTransformChanged; }
    // Goes up by one whenever any transform's father, children, watch or interest in change messages may
    // have changed (a component set change reaches it through the message mask), and when a transform is
    // loaded or destroyed. A walk that found a hierarchy without listeners need not look again while it
    // stays the same. Readable from jobs.
    static uint32_t GetHierarchyChangeCount() { return s_HierarchyChangeCount.load(std::memory_order_relaxed); }

    // --- lifecycle ---
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    // --- local values ---
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    int GetLocalTransformType() const { return m_LocalTransformType; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    // Degrees.
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Quaternionf& rotation, const Vector3f& position, const Vector3f& scale);
    // Animation writes: no notification and no cache invalidation, only pending bits; changes smaller
    // than epsilon are skipped. FlushDeferredChanges announces them.
    void SetLocalPositionDeferred(const Vector3f& position);
    void SetLocalRotationDeferred(const Quaternionf& rotation);
    void SetLocalScaleDeferred(const Vector3f& scale);
    void FlushDeferredChanges();
    // Animation write-back into plain hierarchies: stored as given, only the pending bit is marked.
    void SetLocalPositionUnchecked(const Vector3f& position)
    {
        m_LocalPosition = position;
        AddPendingChangeMask(kPositionChanged);
    }
    void SetLocalRotationUnchecked(const Quaternionf& rotation)
    {
        m_LocalRotation = rotation;
        AddPendingChangeMask(kRotationChanged);
    }
    void SetLocalScaleUnchecked(const Vector3f& scale)
    {
        m_LocalScale = scale;
        RecalculateTransformType();
        AddPendingChangeMask(kScaleChanged);
    }
    void RecalculateTransformType();

    // --- world values ---
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    int GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScaleMatrix() const;
    Vector3f GetLossyScale() const;
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationUnnormalized(const Vector3f& position, const Quaternionf& rotation);
    // The caller notifies afterwards; until then the cached matrices may be stale.
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionSilently(const Vector3f& position);
    void SetRotationSilently(const Quaternionf& rotation);
    void MoveLocalPointTo(const Vector3f& worldTarget, const Vector3f& localPoint);
    Vector3f GetPositionPlacingLocalPoint(const Vector3f& worldTarget, const Vector3f& localPoint) const;
    // Sets the local scale so that the world rotation-and-scale matches saved as far as a scale can;
    // zero under a singular chain. No notification.
    void RestoreWorldScale(const Matrix3x3f& saved);

    // --- space conversions ---
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f TransformVector(const Vector3f& vector) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformVector(const Vector3f& vector) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    // --- rotations (radians) ---
    void RotateAround(const Vector3f& worldAxis, float angle);
    void RotateAroundLocal(const Vector3f& localAxis, float angle);
    // The axis must be normalised.
    void RotateAroundLocalUnchecked(const Vector3f& localAxis, float angle);

    // --- matrices; the local-to-world ones fill the cache ---
    int GetLocalMatrix(Matrix4x4f& out) const;
    int CalculateLocalToWorldMatrix(Matrix4x4f& out);
    Matrix4x4f GetLocalToWorldMatrix();
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    int CalculateMatrixWithScaleSplit(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const;
    int CalculateScaleMatrix(Matrix4x4f& scaleMatrix);
    static int CalculateTransformType(const Vector3f& scale);

    // --- for the game object's hierarchy hand-over and for cloning (no notifications) ---
    TransformList& GetChildrenInternal()
    {
        CountHierarchyChange();
        return m_Children;
    }
    void SetParentInternal(Transform* parent)
    {
        m_Father = parent;
        CountHierarchyChange();
    }
    void SetWantsTransformChanged(bool wants)
    {
        m_WantsTransformChanged = wants;
        CountHierarchyChange();
    }
    void SetLocalStateInternal(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    void AddPendingChangeMask(int mask) { m_PendingChangeMask = static_cast<uint8_t>(m_PendingChangeMask | mask); }

  private:
    static void CountHierarchyChange() { s_HierarchyChangeCount.fetch_add(1, std::memory_order_relaxed); }
    // Sets the changed flag and tells a watcher.
    void MarkChanged()
    {
        m_HasChanged = true;
        if (m_ChangeWatchId >= 0)
            NoteWatcher();
    }
    void NoteWatcher() const;
    // Rotation (0, 0, 0, 1) and scale 1, bit for bit. Read from the stored values, so no writer of the
    // local pose has a flag to keep.
    bool OnlyTranslates() const;
    // position + rotate(rotation, scale * point): a point of this transform's space in its father's.
    Vector3f ToFatherSpace(const Vector3f& point) const;
    int CalculateLocalToWorldMatrixDeep(Matrix4x4f& out);
    int CombineTransformType(int type) const;
    void CutLoadedParentCycle();
    void RepairChildList();

    // What the change walk and the matrix reads touch on every transform sits together, so a walk over a
    // large hierarchy brings in as few cache lines per transform as it can.
    TransformList m_Children;
    int m_ChangeWatchId;
    uint8_t m_CachedTransformType;
    bool m_CacheValid;
    bool m_HasChanged;
    uint8_t m_PendingChangeMask;
    uint8_t m_LocalTransformType;
    bool m_WantsTransformChanged;
    TransformRef m_Father;
    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    Matrix4x4f m_CachedLocalToWorld;
    static std::atomic<uint32_t> s_HierarchyChangeCount;
};

// The transform of the active game object at the end of the path; a leading "/" requires a root.
Transform* FindGameObjectTransformByPath(const char* path);
void AppendTransformPath(std::string& path, const char* name);
