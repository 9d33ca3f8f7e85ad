#include <gtest/gtest.h>

#include "Runtime/Foundation/Streams/UrlForLog.h"

TEST(StreamsUrlForLog, DropsCredentialsQueryAndFragment)
{
    struct Case
    {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"https://cdn.example/bundles/a.norvo3d", "https://cdn.example/bundles/a.norvo3d"},
        {"https://user:secret@cdn.example/a?token=abc#part", "https://cdn.example/a"},
        {"http://user@cdn.example:8080/a@b", "http://cdn.example:8080/a@b"},
        {"https://cdn.example?key=1", "https://cdn.example"},
        {"ftp://a:b@host", "ftp://host"},
        {"file:///var/data/a.norvo3d", "file:///var/data/a.norvo3d"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.logged, UrlForLog(c.url)) << c.url;
}
