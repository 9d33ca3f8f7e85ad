/*
 * Follows a permission request from asking, through the pending state, to the reply that grants or
 * refuses it. The manager reaches its surroundings only through hooks, which the fixture points at
 * a FakeWorld that notes each call and plays the platform and the dialog. A request calls the
 * platform hook, and ReplyToRequest then settles the pending modes and completes the operation, if
 * there is one. GetAuthorizationDialog creates the dialog when it is first asked for during a
 * request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The record never looks inside these; distinct addresses are all the tests need.
char s_OperationStorage[2];
char s_ScriptStorage;
AsyncOperation* const kOperation = reinterpret_cast<AsyncOperation*>(&s_OperationStorage[0]);
AsyncOperation* const kSecondOperation = reinterpret_cast<AsyncOperation*>(&s_OperationStorage[1]);
MonoBehaviour* const kScript = reinterpret_cast<MonoBehaviour*>(&s_ScriptStorage);

// Records what the record asks of the layers above it.
struct FakeWorld
{
    std::vector<AsyncOperation*> completed;
    std::vector<int> platformRequests;
    std::vector<int> destroyed;
    // The first dialog gets 100 and the next 101, so a test can tell a recreated dialog from the
    // first.
    int nextDialogID = 100;
    // Holds 0 while no dialog exists. A test sets it to 0 itself to make the dialog vanish without
    // the manager's knowledge.
    int liveDialog = 0;
    int created = 0;
    // Set to answer the platform prompt synchronously.
    int answerAtOnce = -1;
    // Lets the platform hook reply while the request that called it is still running.
    UserAuthorizationManager* manager = nullptr;
};
// The hooks capture nothing and find the current test's world through this pointer, which is valid
// from SetUp to TearDown.
FakeWorld* s_World = nullptr;

class UserAuthorizationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_World = &m_World;
        m_World.manager = &m_Manager;
        UserAuthorizationHooks hooks;
        hooks.completeOperation = [](AsyncOperation* op) { s_World->completed.push_back(op); };
        hooks.startPlatformRequest = [](int modes)
        {
            s_World->platformRequests.push_back(modes);
            // Negative means the prompt stays open until the test replies; 0 refuses and any other
            // value allows.
            if (s_World->answerAtOnce >= 0)
                s_World->manager->ReplyToRequest(s_World->answerAtOnce != 0);
        };
        hooks.createDialog = []
        {
            ++s_World->created;
            s_World->liveDialog = s_World->nextDialogID++;
            return s_World->liveDialog;
        };
        // The test for 0 is needed because liveDialog is also 0 when there is no dialog, and 0
        // would then pass as an existing one.
        hooks.dialogExists = [](int id) { return id != 0 && id == s_World->liveDialog; };
        hooks.destroyDialog = [](int id)
        {
            s_World->destroyed.push_back(id);
            s_World->liveDialog = 0;
        };
        hooks.getDialogScript = [](int id) { return id == s_World->liveDialog ? kScript : nullptr; };
        SetUserAuthorizationHooks(hooks);
    }
    void TearDown() override
    {
        // The hooks are replaced before the pointer is cleared, so none that would follow a null
        // s_World stays installed for later tests.
        SetUserAuthorizationHooks(UserAuthorizationHooks());
        s_World = nullptr;
    }

    FakeWorld m_World;
    UserAuthorizationManager m_Manager;
};

TEST_F(UserAuthorizationTest, NothingIsGrantedUntilARequestIsAnswered)
{
    // 3 is both modes at once; modes are bits and can be combined.
    const int modes[] = {kUserAuthorizationWebCam, kUserAuthorizationMicrophone, 3};
    for (int mode : modes)
        EXPECT_FALSE(m_Manager.HasAuthorization(mode)) << mode;
    // The shared manager starts without grants too. The other checks use the fixture's own, so no
    // state leaks between tests.
    EXPECT_FALSE(GetUserAuthorizationManager().HasAuthorization(3));
    EXPECT_EQ(0, m_Manager.GetPendingModes());

    ASSERT_TRUE(m_Manager.RequestAuthorization(kUserAuthorizationWebCam, kOperation));
    EXPECT_EQ(std::vector<int>{kUserAuthorizationWebCam}, m_World.platformRequests);
    EXPECT_EQ(kUserAuthorizationWebCam, m_Manager.GetPendingModes());
    EXPECT_FALSE(m_Manager.HasAuthorization(kUserAuthorizationWebCam)) << "asking is not granting";
    EXPECT_TRUE(m_World.completed.empty());

    m_Manager.ReplyToRequest(true);
    EXPECT_TRUE(m_Manager.HasAuthorization(kUserAuthorizationWebCam));
    EXPECT_FALSE(m_Manager.HasAuthorization(3)) << "every bit of the mode must be granted";
    EXPECT_EQ(0, m_Manager.GetPendingModes());
    EXPECT_EQ(std::vector<AsyncOperation*>{kOperation}, m_World.completed);

    // Grants add up: the microphone joins the camera granted above, and only then does 3 pass.
    ASSERT_TRUE(m_Manager.RequestAuthorization(kUserAuthorizationMicrophone, nullptr));
    m_Manager.ReplyToRequest(true);
    EXPECT_TRUE(m_Manager.HasAuthorization(3));
    EXPECT_EQ(1u, m_World.completed.size()) << "a request without an operation completes nothing";
}

TEST_F(UserAuthorizationTest, RefusalClearsThePendingModesAndCompletesTheOperation)
{
    ASSERT_TRUE(m_Manager.RequestAuthorization(3, kOperation));
    m_Manager.ReplyToRequest(false);
    EXPECT_EQ(0, m_Manager.GetGrantedModes());
    EXPECT_EQ(0, m_Manager.GetPendingModes());
    EXPECT_EQ(std::vector<AsyncOperation*>{kOperation}, m_World.completed);

    // A second reply has nothing left to complete.
    m_Manager.ReplyToRequest(true);
    // The late "yes" grants nothing, because the refusal had already cleared the pending modes it
    // would apply to.
    EXPECT_EQ(0, m_Manager.GetGrantedModes());
    EXPECT_EQ(1u, m_World.completed.size());
}

TEST_F(UserAuthorizationTest, PlatformMayAnswerFromInsideTheRequest)
{
    // The reply arrives before RequestAuthorization returns. The pending modes and the operation
    // must therefore be stored before the platform hook is called, and not be set again after it,
    // or the request would stay pending forever.
    m_World.answerAtOnce = 1;
    ASSERT_TRUE(m_Manager.RequestAuthorization(kUserAuthorizationMicrophone, kOperation));
    EXPECT_TRUE(m_Manager.HasAuthorization(kUserAuthorizationMicrophone));
    EXPECT_EQ(0, m_Manager.GetPendingModes());
    EXPECT_EQ(1u, m_World.completed.size());
}

TEST_F(UserAuthorizationTest, ARememberedAllowanceAnswersLaterRequestsWithoutAsking)
{
    ASSERT_TRUE(m_Manager.RequestAuthorization(kUserAuthorizationWebCam, nullptr));
    // The second argument says whether to remember the answer. Without it the mode is granted, yet
    // the next request still goes to the platform.
    m_Manager.ReplyToRequest(true, false);
    ASSERT_TRUE(m_Manager.RequestAuthorization(kUserAuthorizationWebCam, nullptr));
    EXPECT_EQ(2u, m_World.platformRequests.size()) << "a plain allowance asks again";
    m_Manager.ReplyToRequest(true, true);

    // The remembered bit covers the whole request, so it is settled within the call: no prompt,
    // nothing pending, operation completed.
    ASSERT_TRUE(m_Manager.RequestAuthorization(kUserAuthorizationWebCam, kOperation));
    EXPECT_EQ(2u, m_World.platformRequests.size());
    EXPECT_EQ(0, m_Manager.GetPendingModes());
    EXPECT_EQ(std::vector<AsyncOperation*>{kOperation}, m_World.completed);

    // Only the remembered bits are spared the question; a refusal remembers nothing.
    ASSERT_TRUE(m_Manager.RequestAuthorization(3, nullptr));
    // The microphone bit is not remembered, so a request for both modes has to ask.
    EXPECT_EQ(3u, m_World.platformRequests.size());
    m_Manager.ReplyToRequest(false, true);
    // The refusal was sent with the remember flag set, yet the microphone is asked for again,
    // which makes the fourth prompt.
    ASSERT_TRUE(m_Manager.RequestAuthorization(kUserAuthorizationMicrophone, nullptr));
    EXPECT_EQ(4u, m_World.platformRequests.size());
}

TEST_F(UserAuthorizationTest, SecondRequestWhilePendingIsRefused)
{
    ASSERT_TRUE(m_Manager.RequestAuthorization(kUserAuthorizationWebCam, kOperation));
    LogCapture log;
    EXPECT_FALSE(m_Manager.RequestAuthorization(kUserAuthorizationMicrophone, kSecondOperation));
    EXPECT_TRUE(log.Contains("already pending"));
    EXPECT_EQ(kUserAuthorizationWebCam, m_Manager.GetPendingModes());
    m_Manager.ReplyToRequest(true);
    // The refused call must leave the first request as it was. Its own operation is never
    // completed, so the caller has to act on the false result.
    EXPECT_EQ(std::vector<AsyncOperation*>{kOperation}, m_World.completed);
    EXPECT_FALSE(m_Manager.HasAuthorization(kUserAuthorizationMicrophone));
}

TEST_F(UserAuthorizationTest, DialogLivesExactlyWhileARequestIsPending)
{
    EXPECT_EQ(nullptr, m_Manager.GetAuthorizationDialog());
    EXPECT_EQ(0, m_World.created) << "no request, no dialog";

    ASSERT_TRUE(m_Manager.RequestAuthorization(3, kOperation));
    // The first call creates the dialog and the second finds it still there, so the count stays at
    // 1.
    EXPECT_EQ(kScript, m_Manager.GetAuthorizationDialog());
    EXPECT_EQ(kScript, m_Manager.GetAuthorizationDialog());
    EXPECT_EQ(1, m_World.created) << "one dialog for the whole request";

    // A dialog destroyed behind the record's back is made again.
    m_World.liveDialog = 0;
    // Dialog 100 no longer exists according to the hook, so a new one is made with number 101.
    EXPECT_EQ(kScript, m_Manager.GetAuthorizationDialog());
    EXPECT_EQ(2, m_World.created);

    m_Manager.ReplyToRequest(true);
    EXPECT_EQ(nullptr, m_Manager.GetAuthorizationDialog());
    // Only 101 is destroyed through the hook. 100 had already vanished, and destroying it again
    // would put it in this list.
    EXPECT_EQ(std::vector<int>{101}, m_World.destroyed);
    EXPECT_EQ(nullptr, m_Manager.GetAuthorizationDialog());
    EXPECT_EQ(1u, m_World.destroyed.size()) << "destroyed once";
}
} // namespace
