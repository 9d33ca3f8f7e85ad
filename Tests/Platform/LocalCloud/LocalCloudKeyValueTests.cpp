#include <gtest/gtest.h>

#include <clocale>
#include <fstream>

#include "Platform/LocalCloud/CloudMessages.h"
#include "Platform/LocalCloud/LocalKeyValueStore.h"
#include "Tests/Platform/LocalCloud/LocalCloudFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
CloudValue Int(int value)
{
    CloudValue v;
    v.type = kCloudValueInt;
    v.intValue = value;
    return v;
}

CloudValue Float(float value)
{
    CloudValue v;
    v.type = kCloudValueFloat;
    v.floatValue = value;
    return v;
}

CloudValue Text(const std::string& value)
{
    CloudValue v;
    v.type = kCloudValueString;
    v.stringValue = value;
    return v;
}

TEST(CloudMessagesTest, AKeyChangeLocatesItsTextsByLengthsInManagedCharacters)
{
    // "é" is two bytes and one managed character; "𝄞" four bytes and two.
    EXPECT_EQ("0.2.3.0.0.3.4.3.1.1.2.3.a.bnew.é𝄞12.5",
              FormatKeyValueChange(0, {{"a.b", CloudValue(), Text("new.")}, {"é𝄞", Int(1), Float(2.5f)}}));
    EXPECT_EQ("3.0.", FormatKeyValueChange(3, {}));
}

TEST(CloudMessagesTest, NumbersIgnoreTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string kept = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ("12;0.250000", FormatDocumentProgress(12, 0.25f));
    EXPECT_EQ("0.25", CloudValueText(Float(0.25f)));
    std::setlocale(LC_NUMERIC, kept.c_str());
}

TEST_F(LocalCloudTest, KeysChangedByAnotherDeviceAreReportedWhileMessagesAreOn)
{
    m_Cloud->Store().Set("score", Int(3));
    m_Cloud->OtherDeviceSetsKey("score", Int(4));
    EXPECT_TRUE(Take().empty());
    m_Cloud->SetKeyValueShouldMessage(true);
    m_Cloud->OtherDeviceSetsKey("score", CloudValue());
    m_Cloud->OtherDeviceSetsKey("name", Text("x"));
    const std::vector<PostedMessage> posted = Take();
    ASSERT_EQ(2u, posted.size());
    EXPECT_EQ("KeyValueStoreDidChangeExternally", posted[0].method);
    EXPECT_EQ("0.1.5.1.1.0.0.score4", posted[0].text);
    EXPECT_EQ("0.1.4.0.0.3.1.namex", posted[1].text);
    EXPECT_FALSE(m_Cloud->Store().Has("score"));
}

TEST_F(LocalCloudTest, SavedValuesOutliveTheCloud)
{
    m_Cloud->Store().Set("a key\nwith lines", Text(" spaced\n"));
    m_Cloud->Store().Set("f", Float(0.1f));
    m_Cloud->Store().Set("i", Int(-7));
    EXPECT_TRUE(m_Cloud->Store().Save());
    LocalKeyValueStore reopened(m_Container + "/KeyValueStore.dat");
    EXPECT_EQ(" spaced\n", reopened.Get("a key\nwith lines").stringValue);
    EXPECT_EQ(0.1f, reopened.Get("f").floatValue);
    EXPECT_EQ(-7, reopened.Get("i").intValue);
    EXPECT_EQ(kCloudValueNone, reopened.Get("missing").type);
}

TEST_F(LocalCloudTest, ADamagedKeyValueFileIsReportedAndTheStoreStartsEmpty)
{
    const char* damaged[] = {"3 5 999\nshort", "1 1 1\nkz\n", "x\n"};
    for (const char* text : damaged)
    {
        const std::string path = m_Container + "/damaged.dat";
        std::ofstream(path, std::ios::binary) << text;
        LogCapture log;
        LocalKeyValueStore store(path);
        EXPECT_TRUE(log.Contains("damaged") || log.Contains("bad value")) << text;
        EXPECT_FALSE(store.Has("k")) << text;
    }
}
} // namespace
