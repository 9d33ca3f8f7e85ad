/*
 * Keeps numbered alerts in m_Alerts and a running log of text lines in m_Shown. ShowAlert adds an
 * entry, Press takes it off screen and runs its delegate, and ShowAgain can bring the same entry
 * back, because a dismissed alert stays in the list until Clear. Pages, sheets and opened
 * addresses leave nothing but their log line.
 */
#include "Platform/Social/SocialScreens.h"

int SocialScreens::ShowAlert(const Alert& alert)
{
    // Numbers start at 1, which leaves 0 free as the "none" of ShownAlert: with two alerts held,
    // the next is 3.
    Entry entry{static_cast<int>(m_Alerts.size()) + 1, alert, true};
    m_Alerts.push_back(entry);
    Record(entry);
    return entry.number;
}

// Tag, buttons and delegate stay as they were, and so does the place in the list: an older alert
// shown again does not become the newest. An unknown number changes nothing.
void SocialScreens::ShowAgain(int alert, const std::string& title, const std::string& message)
{
    for (Entry& entry : m_Alerts)
        if (entry.number == alert)
        {
            entry.alert.title = title;
            entry.alert.message = message;
            entry.onScreen = true;
            Record(entry);
        }
}

bool SocialScreens::Press(int alert, int button)
{
    for (Entry& entry : m_Alerts)
    {
        if (entry.number != alert || !entry.onScreen || button < 0 ||
            button >= static_cast<int>(entry.alert.buttons.size()))
            continue;
        // Cleared before the delegate runs, so a delegate that calls ShowAgain on this alert
        // leaves it on screen.
        entry.onScreen = false;
        // Copied: the delegate may show alerts, which moves the list.
        std::function<void(int)> onDismiss = entry.alert.onDismiss;
        if (onDismiss)
            onDismiss(button);
        return true;
    }
    return false;
}

void SocialScreens::Record(const Entry& entry)
{
    std::string line = "alert " + std::to_string(entry.number) + " tag " + std::to_string(entry.alert.tag) + ": " +
                       entry.alert.title + " | " + entry.alert.message + " |";
    for (size_t i = 0; i < entry.alert.buttons.size(); ++i)
        line += (i == 0 ? " " : ", ") + entry.alert.buttons[i];
    m_Shown.push_back(line);
}

void SocialScreens::PresentWebPage(const std::string& address)
{
    m_Shown.push_back("web page " + address);
}
void SocialScreens::DismissWebPage()
{
    m_Shown.push_back("web page closed");
}
void SocialScreens::PresentStoreSheet(const std::string& product)
{
    m_Shown.push_back("store sheet " + product);
}
void SocialScreens::DismissStoreSheet()
{
    m_Shown.push_back("store sheet closed");
}
void SocialScreens::PresentLeaderboard(const std::string& category)
{
    m_Shown.push_back("leaderboard screen " + category);
}
void SocialScreens::OpenAddress(const std::string& address)
{
    m_Shown.push_back("open " + address);
}

bool SocialScreens::IsOnScreen(int alert) const
{
    for (const Entry& entry : m_Alerts)
        if (entry.number == alert)
            return entry.onScreen;
    return false;
}

void SocialScreens::Clear()
{
    m_Alerts.clear();
    m_Shown.clear();
}

int SocialScreens::ShownAlert() const
{
    // Searched from the back, where the highest numbers are: with 1, 2 and 3 shown and 3
    // dismissed, the answer is 2.
    for (auto entry = m_Alerts.rbegin(); entry != m_Alerts.rend(); ++entry)
        if (entry->onScreen)
            return entry->number;
    return 0;
}

// The pointer leads into m_Alerts, so use it before the next ShowAlert or Clear.
const SocialScreens::Alert* SocialScreens::FindShown(int alert) const
{
    for (const Entry& entry : m_Alerts)
        if (entry.number == alert && entry.onScreen)
            return &entry.alert;
    return nullptr;
}
