// The animation module's one descriptor: its eight classes, and the network state provider that the
// module's start-up publishes.
#include <gtest/gtest.h>

#include <string>

#include "AvatarTestFixture.h"
#include "Runtime/Animator/AnimationModule.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"

// Takes its set-up from AvatarTest and adds nothing; the class gives the suite its name.
class AnimationModule : public AvatarTest
{
};

TEST_F(AnimationModule, TheDescriptorRegistersTheEightAnimationClasses)
{
    struct Case
    {
        int classID;
        const char* name;
    } cases[] = {{111, "Animation"},
                 {74, "AnimationClip"},
                 {93, "RuntimeAnimatorController"},
                 {91, "AnimatorController"},
                 {95, "Animator"},
                 {90, "Avatar"},
                 {207, "Motion"},
                 {221, "AnimatorOverrideController"}};
    // Looks each class up by its id, so a changed id fails as well as a changed name.
    for (const Case& c : cases)
    {
        const ClassInfo* info = Object::GetClassInfo(c.classID);
        // Stops the test at a missing class, since the next line reads through the pointer.
        ASSERT_NE(info, nullptr) << c.name;
        // Compared as strings, because two char pointers would be compared by address.
        EXPECT_EQ(std::string(info->name.c_str()), c.name);
    }
    EXPECT_NE(GetIAnimationStateNetworkProvider(), nullptr) << "the Animation class's start-up publishes it";
}
