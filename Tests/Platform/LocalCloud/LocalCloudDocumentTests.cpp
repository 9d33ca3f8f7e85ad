#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "Platform/LocalCloud/CloudMessages.h"
#include "Tests/Platform/LocalCloud/LocalCloudFixture.h"

namespace
{
std::string Status(long id, bool success, int error)
{
    return FormatDocumentStatus(id, success, error);
}

TEST_F(LocalCloudTest, AWriteThenAnOpenReportProgressStateAndStatusAndHandOverTheBytes)
{
    const long id = m_Cloud->Prepare("saves/game.dat", false);
    const std::string bytes("a\0b", 3);
    ASSERT_TRUE(m_Cloud->Write(id, bytes.data(), bytes.size()));
    EXPECT_EQ(std::vector<std::string>{Status(id, true, -1)}, TakeStatuses());
    EXPECT_EQ(bytes, ReadFile("saves/game.dat"));

    ASSERT_TRUE(m_Cloud->Open(id));
    const std::vector<PostedMessage> posted = Take();
    ASSERT_EQ(4u, posted.size());
    EXPECT_EQ("DocumentProgressDidChange", posted[0].method);
    EXPECT_EQ(std::to_string(id) + ";0.500000", posted[0].text);
    EXPECT_EQ(std::to_string(id) + ";1.000000", posted[1].text);
    EXPECT_EQ("DocumentStateDidChange", posted[2].method);
    EXPECT_EQ(std::to_string(id) + ".0", posted[2].text);
    EXPECT_EQ(Status(id, true, -1), posted[3].text);
    EXPECT_EQ(bytes, Contents(id));
}

TEST_F(LocalCloudTest, APathIsPreparedOnceWhileItStaysPreparedAndForgottenAfterItsLastDismiss)
{
    const long first = m_Cloud->Prepare("a.dat", false);
    EXPECT_EQ(first, m_Cloud->Prepare("a.dat", false));
    m_Cloud->Dismiss(first);
    uint8_t exists = 9;
    EXPECT_TRUE(m_Cloud->GetExistence(first, &exists));
    m_Cloud->Dismiss(first);
    EXPECT_FALSE(m_Cloud->GetExistence(first, &exists));
    EXPECT_NE(first, m_Cloud->Prepare("a.dat", false));
}

TEST_F(LocalCloudTest, PathsLeavingTheContainerEndWithError1)
{
    std::filesystem::create_directory_symlink("/tmp", Documents() + "/out");
    for (const char* path : {"../escape.dat", "/tmp/escape.dat", "a/../../escape.dat", "out/escape.dat"})
    {
        const long id = m_Cloud->Prepare(path, false);
        const std::string bytes = "x";
        ASSERT_TRUE(m_Cloud->Write(id, bytes.data(), 1)) << path;
        EXPECT_EQ(std::vector<std::string>{Status(id, false, kCloudErrorInvalidPath)}, TakeStatuses()) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(m_Container + "/escape.dat"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/escape.dat"));
}

TEST_F(LocalCloudTest, NamesOfTheDocumentsFolderItselfEndWithError1ExceptForItsListing)
{
    WriteFile("keep.dat", "1");
    for (const bool folder : {false, true})
        for (const char* path : {"", ".", "./.", "a/.."})
        {
            const long id = m_Cloud->Prepare(path, folder);
            uint8_t deleted = 7;
            ASSERT_TRUE(m_Cloud->Delete(id, &deleted)) << path;
            EXPECT_EQ(std::vector<std::string>{Status(id, false, kCloudErrorInvalidPath)}, TakeStatuses()) << path;
            m_Cloud->Dismiss(id);
        }
    const long moved = m_Cloud->Prepare("keep.dat", false);
    ASSERT_TRUE(m_Cloud->Move(moved, ".", true));
    EXPECT_EQ(std::vector<std::string>{Status(moved, false, kCloudErrorInvalidPath)}, TakeStatuses());
    EXPECT_TRUE(std::filesystem::exists(Documents() + "/keep.dat"));

    const long root = m_Cloud->Prepare("", true);
    ASSERT_TRUE(m_Cloud->Open(root));
    EXPECT_EQ(std::vector<std::string>{Status(root, true, -1)}, TakeStatuses());
}

TEST_F(LocalCloudTest, ExistenceDeletionAndDatesOfAMissingAndAPresentDocument)
{
    const long id = m_Cloud->Prepare("a.dat", false);
    uint8_t exists = 7, deleted = 7;
    int64_t seconds = -1;
    ASSERT_TRUE(m_Cloud->GetExistence(id, &exists));
    ASSERT_TRUE(m_Cloud->Delete(id, &deleted));
    ASSERT_TRUE(m_Cloud->GetModificationDate(id, &seconds));
    EXPECT_EQ((std::vector<std::string>{Status(id, true, -1), Status(id, false, 2), Status(id, false, 2)}),
              TakeStatuses());
    EXPECT_EQ(0, exists);

    WriteFile("a.dat", "1");
    m_Cloud->SetModificationTime("a.dat", 0);
    ASSERT_TRUE(m_Cloud->GetExistence(id, &exists));
    ASSERT_TRUE(m_Cloud->GetModificationDate(id, &seconds));
    ASSERT_TRUE(m_Cloud->Delete(id, &deleted));
    EXPECT_EQ(3u, TakeStatuses().size());
    EXPECT_EQ(1, exists);
    EXPECT_EQ(0, seconds);
    EXPECT_EQ(1, deleted);
    EXPECT_FALSE(std::filesystem::exists(Documents() + "/a.dat"));
}

TEST_F(LocalCloudTest, CopyAndMoveOntoAnExistingDocumentNeedOverwrite)
{
    WriteFile("a.dat", "A");
    WriteFile("b.dat", "B");
    const long id = m_Cloud->Prepare("a.dat", false);
    ASSERT_TRUE(m_Cloud->Copy(id, "b.dat", false));
    ASSERT_TRUE(m_Cloud->Move(id, "b.dat", false));
    EXPECT_EQ((std::vector<std::string>{Status(id, false, 3), Status(id, false, 3)}), TakeStatuses());
    EXPECT_EQ("A", ReadFile("a.dat"));
    EXPECT_EQ("B", ReadFile("b.dat"));

    ASSERT_TRUE(m_Cloud->Copy(id, "c/copy.dat", false));
    ASSERT_TRUE(m_Cloud->Move(id, "b.dat", true));
    EXPECT_EQ((std::vector<std::string>{Status(id, true, -1), Status(id, true, -1)}), TakeStatuses());
    EXPECT_EQ("A", ReadFile("c/copy.dat"));
    EXPECT_EQ("A", ReadFile("b.dat"));
    EXPECT_FALSE(std::filesystem::exists(Documents() + "/a.dat"));
}

TEST_F(LocalCloudTest, AnOpenedFolderIsAListingOfItsEntriesByName)
{
    WriteFile("box/b.dat", "");
    WriteFile("box/.hidden", "");
    std::filesystem::create_directories(Documents() + "/box/sub");
    const long id = m_Cloud->Prepare("box", true);
    ASSERT_TRUE(m_Cloud->Open(id));
    TakeStatuses();
    EXPECT_EQ(EncodeListing({{false, ".hidden"}, {false, "b.dat"}, {true, "sub"}}), Contents(id));

    m_Cloud->IgnoreHiddenFiles(true);
    ASSERT_TRUE(m_Cloud->Open(id));
    TakeStatuses();
    EXPECT_EQ(EncodeListing({{false, "b.dat"}, {true, "sub"}}), Contents(id));
    EXPECT_EQ(std::string("\x02\0\0\0\0\x05\0\0\0b.dat\x01\x03\0\0\0sub", 22), Contents(id));
}

TEST_F(LocalCloudTest, CopiesBetweenTheCloudAndTheLocalFolder)
{
    const std::string local = m_Container + "/Local";
    std::filesystem::create_directories(local);
    m_Cloud->SetPersistentDataPath(local);
    WriteFile("a.dat", "cloud");
    const long id = m_Cloud->Prepare("a.dat", false);
    ASSERT_TRUE(m_Cloud->CopyCloudToLocal(id, false));
    ASSERT_TRUE(m_Cloud->CopyCloudToLocal(id, false));
    EXPECT_EQ((std::vector<std::string>{Status(id, true, -1), Status(id, false, 3)}), TakeStatuses());
    EXPECT_TRUE(std::filesystem::exists(local + "/a.dat"));

    WriteFile("a.dat", "changed");
    ASSERT_TRUE(m_Cloud->CopyLocalToCloud(id, true));
    TakeStatuses();
    EXPECT_EQ("cloud", ReadFile("a.dat"));
}

TEST_F(LocalCloudTest, ARefusingSideStartsNothingAndASilentOneReportsNothing)
{
    const long id = m_Cloud->Prepare("a.dat", false);
    m_Cloud->SetRefusing(true);
    EXPECT_FALSE(m_Cloud->Write(id, "x", 1));
    m_Cloud->SetRefusing(false);
    m_Cloud->SetSilent(true);
    EXPECT_TRUE(m_Cloud->Write(id, "x", 1));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ("x", ReadFile("a.dat"));
    m_Cloud->SetSilent(false);
    m_Cloud->SetContainerAvailable(false);
    EXPECT_TRUE(m_Cloud->Write(id, "y", 1));
    EXPECT_EQ(std::vector<std::string>{Status(id, false, kCloudErrorContainerUnavailable)}, TakeStatuses());
}

TEST_F(LocalCloudTest, ChangesFromAnotherDeviceAreReportedOnlyWhilePollingWithMessagesOn)
{
    m_Cloud->OtherDeviceChangesFile("a.dat", "1", false);
    m_Cloud->StartMetadataPolling();
    m_Cloud->OtherDeviceChangesFile("a.dat", "2", false);
    EXPECT_TRUE(Take().empty());
    m_Cloud->SetMetadataShouldMessage(true);
    m_Cloud->OtherDeviceChangesFile("a.dat", "3", false);
    m_Cloud->OtherDeviceChangesFile("b/c.dat", "4", false);
    m_Cloud->OtherDeviceChangesFile("a.dat", "", true);
    const std::vector<PostedMessage> posted = Take();
    ASSERT_EQ(3u, posted.size());
    EXPECT_EQ("FileDidChange", posted[0].method);
    EXPECT_EQ("1:a.dat:0", posted[0].text);
    EXPECT_EQ("1:b/c.dat:1", posted[1].text);
    EXPECT_EQ("1:a.dat:2", posted[2].text);
    EXPECT_EQ("4", ReadFile("b/c.dat"));
}

TEST_F(LocalCloudTest, TheCallLogKeepsTheOrderOfCalls)
{
    const long id = m_Cloud->Prepare("a.dat", false);
    m_Cloud->Open(id);
    m_Cloud->Dismiss(id);
    const std::string n = std::to_string(id);
    EXPECT_EQ((std::vector<std::string>{"Prepare a.dat", "Open " + n, "Dismiss " + n}), m_Cloud->CallLog());
}
} // namespace
