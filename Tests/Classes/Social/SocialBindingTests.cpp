/*
 * Drives the social plug-in's exported functions and the shared SocialBinding behind them, then
 * reads the results from recorded screens, stored defaults and the plug-in message queue. The
 * fixture installs a binding whose collaborators are its own members, and several tests replace it
 * with one set up for another kind of shell. Button presses are simulated through
 * SocialScreens::Press, which leads back into the binding. Binding and queue are shared by the
 * process, so they are reset around the tests. The DesktopBrowser tests check the address filter
 * and launch a script that stands as the desktop's opener.
 */
#include "Classes/Social/SocialBinding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "Classes/Social/DesktopBrowser.h"
#include "Platform/Social/SocialScreens.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Runtime/Player/Prefs/UserDefaults.h"
#include "Runtime/Player/Prefs/UserDefaultsValue.h"

// C linkage carries no parameter types in the symbol, so the linker would not notice if these
// declarations drifted from the definitions; they have to be kept in step by hand.
extern "C" void _DisplayTOUPP();
extern "C" void _DisplayMorePublisherGames();
extern "C" void _DisplayRateThisGame();
extern "C" void _DisplayTOUPPMessageLocal(const char*, const char*, const char*, const char*, const char*);

namespace
{
// Gives a test its own folder, defaults store and recorded screens, and points the shared binding
// at them. The binding holds raw pointers and callbacks into this object, so it must not be used
// with them after TearDown.
class SocialBindingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A writable array is needed because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/norvo_social_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
        // The store lies in the new folder, so no acceptance recorded by an earlier test can
        // suppress a dialog here.
        m_Defaults.reset(new UserDefaults(m_Folder + "/defaults"));
        SocialBinding::Setup setup;
        setup.screens = &m_Screens;
        setup.defaults = m_Defaults.get();
        setup.setPaused = [this](bool paused) { m_Pauses.push_back(paused); };
        setup.connected = [this] { return m_Connected; };
        setup.bundlePath = m_Folder;
        SocialBinding::InstallShared(setup);
        // The queue outlives a single test; messages left in it would spoil the exact counts
        // checked later, so they are taken out and dropped.
        std::vector<PluginMessage> drained;
        GetPluginMessageQueue().TakeAll(drained);
    }
    void TearDown() override
    {
        // An empty setup replaces the binding's pointers and lambdas before the members they refer
        // to are destroyed.
        SocialBinding::InstallShared(SocialBinding::Setup());
        // rmdir removes just empty folders, so files go first and folders from the inside out.
        // Tests that made no Data folder let these calls fail, and the results are ignored.
        std::remove((m_Folder + "/defaults").c_str());
        std::remove((m_Folder + "/Data/Raw/priv_tou.html").c_str());
        rmdir((m_Folder + "/Data/Raw").c_str());
        rmdir((m_Folder + "/Data").c_str());
        rmdir(m_Folder.c_str());
    }
    // A missing key and a stored zero both read as false, so a false result does not tell whether
    // the flag was ever written.
    bool Flag(const char* key)
    {
        UserDefaultsValue value;
        return m_Defaults->GetValue(key, value) && value.IntValue() != 0;
    }
    int LastAlert() { return static_cast<int>(m_Screens.Shown().size()); }

    std::string m_Folder;
    std::unique_ptr<UserDefaults> m_Defaults;
    SocialScreens m_Screens;
    // Pause requests in the order they arrived, true for pausing and false for resuming.
    std::vector<bool> m_Pauses;
    // Read through a lambda at the time of the call, so a test can go offline after the binding is
    // installed.
    bool m_Connected = true;
};

TEST_F(SocialBindingTest, AcceptingTheTermsRecordsThemAndTellsTheTitleScreen)
{
    _DisplayTOUPP();
    // Shown() is a running record: entries stay after their alert is answered, so its size counts
    // what has been shown, not what is visible now.
    ASSERT_EQ(1u, m_Screens.Shown().size());
    EXPECT_EQ("alert 1 tag 33:  | By using this game, you agree to Brindlewood's Terms of Use and Privacy Policy. | "
              "Terms of Use, Privacy Policy, Accept",
              m_Screens.Shown()[0]);
    // Alerts are numbered from 1 and buttons from 0, so this presses the third button, Accept, on
    // the first alert.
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
    // The null second text appears as an empty field between the bars. The new alert gets number 2
    // although the first is long gone.
    _DisplayTOUPPMessageLocal("Hello", nullptr, "T", "P", "A");
    EXPECT_EQ("alert 2 tag 33: Hello |  | T, P, A", m_Screens.Shown().back()) << "the local texts show anyway";
}

