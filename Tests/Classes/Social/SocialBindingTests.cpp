#include "Classes/Social/SocialBinding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Social/SocialScreens.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Runtime/Player/Prefs/UserDefaults.h"
#include "Runtime/Player/Prefs/UserDefaultsValue.h"

extern "C" void _DisplayTOUPP();
extern "C" void _DisplayTOUPPMessageLocal(const char*, const char*, const char*, const char*, const char*);

namespace
{
class SocialBindingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/norvo_social_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
        m_Defaults.reset(new UserDefaults(m_Folder + "/defaults"));
        SocialBinding::Setup setup;
        setup.screens = &m_Screens;
        setup.defaults = m_Defaults.get();
        setup.setPaused = [this](bool paused) { m_Pauses.push_back(paused); };
        setup.connected = [this] { return m_Connected; };
        setup.bundlePath = m_Folder;
        SocialBinding::InstallShared(setup);
        std::vector<PluginMessage> drained;
        GetPluginMessageQueue().TakeAll(drained);
    }
    void TearDown() override
    {
        SocialBinding::InstallShared(SocialBinding::Setup());
        std::remove((m_Folder + "/defaults").c_str());
        std::remove((m_Folder + "/Data/Raw/priv_tou.html").c_str());
        rmdir((m_Folder + "/Data/Raw").c_str());
        rmdir((m_Folder + "/Data").c_str());
        rmdir(m_Folder.c_str());
    }
    bool Flag(const char* key)
    {
        UserDefaultsValue value;
        return m_Defaults->GetValue(key, value) && value.IntValue() != 0;
    }
    int LastAlert() { return static_cast<int>(m_Screens.Shown().size()); }

    std::string m_Folder;
    std::unique_ptr<UserDefaults> m_Defaults;
    SocialScreens m_Screens;
    std::vector<bool> m_Pauses;
    bool m_Connected = true;
};

TEST_F(SocialBindingTest, AcceptingTheTermsRecordsThemAndTellsTheTitleScreen)
{
    _DisplayTOUPP();
    ASSERT_EQ(1u, m_Screens.Shown().size());
    EXPECT_EQ("alert 1 tag 33:  | By using this game, you agree to Brindlewood's Terms of Use and Privacy Policy. | "
              "Terms of Use, Privacy Policy, Accept",
              m_Screens.Shown()[0]);
    ASSERT_TRUE(m_Screens.Press(1, 2));
    EXPECT_TRUE(Flag("AcceptedPublisherTerms"));
    std::vector<PluginMessage> messages;
    ASSERT_TRUE(GetPluginMessageQueue().TakeAll(messages));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("TitleScreenController", messages[0].objectName);
    EXPECT_EQ("AcceptedTerms", messages[0].methodName);
    EXPECT_EQ("didAccept", messages[0].argument.stringValue);

    _DisplayTOUPP();
    EXPECT_EQ(1u, m_Screens.Shown().size()) << "accepted: the built-in dialog stays away";
    _DisplayTOUPPMessageLocal("Hello", nullptr, "T", "P", "A");
    EXPECT_EQ("alert 2 tag 33: Hello |  | T, P, A", m_Screens.Shown().back()) << "the local texts show anyway";
}

TEST_F(SocialBindingTest, ABindingThatAcceptsAtOnceAnswersTheDialogAsItShows)
{
    SocialBinding::Setup setup;
    setup.screens = &m_Screens;
    setup.defaults = m_Defaults.get();
    setup.acceptsAtOnce = true;
    SocialBinding::InstallShared(setup);
    _DisplayTOUPPMessageLocal("Terms", "Accept them", "T", "P", "A");
    ASSERT_EQ(1u, m_Screens.Shown().size());
    EXPECT_FALSE(m_Screens.IsOnScreen(1)) << "answered, so no longer on screen";
    EXPECT_TRUE(Flag("AcceptedPublisherTerms"));
    std::vector<PluginMessage> messages;
    ASSERT_TRUE(GetPluginMessageQueue().TakeAll(messages));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("TitleScreenController", messages[0].objectName);
    EXPECT_EQ("AcceptedTerms", messages[0].methodName);
    EXPECT_EQ("didAccept", messages[0].argument.stringValue);
}

TEST_F(SocialBindingTest, ALegalPageOpenedFromTheDialogBringsItBackWhenClosed)
{
    // The built-in dialog stores no texts, so nothing comes back after its page.
    _DisplayTOUPP();
    ASSERT_TRUE(m_Screens.Press(1, 1));
    EXPECT_EQ("web page https://www.brindlewood.example.com/legal#textBox_priv", m_Screens.Shown().back());
    SocialBinding::Shared().CloseWebView();
    EXPECT_EQ("web page closed", m_Screens.Shown().back());
    EXPECT_FALSE(Flag("PublisherTermsShown"));

    _DisplayTOUPPMessageLocal("Title", "Message", "Terms", "Privacy", "Accept");
    ASSERT_TRUE(m_Screens.Press(2, 0));
    EXPECT_EQ("web page https://www.brindlewood.example.com/legal#textBox_tou_a", m_Screens.Shown().back());
    EXPECT_TRUE(Flag("PublisherTermsShown"));
    SocialBinding::Shared().CloseWebView();
    EXPECT_FALSE(Flag("PublisherTermsShown"));
    EXPECT_EQ("alert 3 tag 33: Title | Message | Terms, Privacy, Accept", m_Screens.Shown().back());
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), m_Pauses);
    EXPECT_FALSE(Flag("AcceptedPublisherTerms"));
}

