#pragma once
// The full-screen web-page overlay with its close button. This platform has no web view: the
// overlay records what it would show (the page asked for, or the error page), so its behaviour can
// be checked. Closing it resumes the player. Main thread.
#include <string>

class WebViewController
{
  public:
    // Shows the overlay with the status bar and starts loading the page.
    void Load(const std::string& url);
    // The close button: hides the overlay and the status bar and resumes the player.
    void Action();
    // The page failed: the error page shows the platform's description as text.
    void DidFailLoadWithError(const std::string& localizedDescription);

    bool IsShown() const { return m_Shown; }
    bool IsStatusBarHidden() const { return m_StatusBarHidden; }
    const std::string& GetRequestedURL() const { return m_RequestedURL; }
    const std::string& GetLoadedHTML() const { return m_LoadedHTML; }

    static std::string ErrorPageHTML(const std::string& localizedDescription);

  private:
    bool m_Shown = false;
    bool m_StatusBarHidden = true;
    std::string m_RequestedURL;
    std::string m_LoadedHTML;
};

// The text with &, <, >, " and ' as HTML character references.
std::string EscapeHTMLText(const std::string& text);