TEST_F(SocialBindingTest, ABindingThatAcceptsAtOnceAnswersTheDialogAsItShows)
{
    // This setup names no pause, connection or alert callback, so the path through the dialog here
    // has to work without them.
    SocialBinding::Setup setup;
    setup.screens = &m_Screens;
    setup.defaults = m_Defaults.get();
    setup.acceptsAtOnce = true;
    SocialBinding::InstallShared(setup);
    _DisplayTOUPPMessageLocal("Terms", "Accept them", "T", "P", "A");
    ASSERT_EQ(1u, m_Screens.Shown().size());
    // The alert is recorded and then answered within the call above, without a Press from the
    // test.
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
    // Button 1 is the privacy link, button 0 the terms link; they open the same page at different
    // anchors.
    ASSERT_TRUE(m_Screens.Press(1, 1));
    EXPECT_EQ("web page https://www.brindlewood.example.com/legal#textBox_priv", m_Screens.Shown().back());
    SocialBinding::Shared().CloseWebView();
    EXPECT_EQ("web page closed", m_Screens.Shown().back());
    EXPECT_FALSE(Flag("PublisherTermsShown"));

    _DisplayTOUPPMessageLocal("Title", "Message", "Terms", "Privacy", "Accept");
    ASSERT_TRUE(m_Screens.Press(2, 0));
    EXPECT_EQ("web page https://www.brindlewood.example.com/legal#textBox_tou_a", m_Screens.Shown().back());
    // While the page is open this flag remembers that a dialog is waiting to return. Closing the
    // page clears it and shows the stored texts again as a new alert with number 3.
    EXPECT_TRUE(Flag("PublisherTermsShown"));
    SocialBinding::Shared().CloseWebView();
    EXPECT_FALSE(Flag("PublisherTermsShown"));
    EXPECT_EQ("alert 3 tag 33: Title | Message | Terms, Privacy, Accept", m_Screens.Shown().back());
    // Two pages were opened and closed, and each pair gives true and then false, so the game
    // resumes even though the dialog is back on screen.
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
        // Starts the record and the alert numbers afresh, which is why both cases can expect the
        // dialog as alert 1 and its return as alert 2.
        m_Screens.Clear();
        // The previous case ended by accepting, and the built-in dialog stays away once the terms
        // are accepted.
        m_Defaults->SetBool("AcceptedPublisherTerms", false);
        // The callbacks below capture this counter and the address list by reference, so the
        // binding must be replaced before it is used beyond this iteration; the next InstallShared
        // or TearDown does that.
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

        // Pressing a link answers alert 1, so the dialog has to be shown anew; that makes it alert
        // 2 and raises the announcement count to 2.
        ASSERT_TRUE(m_Screens.Press(1, 0));
        EXPECT_EQ((std::vector<std::string>{"https://www.brindlewood.example.com/legal#textBox_tou_a"}), opened);
        EXPECT_EQ(c.shown, m_Screens.Shown().back()) << "the dialog is back after its page";
        EXPECT_EQ(2, m_Screens.ShownAlert());
        EXPECT_EQ(2, announced);
        EXPECT_TRUE(m_Pauses.empty()) << "a page opened outside does not pause the game";
        EXPECT_FALSE(Flag("AcceptedPublisherTerms"));
        // No page inside the program remains to be closed, so nothing may be left waiting for a
        // CloseWebView call.
        EXPECT_FALSE(Flag("PublisherTermsShown"));

        ASSERT_TRUE(m_Screens.Press(2, 2));
        EXPECT_TRUE(Flag("AcceptedPublisherTerms"));
        EXPECT_EQ(0, m_Screens.ShownAlert()) << "nothing left to draw";
        std::vector<PluginMessage> messages;
        // Taking the messages here also empties the queue, so the next case again finds exactly
        // one.
        ASSERT_TRUE(GetPluginMessageQueue().TakeAll(messages));
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ("AcceptedTerms", messages[0].methodName);
    }
}

