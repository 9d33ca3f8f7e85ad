#include "Tests/Platform/LocalCloud/LocalCloudFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

void LocalCloudTest::SetUp()
{
    char pattern[] = "/tmp/norvo_localcloud_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_Container = pattern;
    LocalCloud::Setup setup;
    setup.container = m_Container;
    setup.post = [this](const char* method, const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Posted.push_back({method, text});
    };
    m_Cloud.reset(new LocalCloud(setup));
}

void LocalCloudTest::TearDown()
{
    m_Cloud.reset();
    std::error_code error;
    std::filesystem::remove_all(m_Container, error);
}

std::vector<PostedMessage> LocalCloudTest::Take()
{
    m_Cloud->Drain();
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<PostedMessage> taken;
    taken.swap(m_Posted);
    return taken;
}

std::vector<std::string> LocalCloudTest::TakeStatuses()
{
    std::vector<std::string> statuses;
    for (const PostedMessage& message : Take())
        if (message.method == "DocumentStatusDidChange")
            statuses.push_back(message.text);
    return statuses;
}

void LocalCloudTest::WriteFile(const std::string& relative, const std::string& contents)
{
    const std::filesystem::path path = Documents() + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string LocalCloudTest::ReadFile(const std::string& relative)
{
    std::ifstream in(Documents() + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LocalCloudTest::Contents(long id)
{
    void* buffer = nullptr;
    const long count = m_Cloud->ReadContents(id, &buffer);
    if (count < 0)
        return "<none>";
    std::string contents(static_cast<const char*>(buffer), size_t(count));
    std::free(buffer);
    return contents;
}
