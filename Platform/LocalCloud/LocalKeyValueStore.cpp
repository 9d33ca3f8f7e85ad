/*
 * Keeps typed values in memory and moves them to and from one text file. The constructor loads
 * that file; afterwards Set, Get, Has, Delete and DeleteAll work on the map alone, and Save writes
 * the whole map back when something has changed. One mutex guards the map and the dirty flag.
 * Because entries carry their byte lengths, keys and strings may hold spaces or newlines without
 * any escaping.
 */
#include "Platform/LocalCloud/LocalKeyValueStore.h"

#include <cstdio>
#include <cstdlib>

#include "Runtime/Foundation/Files/AtomicFileWrite.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

// The file: per entry "<type> <key length> <value length>\n<key><value text>\n".
namespace
{
// Answers false for an unknown type and for a number that is empty or has trailing characters:
// "12" passes, "12x" leaves `end` at the x and fails. A string is taken as it is, even when empty.
bool ParseValue(int type, const std::string& text, CloudValue& value)
{
    value.type = type;
    char* end = nullptr;
    switch (type)
    {
    case kCloudValueInt:
        value.intValue = static_cast<int>(std::strtol(text.c_str(), &end, 10));
        return !text.empty() && *end == '\0';
    case kCloudValueFloat:
        value.floatValue = std::strtof(text.c_str(), &end);
        return !text.empty() && *end == '\0';
    case kCloudValueString:
        value.stringValue = text;
        return true;
    default:
        return false;
    }
}
} // namespace

LocalKeyValueStore::LocalKeyValueStore(const std::string& path) : m_Path(path)
{
    // Load takes no lock, which holds only while no other thread can reach the object, as here.
    Load();
}

void LocalKeyValueStore::Load()
{
    std::string text;
    if (!IsRegularFile(m_Path) || !ReadStringFromFile(&text, m_Path))
        return;
    size_t position = 0;
    while (position < text.size())
    {
        int type = 0;
        unsigned long keyLength = 0, valueLength = 0;
        const size_t lineEnd = text.find('\n', position);
        const std::string header =
            lineEnd == std::string::npos ? std::string() : text.substr(position, lineEnd - position);
        // Each length is held against the file size first, so the sum in the last test cannot wrap
        // around. A missing newline gives an empty header, which fails the sscanf test before
        // `lineEnd` enters any arithmetic.
        if (std::sscanf(header.c_str(), "%d %lu %lu", &type, &keyLength, &valueLength) != 3 ||
            keyLength > text.size() || valueLength > text.size() ||
            keyLength + valueLength + 1 > text.size() - lineEnd - 1)
        {
            NORVO_ERROR(
                Format("The cloud key-value file '%s' is damaged; the store starts empty", m_Path.c_str()).c_str());
            m_Values.clear();
            return;
        }
        // Say a 5-character header announces a 4-byte key and a 2-byte value: the key starts at 6,
        // the value at 10, and the next header at 6 + 4 + 2 + 1 = 13, past the closing newline.
        position = lineEnd + 1;
        const std::string key = text.substr(position, keyLength);
        CloudValue value;
        if (!ParseValue(type, text.substr(position + keyLength, valueLength), value))
        {
            NORVO_ERROR(Format("The cloud key-value file '%s' has a bad value for '%s'; the store starts empty",
                               m_Path.c_str(), key.c_str())
                            .c_str());
            m_Values.clear();
            return;
        }
        m_Values[key] = value;
        position += keyLength + valueLength + 1;
    }
}

void LocalKeyValueStore::Set(const std::string& key, const CloudValue& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values[key] = value;
    m_Dirty = true;
}

CloudValue LocalKeyValueStore::Get(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values.find(key);
    return found == m_Values.end() ? CloudValue() : found->second;
}

bool LocalKeyValueStore::Has(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Values.count(key) != 0;
}

CloudValue LocalKeyValueStore::Delete(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        return CloudValue();
    CloudValue old = found->second;
    m_Values.erase(found);
    m_Dirty = true;
    return old;
}

void LocalKeyValueStore::DeleteAll()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values.clear();
    m_Dirty = true;
}

bool LocalKeyValueStore::Save()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Dirty)
        return true;
    std::string text;
    for (const auto& entry : m_Values)
    {
        const std::string valueText = CloudValueText(entry.second);
        text += Format("%d %zu %zu\n", entry.second.type, entry.first.size(), valueText.size());
        text += entry.first + valueText + "\n";
    }
    if (!WriteFileAtomically(m_Path, text))
    {
        NORVO_ERROR(Format("The cloud key-value file '%s' could not be written", m_Path.c_str()).c_str());
        return false;
    }
    // Cleared only after a successful write, so a failed Save is tried again by the next call.
    m_Dirty = false;
    return true;
}