// Where pages open outside the program there is no store sheet to close: the publisher's games and the
// rate link open as addresses, and the game is never paused with nothing on screen to resume it.
TEST_F(SocialBindingTest, TheStorePagesOpenOutsideWithoutPausingWhereTheyCan)
{
    std::vector<std::string> opened;
    SocialBinding::Setup setup;
    setup.screens = &m_Screens;
    setup.defaults = m_Defaults.get();
    setup.setPaused = [this](bool paused) { m_Pauses.push_back(paused); };
    setup.openAddress = [&opened](const std::string& address) { opened.push_back(address); };
    SocialBinding::InstallShared(setup);
    _DisplayMorePublisherGames();
    _DisplayRateThisGame();
    // Asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(2u, opened.size());
    EXPECT_NE(std::string::npos, opened[0].find("284882218")) << opened[0] << ": the publisher's artist";
    EXPECT_TRUE(IsOpenableWebAddress(opened[0])) << opened[0];
    EXPECT_NE(std::string::npos, opened[1].find("write-review")) << opened[1] << ": the game's review page";
    EXPECT_TRUE(m_Pauses.empty());
    // A sheet that was opened and closed again would still have left its line in the record, so
    // the whole record is searched.
    for (const std::string& line : m_Screens.Shown())
        EXPECT_EQ(std::string::npos, line.find("store sheet")) << line;
}

TEST_F(SocialBindingTest, TheViewFindsOnlyAlertsStillOnScreenNewestFirst)
{
    // Becomes alert 1 and stays unanswered beneath the terms dialog, which becomes alert 2.
    SocialBinding::Shared().OpenInAppWarning();
    _DisplayTOUPPMessageLocal("Title", "Message", "Terms", "Privacy", "Accept");
    EXPECT_EQ(2, m_Screens.ShownAlert());
    // FindShown returns null for an alert that is no longer on screen, so the pointer is checked
    // before it is used.
    ASSERT_NE(nullptr, m_Screens.FindShown(1));
    EXPECT_EQ("In-App Purchases", m_Screens.FindShown(1)->title);
    EXPECT_EQ(3u, m_Screens.FindShown(2)->buttons.size());
    ASSERT_TRUE(m_Screens.Press(2, 2));
    EXPECT_EQ(nullptr, m_Screens.FindShown(2));
    EXPECT_EQ(1, m_Screens.ShownAlert());
    EXPECT_FALSE(m_Screens.Press(2, 2)) << "an alert is pressed once";
    // A refused press changes nothing: alert 1 can still be answered with its one button on the
    // next line, after which ShownAlert falls to 0.
    EXPECT_FALSE(m_Screens.Press(1, 1)) << "no such button";
    ASSERT_TRUE(m_Screens.Press(1, 0));
    EXPECT_EQ(0, m_Screens.ShownAlert());
}

TEST_F(SocialBindingTest, OfflineLegalPagesComeFromTheBundle)
{
    m_Connected = false;
    SocialBinding::Shared().OpenPrivacyPolicy();
    EXPECT_EQ("web page ", m_Screens.Shown().back()) << "no local copy: an empty address";
    // mkdir creates a single level, so the parent folder has to come first.
    mkdir((m_Folder + "/Data").c_str(), 0755);
    mkdir((m_Folder + "/Data/Raw").c_str(), 0755);
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the binding looks for it.
    std::ofstream(m_Folder + "/Data/Raw/priv_tou.html") << "<html></html>";
    SocialBinding::Shared().OpenPrivacyPolicy();
    EXPECT_EQ("web page file://" + m_Folder + "/Data/Raw/priv_tou.html#textBox_priv", m_Screens.Shown().back());
}

