#pragma once
// The screens of the social and legal plug-in: alerts with buttons, web pages, the store sheet, the
// leaderboard screen and addresses opened in other applications. Each action is recorded as one line of
// text ("alert 1 tag 33: title | message | A, B, C", "web page URL", ...) for whoever looks; whoever
// draws the alerts reads the newest one on screen (ShownAlert, FindShown) and presses its buttons
// through Press. Main thread only.
#include <functional>
#include <string>
#include <vector>

class SocialScreens
{
  public:
    struct Alert
    {
        int tag = 0;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;          // indexes follow this order
        std::function<void(int button)> onDismiss; // null: an alert without a delegate
    };

    // Shows a new alert and answers its number.
    int ShowAlert(const Alert& alert);
    // Changes an alert's texts and shows it again.
    void ShowAgain(int alert, const std::string& title, const std::string& message);
    // Dismisses a shown alert with one of its buttons; false when no such alert is on screen.
    bool Press(int alert, int button);

    void PresentWebPage(const std::string& address);
    void DismissWebPage();
    void PresentStoreSheet(const std::string& productIdentifier);
    void DismissStoreSheet();
    void PresentLeaderboard(const std::string& category);
    void OpenAddress(const std::string& address);

    bool IsOnScreen(int alert) const;
    // The number of the newest alert still on screen; 0 when none is.
    int ShownAlert() const;
    // That alert while it is on screen; null otherwise.
    const Alert* FindShown(int alert) const;
    const std::vector<std::string>& Shown() const { return m_Shown; }
    void Clear();

  private:
    struct Entry
    {
        int number;
        Alert alert;
        bool onScreen;
    };
    void Record(const Entry& entry);

    std::vector<Entry> m_Alerts;
    std::vector<std::string> m_Shown;
};
