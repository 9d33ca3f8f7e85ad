/*
 * Keeps messages in a set whose comparison both sorts them and decides which count as duplicates.
 */
#include "Runtime/Shading/ShaderErrors.h"

#include <tuple>

// The keep flag takes no part, so when an equal message is already present its own flag stands and
// the newcomer's is lost.
bool ShaderErrors::Message::operator<(const Message& other) const
{
    return std::tie(warning, platform, line, code, text) <
           std::tie(other.warning, other.platform, other.line, other.code, other.text);
}

void ShaderErrors::Add(const std::string& text, int line, bool warning, bool keep)
{
    Message message;
    message.text = text;
    message.line = line;
    message.warning = warning;
    message.keep = keep;
    m_Messages.insert(message);
}

void ShaderErrors::Clear()
{
    // erase returns the following iterator, so the walk survives removals.
    for (std::set<Message>::iterator it = m_Messages.begin(); it != m_Messages.end();)
        it = it->keep ? std::next(it) : m_Messages.erase(it);
}

bool ShaderErrors::HasErrors() const
{
    // Errors order first.
    return !m_Messages.empty() && !m_Messages.begin()->warning;
}

void AddShaderError(ShaderErrors& errors, const std::string& text, int line, bool warning, bool keep)
{
    errors.Add(text, line, warning, keep);
}
