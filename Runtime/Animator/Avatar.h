#pragma once
// The rig asset of the state-machine animator: one AvatarConstant blob (avatar skeleton, poses, node name
// ids, optional Human) owned by a private chained allocator, so the whole rig is freed at once, plus
// "m_TOS", the table from skeleton node ids back to transform paths. Users (animators) hear
// "OnDidModifyAvatar" whenever the blob is loaded, replaced or destroyed. Main thread only.
//
//     avatar->SetAsset(builtConstant, paths); // copies the blob into the avatar, then tells the users
//     if (avatar->IsHuman()) { float scale = avatar->GetHumanScale(); ... }
#include <cstdint>

#include "Runtime/Animation/HashPathToTable.h"
#include "Runtime/AnimationCore/Math/Float4.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Player/Utility/UserList.h"

namespace kinemo
{
struct AvatarConstant;
struct Axes;
} // namespace kinemo

class Avatar : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(Avatar, ClassID::kAvatar, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Avatar(MemLabel label);
    // Tells the users while the blob still exists, then unlinks them and frees every block.
    ~Avatar() override;

    // The class start-up: the renamed fields of older "AvatarConstant" data.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Rebuilds the human skeleton index map when its length does not match the human skeleton.
    void CheckConsistency() override;

    // Null until the avatar is read, written or given an asset, and after a read of unsound data.
    const kinemo::AvatarConstant* GetAsset() const { return m_Avatar; }
    const PathHashTable& GetTOS() const { return m_TOS; }
    uint32_t GetAvatarSize() const { return m_AvatarSize; }
    const kinemo::memory::ChainedAllocator& GetAllocator() const { return m_Allocator; }

    bool IsValid() const { return m_Avatar != nullptr; }
    bool IsHuman() const;
    bool HasRootMotion() const;
    // 1.0 and 0.0 unless the avatar is human.
    float GetHumanScale() const;
    float GetLeftFeetBottomHeight() const;
    float GetRightFeetBottomHeight() const;

    // Frees the old blob, copies `constant`'s tree into one block of this avatar and `tos` beside it,
    // then tells the users. A null constant leaves the avatar without one.
    void SetAsset(const kinemo::AvatarConstant* constant, const PathHashTable& tos);

    // Links an animator's user list with the avatar's.
    void AddUser(UserList& users) { m_Users.AddUser(users); }
    UserList& GetUsers() { return m_Users; }

    // The human bone and axes queries (bone ids 0..53, muscle ids 0..91); neutral answers and no change
    // where the avatar has no human, the bone is unmapped or has no axes. Setters send no message.
    int32_t HumanIdToSkeletonIndex(int bone) const;
    float GetAxisLength(int bone) const;
    kinemo::float4 GetPreRotation(int bone) const;
    kinemo::float4 GetPostRotation(int bone) const;
    kinemo::float4 GetLimitSign(int bone) const; // x, y, z; w 0
    kinemo::float4 GetZYRoll(int bone, const kinemo::float4& uvw) const;
    kinemo::float4 GetZYPostQ(int bone, const kinemo::float4& parentQ, const kinemo::float4& q) const;
    bool HasCollider(int bone) const;
    void SetMuscleMinMax(int muscle, float minDegrees, float maxDegrees);
    // 0 arm twist, 1 forearm twist, 2 upper-leg twist, 3 leg twist, 4 arm stretch, 5 leg stretch, 6 feet spacing.
    void SetParameter(int index, float value);

  private:
    template <class TransferFunction> void TransferConstant(TransferFunction& transfer);
    template <class TransferFunction> void TransferTOS(TransferFunction& transfer);
    kinemo::AvatarConstant* CreateDefaultConstant(uint32_t reserve);
    const kinemo::Axes* BoneAxes(int bone) const;
    void ReportUnsoundData(const char* reason);

    kinemo::memory::ChainedAllocator m_Allocator;
    kinemo::AvatarConstant* m_Avatar = nullptr;
    PathHashTable m_TOS;
    uint32_t m_AvatarSize = 0;
    UserList m_Users;
};
