/*
 * Keeps the state of a web overlay as plain fields: Load shows it and records the address, a
 * failure fills in an error page, and Action hides it and lets the player run again. Text from
 * outside passes through EscapeHTMLText before it enters the error page.
 */
#include "Runtime/PlatformIOS/Device/WebViewController.h"

#include "Runtime/Player/Startup/PlayerPause.h"

std::string EscapeHTMLText(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        // One pass over the source, so the ampersands of references already written are not
        // escaped again: "a<b" becomes "a&lt;b", while "&lt;" in the source becomes "&amp;lt;".
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

std::string WebViewController::ErrorPageHTML(const std::string& localizedDescription)
{
    // The description comes from the platform (and so from the page's server): text, never markup.
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapeHTMLText(localizedDescription) +
           "</font></center></html>";
}

void WebViewController::Load(const std::string& url)
{
    m_Shown = true;
    m_StatusBarHidden = false;
    m_RequestedURL = url;
    // Drops the error page of an earlier load, so that it isn't taken for this page's content.
    m_LoadedHTML.clear();
}

void WebViewController::Action()
{
    m_Shown = false;
    m_StatusBarHidden = true;
    PlayerSetPause(0);
}

void WebViewController::DidFailLoadWithError(const std::string& localizedDescription)
{
    // Only the content changes; the overlay stays up until Action closes it.
    m_LoadedHTML = ErrorPageHTML(localizedDescription);
}