TEST_F(SocialBindingTest, InformationAlertsReuseOneAlertWithoutAcceptance)
{
    // The second call takes over the first alert: both records carry number 1. Tag 0 in place of
    // 33 marks it as no terms dialog, so answering it stores no acceptance and queues no message.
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

namespace
{
// Only web and file addresses of plain characters reach the desktop's opener, as one argument.
TEST(DesktopBrowser, OnlyWebAndFileAddressesWithoutSpacesAreOpenable)
{
    struct Case
    {
        const char* address;
        bool openable;
    };
    // The scheme must be http, https or file. "--help" would look like an option to the opener,
    // and a blank or line break could be taken for the end of the address.
    const Case cases[] = {
        {"https://www.brindlewood.example.com/legal#textBox_priv", true},
        {"http://example.com/a?b=c", true},
        {"file:///opt/game/Data/Raw/priv_tou.html#textBox_tou_a", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"ftp://example.com/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.openable, IsOpenableWebAddress(c.address)) << c.address;
}

// With a desktop and an opener on the PATH the address is handed over whole, as the one argument; without
// a desktop nothing starts and the caller is told so.
TEST(DesktopBrowser, TheOpenerGetsTheAddressAsItsOneArgumentOnlyOnADesktop)
{
    char pattern[] = "/tmp/norvo_browser_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string opener = folder + "/xdg-open", record = folder + "/arguments";
    {
        // The inner block closes the script before it is run; a file still open for writing may
        // not be executable.
        std::ofstream script(opener);
        // Writes the argument count and then the arguments, each followed by a bar, so an address
        // split in two would begin with "2|". The record is written under another name and then
        // renamed, so the waiting loop cannot read a half-written line.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record << ".part'\nmv '" << record << ".part' '"
               << record << "'\n";
    }
    chmod(opener.c_str(), 0700);
    const char* oldPath = getenv("PATH");
    const char* oldDisplay = getenv("DISPLAY");
    // Copies are taken because the pointers from getenv may not survive the setenv calls that
    // follow.
    const std::string savedPath = oldPath ? oldPath : "", savedDisplay = oldDisplay ? oldDisplay : "";
    // The test's folder comes first, so its xdg-open is found before an installed one; the system
    // folders stay for the script's mv.
    setenv("PATH", (folder + ":/usr/bin:/bin").c_str(), 1);
    unsetenv("DISPLAY");
    const std::string address = "https://www.brindlewood.example.com/legal#textBox_priv";
    EXPECT_FALSE(OpenInDesktopBrowser(address)) << "no desktop";
    setenv("DISPLAY", ":0", 1);
    EXPECT_FALSE(OpenInDesktopBrowser("javascript:alert(1)"));
    EXPECT_TRUE(OpenInDesktopBrowser(address));
    std::string seen;
    // The opener may still be running after the call returned, so the record is polled up to 200
    // times at 10 ms, about two seconds in total.
    for (int i = 0; i < 200 && seen.empty(); ++i)
    {
        usleep(10000);
        std::ifstream in(record);
        std::getline(in, seen);
    }
    EXPECT_EQ("1|" + address + "|", seen);
    setenv("PATH", savedPath.c_str(), 1);
    // An unset DISPLAY is removed again, not set to "", so later code sees the same state as
    // before.
    if (oldDisplay)
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
    std::remove(record.c_str());
    std::remove(opener.c_str());
    rmdir(folder.c_str());
}
} // namespace

// Where no browser opens a link of the terms dialog, its address shows as text in front of the dialog,
// which is there again once the address is put away.
TEST_F(SocialBindingTest, AnAddressShownAsTextStandsInFrontOfTheTermsDialog)
{
    m_Defaults->SetBool("AcceptedPublisherTerms", false);
    SocialBinding::Setup setup;
    setup.screens = &m_Screens;
    setup.defaults = m_Defaults.get();
    // Shared() is looked up when a link is pressed, not here, so it reaches the binding installed
    // on the next line.
    setup.openAddress = [](const std::string& address) { SocialBinding::Shared().ShowAddress(address); };
    SocialBinding::InstallShared(setup);
    _DisplayTOUPPMessageLocal("Title", "Message", "Terms", "Privacy", "Accept");
    ASSERT_TRUE(m_Screens.Press(1, 1));
    // The number is asked for instead of assumed, because one press puts both the address and the
    // returning dialog on screen.
    const int shown = m_Screens.ShownAlert();
    const SocialScreens::Alert* alert = m_Screens.FindShown(shown);
    ASSERT_NE(nullptr, alert);
    EXPECT_EQ("https://www.brindlewood.example.com/legal#textBox_priv", alert->message);
    ASSERT_TRUE(m_Screens.Press(shown, 0));
    // Once the address is dismissed, the foremost alert must be a terms dialog again, recognised
    // by tag 33.
    const SocialScreens::Alert* dialog = m_Screens.FindShown(m_Screens.ShownAlert());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(33, dialog->tag) << "the dialog again, to accept";
}
