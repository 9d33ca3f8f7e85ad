#include "tools/GameContent/TextTable.h"

#include <set>
#include <sstream>

namespace
{
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string EscapeXml(const std::string& text)
{
    std::string out;
    for (char c : text)
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    return out;
}

// "\n" and "\\"; false on any other escape.
bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size() || (text[i + 1] != 'n' && text[i + 1] != '\\'))
            return false;
        out += text[++i] == 'n' ? '\n' : '\\';
    }
    return true;
}
// UTF-8 text with its code points in reverse order; a stray continuation byte stays with the code
// point before it.
std::string ReverseCodePoints(const std::string& text)
{
    std::string out;
    size_t end = text.size();
    while (end > 0)
    {
        size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        out.append(text, start, end - start);
        end = start;
    }
    return out;
}

// Each line of the text with its code points reversed, the lines kept in their order. The service
// reverses the whole text back before it shapes it, which turns the lines last first; the text mesh's
// right-to-left wrap reads the text from its end and so puts the first line back on top.
std::string ReverseEachLine(const std::string& text)
{
    std::string out;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find('\n', start);
        out += ReverseCodePoints(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return out;
        out += '\n';
        start = end + 1;
    }
}
} // namespace

bool CompileTextTable(const std::string& source, const std::string& origin, bool reversed, std::string& xml,
                      std::string& error)
{
    std::istringstream stream(source);
    std::string line;
    int lineNumber = 0;
    std::set<std::string> keys;
    xml = "<texts>";
    while (std::getline(stream, line))
    {
        ++lineNumber;
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        const size_t equals = trimmed.find('=');
        const std::string key = Trim(trimmed.substr(0, equals));
        std::string text;
        auto fail = [&](const std::string& reason)
        {
            error = origin + ":" + std::to_string(lineNumber) + ": " + reason;
            return false;
        };
        if (equals == std::string::npos || key.empty() || key.find_first_of(" \t") != std::string::npos)
            return fail("expected '<key> = <text>', the key without spaces");
        if (!Unescape(Trim(trimmed.substr(equals + 1)), text))
            return fail("a backslash starts '\\n' or '\\\\' only");
        if (!keys.insert(key).second)
            return fail("key '" + key + "' is given twice");
        if (reversed)
            text = ReverseEachLine(text);
        // The service decodes the document, then its entities once more: the text is escaped twice.
        xml += "<entry key='" + EscapeXml(key) + "'>" + EscapeXml(EscapeXml(text)) + "</entry>";
    }
    xml += "</texts>";
    return true;
}
