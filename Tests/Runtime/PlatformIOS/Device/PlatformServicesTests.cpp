/*
 * Checks the smaller platform services: network reachability, capture permission, text conversion,
 * font folders, MD5, vibration and the web view's error page. Where an answer would depend on the
 * machine, a test puts its own in place through SetNetworkInterfacesForTests or SetCapturePolicy,
 * and withdraws it again with null. Capture requests are answered on a second thread by
 * FakeCapturePolicy, and that answer reaches the waiting test through a counter guarded by a mutex
 * and a condition variable.
 */
#include <gtest/gtest.h>

#include "Platform/DeviceKit/CapturePolicy.h"
#include "Platform/DeviceKit/NetworkReachability.h"
#include "Platform/DeviceKit/SystemSound.h"
#include "Runtime/PlatformIOS/Device/DeviceQueries.h"
#include "Runtime/PlatformIOS/Device/PlatformServices.h"
#include "Runtime/PlatformIOS/Device/SmallPlatformFunctions.h"
#include "Runtime/PlatformIOS/Device/WebViewController.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

TEST(PlatformServices, ReachabilityFromThePlatformsFlags)
{
    // The result is 0 for unreachable, 1 for the mobile network and 2 for the local network. A
    // required connection cancels reachability unless the mobile flag is set too, and the mobile
    // flag without the reachable flag gives 0. If the flags could not be read, their value is
    // ignored.
    const struct
    {
        bool read;
        uint32_t flags;
        int reachability;
    } cases[] = {
        {true, kReachabilityReachable | kReachabilityIsMobileNetwork, 1},
        {true, kReachabilityReachable, 2},
        {true, kReachabilityReachable | kReachabilityConnectionRequired, 0},
        {true, kReachabilityReachable | kReachabilityConnectionRequired | kReachabilityIsMobileNetwork, 1},
        {true, kReachabilityIsMobileNetwork, 0},
        {true, 0, 0},
        {false, kReachabilityReachable, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReachabilityFromFlags(c.read, c.flags), c.reachability) << std::hex << c.flags << " read " << c.read;
}

TEST(PlatformServices, ThisMachineReachesThroughItsLocalNetworkNeverTheCarriers)
{
    const std::vector<NetworkInterfaceInfo> wired = {{"lo", true, true, true}, {"eth0", true, false, true}};
    // The list is passed by pointer, so both vectors stay in scope until the override is withdrawn
    // with null.
    SetNetworkInterfacesForTests(&wired);
    EXPECT_EQ(GetInternetReachability(), 2);
    const std::vector<NetworkInterfaceInfo> loopback = {{"lo", true, true, true}};
    SetNetworkInterfacesForTests(&loopback);
    EXPECT_EQ(GetInternetReachability(), 0);
    // From here the machine's real interfaces are used. Whether it is connected is unknown, so the
    // check only rules out the mobile network.
    SetNetworkInterfacesForTests(nullptr);
    EXPECT_NE(GetInternetReachability(), 1);
}

namespace
{
// Answers like the platform: statuses as set, and each request from a thread of its own.
class FakeCapturePolicy : public CapturePolicy
{
  public:
    // Destroying a std::thread that is still joinable ends the program, so the answering thread is
    // joined first.
    ~FakeCapturePolicy() override
    {
        if (m_Answerer.joinable())
            m_Answerer.join();
    }
    bool AnswersAuthorizationStatus() const override { return hasStatusApi; }
    bool HasMediaType(CaptureMedia media) const override { return media != kCaptureMediaAudio || hasAudio; }
    CaptureAuthorizationStatus AuthorizationStatus(CaptureMedia) override { return status; }
    // The answer is always a refusal and comes from a new thread. One policy object serves a
    // single request, because assigning over a thread that is still joinable ends the program.
    void RequestAccess(CaptureMedia, void (*answered)(bool)) override
    {
        ++requests;
        m_Answerer = std::thread([answered] { answered(false); });
    }

    bool hasStatusApi = true;
    bool hasAudio = true;
    CaptureAuthorizationStatus status = kCaptureNotDetermined;
    int requests = 0;

  private:
    std::thread m_Answerer;
};

std::mutex s_AnswerMutex;
std::condition_variable s_AnswerArrived;
int s_Answers = 0;

// RequestAccess takes a plain function pointer, which cannot carry state, so the counter and its
// lock live at namespace level.
void CountAnswer()
{
    // Counting under the lock means a waiting test cannot miss the notification between checking
    // the counter and going to sleep.
    std::lock_guard<std::mutex> lock(s_AnswerMutex);
    ++s_Answers;
    s_AnswerArrived.notify_all();
}
} // namespace

TEST(PlatformServices, CaptureAuthorizationReadsThePolicysStatus)
{
    FakeCapturePolicy policy;
    SetCapturePolicy(&policy);
    const struct
    {
        CaptureAuthorizationStatus status;
        int answer;
    } cases[] = {{kCaptureNotDetermined, 0}, {kCaptureAuthorized, 1}, {kCaptureRestricted, 2}, {kCaptureDenied, 2}};
    for (const auto& c : cases)
    {
        policy.status = c.status;
        EXPECT_EQ(GetCaptureAuthorization(1), c.answer) << "status " << c.status;
        EXPECT_EQ(GetCaptureAuthorization(2), c.answer) << "status " << c.status;
    }
    EXPECT_EQ(GetCaptureAuthorization(3), 2) << "no such kind";
    EXPECT_EQ(GetCaptureAuthorization(0), 2);
    policy.hasAudio = false;
    EXPECT_EQ(GetCaptureAuthorization(2), 2) << "a media type the system lacks";
    policy.hasStatusApi = false;
    // The status is still kCaptureDenied from the last row, so the 1 comes from the absent status
    // interface and not from the status.
    EXPECT_EQ(GetCaptureAuthorization(1), 1) << "systems before the authorisation interface allow capture";
    // The policy is held by pointer and ends with this scope, so it is withdrawn first.
    SetCapturePolicy(nullptr);
}

TEST(PlatformServices, ACaptureRequestIsAnsweredFromThePlatformsThread)
{
    s_Answers = 0;
    {
        FakeCapturePolicy policy;
        SetCapturePolicy(&policy);
        RequestCaptureAuthorization(3, &CountAnswer);
        EXPECT_EQ(policy.requests, 0) << "a kind that names no media asks nothing";
        RequestCaptureAuthorization(1, &CountAnswer);
        EXPECT_EQ(policy.requests, 1);
        // Declared after the policy, so it is released before the policy's destructor joins a
        // thread that may still need this mutex.
        std::unique_lock<std::mutex> lock(s_AnswerMutex);
        // The counter is checked before sleeping, so an answer that came early still counts. The
        // thirty seconds are used up only if no answer comes.
        EXPECT_TRUE(s_AnswerArrived.wait_for(lock, std::chrono::seconds(30), [] { return s_Answers == 1; }));
    }
    SetCapturePolicy(nullptr);
}

TEST(PlatformServices, PlatformTextMustBeWellFormedUTF8)
{
    EXPECT_EQ(EngineStringToPlatformString("plain"), "plain");
    EXPECT_EQ(EngineStringToPlatformString("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
              "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(EngineStringToPlatformString(nullptr), "");
    // Covers a byte UTF-8 never uses, sequences cut short, an overlong form, a surrogate and a
    // value above the Unicode range. One bad byte rejects the whole text, so "caf\xE9" gives an
    // empty string and not "caf".
    const char* broken[] = {"\xFF", "caf\xE9", "\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    for (const char* text : broken)
        EXPECT_EQ(EngineStringToPlatformString(text), "") << "byte " << std::hex << (unsigned char)text[0];
}

TEST(PlatformServices, SystemFontFoldersStartWithTheDevicesOwn)
{
    const char* const* folders = GetSystemFontFolders();
    EXPECT_STREQ(folders[0], "/System/Library/Fonts/Cache");
    EXPECT_STREQ(folders[1], "/System/Library/Fonts/AppFonts");
    EXPECT_STREQ(folders[2], "/System/Library/Fonts/Core");
    EXPECT_STREQ(folders[3], "/System/Library/Fonts/Extra");
    // The list ends with a null pointer. Further folders may follow the first four, so only a
    // minimum is checked.
    size_t count = 0;
    while (folders[count])
        ++count;
    EXPECT_GE(count, 4u);
}

TEST(SmallPlatformFunctions, MD5OfTheReferenceVectors)
{
    // The last text is 80 bytes long, more than MD5's 64-byte block, so it also covers carrying
    // state from one block to the next.
    const struct
    {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
    {
        uint8_t digest[16];
        EXPECT_TRUE(ComputeMD5(c.text, std::strlen(c.text), digest));
        // Holds 32 digits and a terminator. Each snprintf writes two digits and a terminator,
        // which the next pair overwrites.
        char hex[33];
        for (int i = 0; i < 16; ++i)
            std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
        EXPECT_STREQ(hex, c.digest) << '"' << c.text << '"';
    }
}

TEST(SmallPlatformFunctions, VibrationPlaysTheVibrationSound)
{
    // The play count is shared across the process, so it is cleared to make the two calls below
    // count as exactly 2.
    ResetSystemSounds();
    Vibrate();
    Vibrate();
    EXPECT_EQ(GetSystemSoundPlayCount(kSystemSoundVibrate), 2);
    EXPECT_FALSE(GetProcessorTypeName().empty());
    EXPECT_GE(QueryCPUCount(), 1);
}

TEST(WebViewController, TheErrorPageShowsThePlatformsTextAsText)
{
    WebViewController web;
    web.Load("https://example.invalid/page");
    EXPECT_TRUE(web.IsShown());
    EXPECT_FALSE(web.IsStatusBarHidden());
    EXPECT_EQ(web.GetRequestedURL(), "https://example.invalid/page");

    // The five characters with meaning in HTML must come out escaped, while the percent sign has
    // to pass through as it is and not be taken for a format directive.
    web.DidFailLoadWithError("100% <script>alert('x')</script> & \"more\"");
    EXPECT_EQ(web.GetLoadedHTML(), "<html><center><font size=+5 color='red'>An error occurred:<br>100% "
                                   "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;more&quot;"
                                   "</font></center></html>");
    // Closes the view and hides the status bar again, undoing what Load did.
    web.Action();
    EXPECT_FALSE(web.IsShown());
    EXPECT_TRUE(web.IsStatusBarHidden());
}