// Where the shell draws the alerts and opens pages outside the program: every alert is announced, a link
// of the dialog opens its page without pausing the game, and the dialog comes back until Accept.
TEST_F(SocialBindingTest, ADrawnTermsDialogOpensItsLinksOutsideAndComesBackUntilAccepted)
{
    struct Case
    {
        bool localTexts;
        std::string shown;
    };
    const Case cases[] = {
        {true, "alert 2 tag 33: Title | Message | Terms, Privacy, Accept"},
        {false, "alert 2 tag 33:  | By using this game, you agree to Brindlewood's Terms of Use and Privacy Policy. | "
                "Terms of Use, Privacy Policy, Accept"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.localTexts);
        m_Screens.Clear();
        m_Defaults->SetBool("AcceptedPublisherTerms", false);
        int announced = 0;
        std::vector<std::string> opened;
        SocialBinding::Setup setup;
        setup.screens = &m_Screens;
        setup.defaults = m_Defaults.get();
        setup.setPaused = [this](bool paused) { m_Pauses.push_back(paused); };
        setup.alertShown = [&announced] { ++announced; };
        setup.openAddress = [&opened](const std::string& address) { opened.push_back(address); };
        SocialBinding::InstallShared(setup);
        if (c.localTexts)
            _DisplayTOUPPMessageLocal("Title", "Message", "Terms", "Privacy", "Accept");
        else
            _DisplayTOUPP();
        EXPECT_EQ(1, announced);
        EXPECT_EQ(1, m_Screens.ShownAlert());

        ASSERT_TRUE(m_Screens.Press(1, 0));
        EXPECT_EQ((std::vector<std::string>{"https://www.brindlewood.example.com/legal#textBox_tou_a"}), opened);
        EXPECT_EQ(c.shown, m_Screens.Shown().back()) << "the dialog is back after its page";
        EXPECT_EQ(2, m_Screens.ShownAlert());
        EXPECT_EQ(2, announced);
        EXPECT_TRUE(m_Pauses.empty()) << "a page opened outside does not pause the game";
        EXPECT_FALSE(Flag("AcceptedPublisherTerms"));
        EXPECT_FALSE(Flag("PublisherTermsShown"));

        ASSERT_TRUE(m_Screens.Press(2, 2));
        EXPECT_TRUE(Flag("AcceptedPublisherTerms"));
        EXPECT_EQ(0, m_Screens.ShownAlert()) << "nothing left to draw";
        std::vector<PluginMessage> messages;
        ASSERT_TRUE(GetPluginMessageQueue().TakeAll(messages));
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ("AcceptedTerms", messages[0].methodName);
    }
}

TEST_F(SocialBindingTest, TheViewFindsOnlyAlertsStillOnScreenNewestFirst)
{
    SocialBinding::Shared().OpenInAppWarning();
    _DisplayTOUPPMessageLocal("Title", "Message", "Terms", "Privacy", "Accept");
    EXPECT_EQ(2, m_Screens.ShownAlert());
    ASSERT_NE(nullptr, m_Screens.FindShown(1));
    EXPECT_EQ("In-App Purchases", m_Screens.FindShown(1)->title);
    EXPECT_EQ(3u, m_Screens.FindShown(2)->buttons.size());
    ASSERT_TRUE(m_Screens.Press(2, 2));
    EXPECT_EQ(nullptr, m_Screens.FindShown(2));
    EXPECT_EQ(1, m_Screens.ShownAlert());
    EXPECT_FALSE(m_Screens.Press(2, 2)) << "an alert is pressed once";
    EXPECT_FALSE(m_Screens.Press(1, 1)) << "no such button";
    ASSERT_TRUE(m_Screens.Press(1, 0));
    EXPECT_EQ(0, m_Screens.ShownAlert());
}

TEST_F(SocialBindingTest, OfflineLegalPagesComeFromTheBundle)
{
    m_Connected = false;
    SocialBinding::Shared().OpenPrivacyPolicy();
    EXPECT_EQ("web page ", m_Screens.Shown().back()) << "no local copy: an empty address";
    mkdir((m_Folder + "/Data").c_str(), 0755);
    mkdir((m_Folder + "/Data/Raw").c_str(), 0755);
    std::ofstream(m_Folder + "/Data/Raw/priv_tou.html") << "<html></html>";
    SocialBinding::Shared().OpenPrivacyPolicy();
    EXPECT_EQ("web page file://" + m_Folder + "/Data/Raw/priv_tou.html#textBox_priv", m_Screens.Shown().back());
}

TEST_F(SocialBindingTest, InformationAlertsReuseOneAlertWithoutAcceptance)
{
    SocialBinding::Shared().DisplayAchievementsUnavailable();
    SocialBinding::Shared().OpenNoInternetAlertView();
    ASSERT_EQ(2u, m_Screens.Shown().size());
    EXPECT_EQ("alert 1 tag 0: No Network Connectivity | An Internet connection is required. | OK",
              m_Screens.Shown()[1]);
    ASSERT_TRUE(m_Screens.Press(1, 0));
    EXPECT_FALSE(Flag("AcceptedPublisherTerms"));
    std::vector<PluginMessage> messages;
    EXPECT_FALSE(GetPluginMessageQueue().TakeAll(messages));
}
} // namespace
