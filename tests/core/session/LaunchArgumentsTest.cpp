/*
 * Tests CatalogArguments, which turns launch arguments into local file paths. Absolute paths pass
 * unchanged, and relative names are joined to the given base folder with any "./" dropped. file:
 * addresses for the local host have their percent escapes decoded byte for byte. An address naming
 * another host and an empty argument pass through untouched.
 */
#include "session/LaunchArguments.h"

#include <gtest/gtest.h>

using namespace quorvex;

TEST(LaunchArguments, AddressesAndRelativeNamesBecomeLocalPaths)
{
    // %FF decodes to a single raw byte that is not valid UTF-8, and it is kept as that byte rather
    // than replaced.
    const std::vector<std::string> given{"/data/a.ctf",
                                         "b.ctf",
                                         "./sub/c.ctf",
                                         "file:///data/My%20Disks/%C3%A9t%C3%A9.ctf",
                                         "file://localhost/x/y.ctf",
                                         "file://server/share/z.ctf",
                                         "file:///raw/%FF.ctf",
                                         ""};
    const std::vector<std::string> expected{"/data/a.ctf",
                                            "/home/ann/b.ctf",
                                            "/home/ann/sub/c.ctf",
                                            "/data/My Disks/\xC3\xA9t\xC3\xA9.ctf",
                                            "/x/y.ctf",
                                            "file://server/share/z.ctf",
                                            "/raw/\xFF.ctf",
                                            ""};
    EXPECT_EQ(CatalogArguments(given, "/home/ann"), expected);
    // With "/" as the base, the join gives "/b.ctf", not a doubled slash.
    EXPECT_EQ(CatalogArguments({"b.ctf"}, "/"), std::vector<std::string>{"/b.ctf"});
}
