/*
 * Checks that a managed string and a native string of the same text map to one property ID,
 * whichever conversion path the string's length and characters select, and that the ID leads back
 * to the name.
 */
#include <string>

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/ScriptingPropertyID.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

#include <gtest/gtest.h>

namespace
{
// Passes the length explicitly, so the managed string has exactly as many units as an ASCII name
// has bytes.
int32_t IDOfManaged(const std::string& name)
{
    return ScriptingStringToPropertyID(Scripting::StringToManagedWithLength(name.data(), name.size()));
}

TEST(ScriptingPropertyID, ManagedNamesGetTheNativeNamesIDOnEitherPath)
{
    MonoTestRuntime::Get();
    // 255 ASCII units fit the stack copy; 256 units or any non-ASCII unit take the runtime's conversion.
    const std::string cases[] = {
        "_MainTex", "_Color", std::string(255, 'p'), std::string(256, 'q'), "_Farbe\xC3\xA4", "",
    };
    for (const std::string& name : cases)
    {
        const int32_t id = IDOfManaged(name);
        EXPECT_NE(-1, id) << name.size();
        EXPECT_EQ(GetPropertyID(name.c_str()), id) << name.size();
        EXPECT_STREQ(name.c_str(), FastPropertyName::GetName(id)) << name.size();
    }
    EXPECT_NE(IDOfManaged(std::string(255, 'p')), IDOfManaged(std::string(256, 'p')))
        << "a name one unit too long for the stack copy must not be cut";
}

TEST(ScriptingPropertyID, NullNameIsNoProperty)
{
    MonoTestRuntime::Get();
    // Null differs from the empty name, which gets a real ID in the test above.
    EXPECT_EQ(-1, ScriptingStringToPropertyID(nullptr));
}
} // namespace
