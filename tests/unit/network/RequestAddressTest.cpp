#include "RequestAddress.h"
#include "HttpError.h"

#include <gtest/gtest.h>

using namespace Brivane;

TEST(RequestAddressTest, AcceptsSecureAddresses)
{
    for (const char* text : {"https://host", "HTTPS://host/path?query#part", "https://[::1]:8443/",
                             "https://host/a b", "https://host/\xe6\x96\xb0.bin"}) {
        EXPECT_EQ(RequestAddress::parse(text).error, 0) << text;
    }
    EXPECT_EQ(RequestAddress::parse("https://host/\xe6\x96\xb0 b").url.toEncoded(),
              "https://host/%E6%96%B0%20b");
}

TEST(RequestAddressTest, RefusesOtherSchemes)
{
    for (const char* text : {"http://host/", "ftp://host/", "file:///etc/passwd", "data:,x",
                             "javascript:x", "qrc:/x"}) {
        EXPECT_EQ(RequestAddress::parse(text).error, HttpError::UnsupportedScheme) << text;
    }
}

TEST(RequestAddressTest, RefusesInvalidAddresses)
{
    for (const char* text : {"", " ", "host", "/path", "//host/path", "https:", "https://",
                             "https:///path", "https://host:port/", "https://ho st/", "://"}) {
        EXPECT_EQ(RequestAddress::parse(text).error, HttpError::InvalidUrl) << text;
    }
}

TEST(RequestAddressTest, TheAddressInTheLogHasNoSecrets)
{
    EXPECT_EQ(RequestAddress::loggable(QUrl("https://user:word@host:1/path?token=1#part")),
              "https://host:1/path");
}
