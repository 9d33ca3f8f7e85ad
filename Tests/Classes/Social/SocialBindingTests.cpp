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
