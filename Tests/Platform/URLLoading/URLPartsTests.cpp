#include <gtest/gtest.h>

#include "Platform/URLLoading/URLParts.h"

namespace
{
struct UserInfoCase
{
    const char* url;
    const char* user;
    const char* password;
    const char* withoutUserInfo;
};

const UserInfoCase kUserInfoCases[] = {
    // The query survives, unlike a rebuild from scheme, host, port, path and fragment alone.
    {"http://user:secret@host:8080/a/b.txt?x=1&y=2#part", "user", "secret", "http://host:8080/a/b.txt?x=1&y=2#part"},
    {"https://bob@host/x", "bob", "", "https://host/x"},
    // Escaped and unescaped "@" in the password: the last "@" ends the user info.
    {"http://u:p%40ss@host/", "u", "p@ss", "http://host/"},
    {"http://u:p@ss@host/?q", "u", "p@ss", "http://host/?q"},
    {"http://u:p@[::1]:81/z", "u", "p", "http://[::1]:81/z"},
    {"HTTP://u:p@Host", "u", "p", "http://Host"},
    {"http://host/path?q=a@b", "", "", "http://host/path?q=a@b"},
};

TEST(URLUserInfo, TakesTheCredentialsOutAndKeepsEverythingElse)
{
    for (const UserInfoCase& c : kUserInfoCases)
    {
        SCOPED_TRACE(c.url);
        URLParts parts;
        ASSERT_TRUE(ParseURL(c.url, parts));
        EXPECT_EQ(parts.user, c.user);
        EXPECT_EQ(parts.password, c.password);
        EXPECT_EQ(URLWithoutUserInfo(c.url), c.withoutUserInfo);
    }
}

TEST(URLParts, TextThatIsNoURLComesBackUnchangedAndPortsDefaultByScheme)
{
    URLParts parts;
    EXPECT_FALSE(ParseURL("not a url", parts));
    EXPECT_EQ(URLWithoutUserInfo("not a url"), "not a url");
    EXPECT_FALSE(ParseURL("http://host:80x/", parts));
    EXPECT_FALSE(ParseURL("http://u:p@host:8x:/a", parts)) << "the host would keep a colon";

    ASSERT_TRUE(ParseURL("https://host/", parts));
    EXPECT_EQ(EffectivePort(parts), 443);
    ASSERT_TRUE(ParseURL("http://host/", parts));
    EXPECT_EQ(EffectivePort(parts), 80);
    ASSERT_TRUE(ParseURL("http://host:8123/", parts));
    EXPECT_EQ(EffectivePort(parts), 8123);
}
} // namespace
