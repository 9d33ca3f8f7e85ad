#include <gtest/gtest.h>

#include <cstdlib>

#include "Tests/Platform/LocalCloud/LocalCloudFixture.h"

namespace
{
struct Versions
{
    std::string hash;
    std::vector<std::string> identifiers;
    std::vector<uint64_t> times;
    std::vector<bool> conflicts;
};

// Copies a filled record and releases every block of it, as the plug-in's caller does.
Versions Release(CloudVersionsRecord& record)
{
    Versions versions;
    versions.hash = record.versionsHash;
    for (intptr_t i = 0; i < record.count; ++i)
    {
        versions.identifiers.emplace_back(reinterpret_cast<char*>(record.identifiers[i]),
                                          size_t(record.identifierLengths[i]));
        versions.times.push_back(record.modificationTimes[i]);
        versions.conflicts.push_back(record.conflicts[i] != 0);
        std::free(record.identifiers[i]);
    }
    std::free(record.versionsHash);
    std::free(record.identifiers);
    std::free(record.identifierLengths);
    std::free(record.modificationTimes);
    std::free(record.conflicts);
    return versions;
}

class LocalCloudVersionTest : public LocalCloudTest
{
  protected:
    Versions Fetch(long id)
    {
        CloudVersionsRecord record = {};
        EXPECT_TRUE(m_Cloud->FetchAllVersions(id, &record));
        EXPECT_EQ(1u, TakeStatuses().size());
        return Release(record);
    }
};

TEST_F(LocalCloudVersionTest, ADocumentWithoutOtherVersionsListsNone)
{
    WriteFile("a.dat", "mine");
    const long id = m_Cloud->Prepare("a.dat", false);
    uint8_t conflicts = 9;
    ASSERT_TRUE(m_Cloud->HasConflictVersions(id, &conflicts));
    EXPECT_EQ(1u, TakeStatuses().size());
    EXPECT_EQ(0, conflicts);
    const Versions versions = Fetch(id);
    EXPECT_TRUE(versions.identifiers.empty());
    EXPECT_EQ(32u, versions.hash.size());
    EXPECT_EQ(std::string::npos, versions.hash.find_first_not_of("0123456789abcdef"));
}

TEST_F(LocalCloudVersionTest, AConflictFromAnotherDeviceIsReadAndResolvedByIdentifierAndHash)
{
    WriteFile("a.dat", "mine");
    m_Cloud->OtherDeviceWritesConflict("a.dat", "theirs", 1000);
    const long id = m_Cloud->Prepare("a.dat", false);
    uint8_t conflicts = 0;
    ASSERT_TRUE(m_Cloud->HasConflictVersions(id, &conflicts));
    TakeStatuses();
    EXPECT_EQ(1, conflicts);

    const Versions versions = Fetch(id);
    ASSERT_EQ(2u, versions.identifiers.size());
    EXPECT_EQ((std::vector<bool>{false, true}), versions.conflicts);
    EXPECT_EQ(1000u, versions.times[1]);
    ASSERT_TRUE(m_Cloud->OpenVersion(id, versions.identifiers[1].data(), versions.identifiers[1].size()));
    TakeStatuses();
    EXPECT_EQ("theirs", Contents(id));

    const std::string stale(32, '0');
    ASSERT_TRUE(m_Cloud->PickVersion(id, versions.identifiers[1].data(), versions.identifiers[1].size(), stale));
    ASSERT_TRUE(m_Cloud->PickVersion(id, "nope", 4, versions.hash));
    EXPECT_EQ((std::vector<std::string>{FormatDocumentStatus(id, false, kCloudErrorVersionsChanged),
                                        FormatDocumentStatus(id, false, kCloudErrorUnknownVersion)}),
              TakeStatuses());
    EXPECT_EQ("mine", ReadFile("a.dat"));

    ASSERT_TRUE(
        m_Cloud->PickVersion(id, versions.identifiers[1].data(), versions.identifiers[1].size(), versions.hash));
    EXPECT_EQ(std::vector<std::string>{FormatDocumentStatus(id, true, -1)}, TakeStatuses());
    EXPECT_EQ("theirs", ReadFile("a.dat"));
    EXPECT_TRUE(Fetch(id).identifiers.empty());
}

TEST_F(LocalCloudVersionTest, PickingTheCurrentVersionKeepsTheDocumentAndClearsTheConflicts)
{
    WriteFile("a.dat", "mine");
    m_Cloud->OtherDeviceWritesConflict("a.dat", "theirs", 5);
    m_Cloud->OtherDeviceWritesConflict("a.dat", "others", 6);
    const long id = m_Cloud->Prepare("a.dat", false);
    const Versions versions = Fetch(id);
    ASSERT_EQ(3u, versions.identifiers.size());
    ASSERT_TRUE(
        m_Cloud->PickVersion(id, versions.identifiers[0].data(), versions.identifiers[0].size(), versions.hash));
    EXPECT_EQ(std::vector<std::string>{FormatDocumentStatus(id, true, -1)}, TakeStatuses());
    EXPECT_EQ("mine", ReadFile("a.dat"));
    uint8_t conflicts = 1;
    ASSERT_TRUE(m_Cloud->HasConflictVersions(id, &conflicts));
    TakeStatuses();
    EXPECT_EQ(0, conflicts);
}
} // namespace
