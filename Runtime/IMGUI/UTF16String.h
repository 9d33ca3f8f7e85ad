#pragma once
// The text of GUI tooltips and titles: UTF-16 code units, either an owned copy or a view of characters
// someone else keeps alive (a managed string during one call). Copies are always owned.
#include <cstdint>
#include <string>

class UTF16String
{
  public:
    UTF16String() = default;
    explicit UTF16String(const char* utf8);
    // A view: `text` must outlive it.
    static UTF16String View(const uint16_t* text, int length);
    static UTF16String Copy(const uint16_t* text, int length);
    UTF16String(const UTF16String& other);
    // Moving keeps a view a view.
    UTF16String(UTF16String&& other) noexcept;
    UTF16String& operator=(const UTF16String& other);
    ~UTF16String();

    const uint16_t* GetText() const { return m_Text; }
    int GetLength() const { return m_Length; }
    bool IsEmpty() const { return m_Length == 0; }
    bool IsOwned() const { return m_Owned; }
    std::string ToUTF8() const;

  private:
    void Assign(const uint16_t* text, int length);
    void Free();

    uint16_t* m_Text = nullptr;
    int m_Length = 0;
    bool m_Owned = false;
};
