#include <gtest/gtest.h>

#include "Runtime/Foundation/Utility/CallbackArray.h"

#include <string>

namespace
{
std::string s_Calls;
void One()
{
    s_Calls += "1";
}
void Two()
{
    s_Calls += "2";
}
void Three()
{
    s_Calls += "3";
}
void Four()
{
    s_Calls += "4";
}
void Five()
{
    s_Calls += "5";
}
void Six()
{
    s_Calls += "6";
}
void Seven()
{
    s_Calls += "7";
}
} // namespace

TEST(UtilityCallbackArray, DuplicatesTakeTwoSlotsAndLeaveTogether)
{
    CallbackArray list = {};
    s_Calls.clear();
    list.Register(One);
    list.Register(Two);
    list.Register(One);
    list.Invoke();
    EXPECT_EQ(s_Calls, "121");

    s_Calls.clear();
    list.Unregister(One);
    list.Invoke();
    EXPECT_EQ(s_Calls, "2");

    // Freed slots are reused first, so the order follows the slots, not the registrations.
    s_Calls.clear();
    list.Register(Three);
    list.Invoke();
    EXPECT_EQ(s_Calls, "32");
}

TEST(UtilityCallbackArray, SeventhRegistrationIsDropped)
{
    CallbackArray list = {};
    s_Calls.clear();
    for (CallbackArray::CallbackFunction f : {One, Two, Three, Four, Five, Six, Seven})
        list.Register(f);
    list.Invoke();
    EXPECT_EQ(s_Calls, "123456");
    list.Clear();
    s_Calls.clear();
    list.Invoke();
    EXPECT_EQ(s_Calls, "");
}

TEST(UtilityCallbackArray, GlobalListsAreSeparate)
{
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    s_Calls.clear();
    callbacks[5].Register(Five);
    callbacks[2].Register(Two);
    callbacks[5].Invoke();
    EXPECT_EQ(s_Calls, "5");
    callbacks[5].Unregister(Five);
    callbacks[2].Unregister(Two);
    s_Calls.clear();
    for (int i = 0; i < GlobalCallbacks::kListCount; ++i)
        callbacks[i].Invoke();
    EXPECT_EQ(s_Calls, "");
}
