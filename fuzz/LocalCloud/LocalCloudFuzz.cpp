// Feeds arbitrary bytes to the local cloud: the key-value file it starts from, then document calls on
// names and destinations from the input. Whatever the names, nothing outside the cloud's container and
// the local folder may change (a sentinel beside them must stay and no new entry may appear beside
// them), and the key-value file the cloud leaves loads and saves back to the same bytes.
// Input: a 16-bit length and the key-value file, then calls: a call byte, a name (a length byte and its
// bytes), and for writes, copies and moves a second such string.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/LocalCloud/LocalCloud.h"
#include "Platform/LocalCloud/LocalKeyValueStore.h"

namespace fs = std::filesystem;

namespace
{
// top/outside/sentinel beside top/box/{cloud, local}: a name that leaves either folder by one or two
// levels lands in box or top.
std::string s_Top;
std::string s_Box;

const char kSentinel[] = "keep";

class Input
{
  public:
    Input(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool AtEnd() const { return m_Position >= m_Size; }
    uint8_t Byte() { return AtEnd() ? 0 : m_Data[m_Position++]; }
    std::string Bytes(size_t length)
    {
        length = std::min(length, m_Size - m_Position);
        std::string text(reinterpret_cast<const char*>(m_Data + m_Position), length);
        m_Position += length;
        return text;
    }
    std::string Text() { return Bytes(Byte()); }

  private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

void FreshFolders()
{
    std::error_code error;
    fs::remove_all(s_Box, error);
    fs::create_directories(s_Box + "/cloud", error);
    fs::create_directories(s_Box + "/local", error);
}

// Statuses, existence flags and buffers outlive the cloud: its worker writes them until it is destroyed.
uint8_t s_Flag;

void Call(LocalCloud& cloud, long& id, Input& input)
{
    const uint8_t call = input.Byte();
    const std::string name = input.Text();
    switch (call % 16)
    {
    case 0:
    case 1:
        id = cloud.Prepare(name, call % 2 == 1);
        break;
    case 2:
    {
        const std::string bytes = input.Text();
        cloud.Write(id, bytes.data(), bytes.size());
        break;
    }
    case 3:
        cloud.Open(id);
        break;
    case 4:
        cloud.Create(id);
        break;
    case 5:
        cloud.CreateOrOpen(id);
        break;
    case 6:
        cloud.Delete(id, &s_Flag);
        break;
    case 7:
        cloud.GetExistence(id, &s_Flag);
        break;
    case 8:
        cloud.Copy(id, input.Text(), call & 0x10);
        break;
    case 9:
        cloud.Move(id, input.Text(), call & 0x10);
        break;
    case 10:
        cloud.CopyCloudToLocal(id, call & 0x10);
        break;
    case 11:
        cloud.CopyLocalToCloud(id, call & 0x10);
        break;
    case 12:
    {
        CloudValue value;
        value.type = kCloudValueString;
        value.stringValue = input.Text();
        cloud.Store().Set(name, value);
        break;
    }
    case 13:
        cloud.Store().Delete(name);
        break;
    case 14:
        cloud.Dismiss(id);
        break;
    default:
    {
        cloud.Drain();
        void* buffer = nullptr;
        if (cloud.ReadContents(id, &buffer) >= 0)
            std::free(buffer);
        break;
    }
    }
}

void WriteSeeds(const std::string& directory)
{
    const std::string store = "3 5 4\ncoinsgold\n1 5 2\nlevel12\n2 4 3\nrate0.5\n";
    std::string seed;
    seed += static_cast<char>(store.size() & 0xFF);
    seed += static_cast<char>(store.size() >> 8);
    seed += store;
    const auto text = [&seed](const std::string& s)
    {
        seed += static_cast<char>(s.size());
        seed += s;
    };
    seed += '\0', text("save.dat");
    seed += '\2', text(""), text("progress");
    seed += '\3', text("");
    seed += '\x0a', text("");
    seed += '\x08', text(""), text("backup/save.dat");
    seed += '\1', text("backup");
    seed += '\x0f', text("");
    seed += '\x0c', text("name"), text("Ada");
    seed += '\x0d', text("coins");
    FuzzSupport::WriteSeed(directory, "calls", std::vector<uint8_t>(seed.begin(), seed.end()));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    char top[] = "/tmp/norvo-cloud-fuzz-XXXXXX";
    if (!mkdtemp(top))
        std::abort();
    s_Top = top;
    s_Box = s_Top + "/box";
    fs::create_directories(s_Top + "/outside");
    WriteFile(s_Top + "/outside/sentinel", kSentinel);
    FreshFolders();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FreshFolders();
    Input input(data, size);
    const size_t storeLength = input.Byte() | (input.Byte() << 8);
    const std::string storePath = s_Box + "/cloud/KeyValueStore.dat";
    WriteFile(storePath, input.Bytes(storeLength));
    {
        LocalCloud cloud({s_Box + "/cloud", nullptr});
        cloud.SetPersistentDataPath(s_Box + "/local");
        long id = 0;
        for (int calls = 0; calls < 64 && !input.AtEnd(); ++calls)
            Call(cloud, id, input);
    }
    FuzzSupport::Require(ReadFile(s_Top + "/outside/sentinel") == kSentinel);
    FuzzSupport::Require(Names(s_Top) == std::set<std::string>({"box", "outside"}));
    FuzzSupport::Require(Names(s_Top + "/outside") == std::set<std::string>({"sentinel"}));
    FuzzSupport::Require(Names(s_Box) == std::set<std::string>({"cloud", "local"}));

    // A file the store wrote loads and, saved again, gives the same bytes.
    {
        LocalKeyValueStore store(storePath);
        store.Set("fuzz", CloudValue());
        store.Delete("fuzz");
        store.Save();
    }
    const std::string saved = ReadFile(storePath);
    {
        LocalKeyValueStore store(storePath);
        store.Set("fuzz", CloudValue());
        store.Delete("fuzz");
        store.Save();
    }
    FuzzSupport::Require(ReadFile(storePath) == saved);
    return 0;
}
