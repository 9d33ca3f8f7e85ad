/*
 * Checks that the cache finds a custom binding by class id and custom type together, and that
 * registering the same pair again replaces or removes what it held.
 */
#include "Runtime/Objects/Managers/AnimationBindingCache.h"

#include <gtest/gtest.h>

#include "Runtime/Objects/Managers/IAnimationBinding.h"

namespace
{
// The cache is only asked for pointers, so the address is all that matters and every method
// returns a neutral value.
class FakeBinding : public IAnimationBinding
{
  public:
    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string&, bool, uint32_t&) const override { return false; }
    int GetValueType() const override { return 0; }
    std::string GetPropertyName() const override { return std::string(); }
    std::string GetTypeName() const override { return std::string(); }
};

TEST(AnimationBindingCache, BindingsAreKeyedByClassAndCustomType)
{
    AnimationBindingCache cache;
    FakeBinding first, second, other;
    EXPECT_EQ(cache.FindCustomBinding(114, 24), nullptr);

    cache.RegisterBinding(114, 24, &first);
    cache.RegisterBinding(114, 25, &other);
    // These two share just one half of the key with (114, 24), so they show whether replacing or
    // forgetting that pair touches a neighbour.
    cache.RegisterBinding(115, 24, &other);
    EXPECT_EQ(cache.FindCustomBinding(114, 24), &first);
    EXPECT_EQ(cache.FindCustomBinding(24, 114), nullptr) << "class id and type are not interchangeable";

    cache.RegisterBinding(114, 24, &second);
    EXPECT_EQ(cache.FindCustomBinding(114, 24), &second) << "a later registration replaces the earlier";

    // Null overwrites the entry, so a later lookup cannot return a pointer to a deleted binding.
    cache.RegisterBinding(114, 24, nullptr);
    EXPECT_EQ(cache.FindCustomBinding(114, 24), nullptr) << "null forgets the binding before its owner deletes it";
    EXPECT_EQ(cache.FindCustomBinding(114, 25), &other);
    EXPECT_EQ(cache.FindCustomBinding(115, 24), &other);
}
} // namespace
