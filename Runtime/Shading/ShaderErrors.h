#pragma once
// The message list of one shader, shared by the parse, the conversion and GPU program creation.
// An ordered set: errors before warnings, then by line, then by text; a message equal to one
// already present adds nothing. Owned by the caller; outlives parses.
#include <set>
#include <string>

class ShaderErrors
{
  public:
    struct Message
    {
        std::string text;
        std::string file;     // no producer fills these two
        std::string platform; // (the second of them orders)
        int code = -1;
        int line = 0;
        bool warning = false;
        bool keep = false;

        bool operator<(const Message& other) const;
    };

    void Add(const std::string& text, int line, bool warning, bool keep = false);
    // Removes every message that is not kept.
    void Clear();
    bool HasErrors() const;
    bool IsEmpty() const { return m_Messages.empty(); }
    size_t Count() const { return m_Messages.size(); }
    const std::set<Message>& GetMessages() const { return m_Messages; }

  private:
    std::set<Message> m_Messages;
};

void AddShaderError(ShaderErrors& errors, const std::string& text, int line, bool warning, bool keep = false);
