/*
 * Defines the mutex and record list shared by the tests built on LogHooksTest.
 */
#include "Tests/Runtime/Foundation/Log/LogTestSupport.h"

std::mutex LogHooksTest::s_Mutex;
std::vector<CallbackRecord> LogHooksTest::s_Records;
