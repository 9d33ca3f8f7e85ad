/*
 * Checks a table of paired initializer and cleanup functions, each of which appends a short tag to
 * a shared string, so that the string spells out the order of the calls. The functions take no
 * arguments and therefore reach the string and the table at file level. The fixture resets both
 * before each test.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"
#include "Tests/Support/LogCapture.h"

#include <string>

namespace
{
std::string s_Calls;
RuntimeInitializeTable s_Table;

void InitA()
{
    s_Calls += "iA ";
}
void InitB()
{
    s_Calls += "iB ";
}
void InitC()
{
    s_Calls += "iC ";
}
void CleanA()
{
    s_Calls += "cA ";
}
void CleanB()
{
    s_Calls += "cB ";
}
void CleanC()
{
    s_Calls += "cC ";
}
void InitLate()
{
    s_Calls += "iLate ";
}
void CleanLate()
{
    s_Calls += "cLate ";
}
void InitThatRegisters()
{
    s_Calls += "iReg ";
    s_Table.Register(InitLate, CleanLate, -100); // appended after sorting, still runs this pass
}

class UtilityRuntimeInitialize : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Calls.clear();
        // Assigning a fresh table drops the records of the previous test, which would otherwise
        // run again here.
        s_Table = RuntimeInitializeTable();
    }
};
} // namespace

TEST_F(UtilityRuntimeInitialize, InitializersRunByOrderAndCleanupsInReverse)
{
    s_Table.Register(InitA, CleanA, 5);
    s_Table.Register(InitB, CleanB, -3);
    s_Table.Register(nullptr, CleanC, 1); // either function may be missing
    s_Table.Register(InitC, nullptr, 2);

    s_Table.ExecuteInitializations();
    // Sorted by order the records are B (-3), CleanC (1), InitC (2) and A (5). The one at 1 has no
    // initializer and is passed over.
    EXPECT_EQ(s_Calls, "iB iC iA ");
    s_Calls.clear();
    s_Table.ExecuteCleanups();
    // The same sorted list read backwards: 5, 2 (no cleanup), 1, -3.
    EXPECT_EQ(s_Calls, "cA cC cB ");
}

TEST_F(UtilityRuntimeInitialize, RecordsAddedByAnInitializerRunInTheSamePass)
{
    s_Table.Register(InitThatRegisters, nullptr, 0);
    s_Table.Register(InitA, CleanA, 1);
    s_Table.ExecuteInitializations();
    EXPECT_EQ(s_Calls, "iReg iA iLate ");
    s_Calls.clear();
    s_Table.ExecuteCleanups();
    // Cleanup undoes the order in which the records really ran, so the late one goes first
    // although its -100 would sort it to the front.
    EXPECT_EQ(s_Calls, "cLate cA ");
}

TEST_F(UtilityRuntimeInitialize, EmptyTableDoesNothing)
{
    s_Table.ExecuteInitializations();
    s_Table.ExecuteCleanups();
    EXPECT_EQ(s_Calls, "");
}

TEST_F(UtilityRuntimeInitialize, FullTableRefusesFurtherRecords)
{
    for (int i = 0; i < RuntimeInitializeTable::kMaxRecords; ++i)
        ASSERT_TRUE(s_Table.Register(InitA, nullptr, 0));
    LogCapture capture;
    EXPECT_FALSE(s_Table.Register(InitB, nullptr, 0));
    EXPECT_EQ(capture.Count(), 1u);
    s_Table.ExecuteInitializations();
    // The refused record leaves no trace: InitB never runs and the count stays at the limit.
    EXPECT_EQ(s_Calls.find("iB"), std::string::npos);
    EXPECT_EQ(s_Table.count, RuntimeInitializeTable::kMaxRecords);
}
