#include <gtest/gtest.h>

#include "platform/link_opener.h"

using namespace tr;

TEST(LinkOpener, OpensOnlyHttpsAddressesOfAllowedHosts) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://allowed.example/store/skyvane", true},
        {"https://allowed.example", true},
        {"https://ALLOWED.Example/Path?q=1#top", true},       // hosts compare without case
        {"HTTPS://allowed.example/", true},
        {"https://allowed.example:443/x", true},              // the standard port written out
        {"https://allowed.example:8443/x", false},            // any other port
        {"https://allowed.example:/x", false},
        {"http://allowed.example/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://other.example/", false},                    // not on the list
        {"https://allowed.example@evil.example/", false},     // a user part hiding the host
        {"https://user:pw@allowed.example/", false},
        {"https://allowed.example.evil/", false},             // the allowed name as a prefix
        {"https://evil.allowed.example/", false},             // nor a subdomain
        {"https://allowed.example./", false},
        {"https://xn--bcher-kva.example/", true},             // an IDN host as its ASCII form
        {"https://b\xc3\xbc" "cher.example/", false},          // but not as raw UTF-8
        {"https://allowed.example/a b", false},               // spaces, control characters
        {"https://allowed.example/\n--help", false},
        {"https://allowed.example/\x7f", false},
        {"https://allowed.example\\@evil.example/", false},
        {"https:///allowed.example", false},
        {"", false},
    };
    ScriptedLinkOpener links({"Allowed.Example", "xn--bcher-kva.example", "bad host!"});
    for (const Case& c : cases) {
        size_t before = links.opened.size();
        EXPECT_EQ(links.open(c.url), c.opened) << c.url;
        EXPECT_EQ(links.opened.size() - before, c.opened ? 1u : 0u) << c.url;
    }
    ASSERT_FALSE(links.opened.empty());
    EXPECT_EQ(links.opened.front(), "https://allowed.example/store/skyvane") << "handed over as written";
}

TEST(LinkOpener, DesktopStartsTheLauncherWithoutAShell) {
    // "true" stands in for xdg-open: it must be found on PATH and started.
    DesktopLinkOpener ok({"allowed.example"}, "true");
    EXPECT_TRUE(ok.open("https://allowed.example/store"));
    EXPECT_FALSE(ok.launcher_missing());
    // No launcher: the game is told it is the machine, not the address.
    DesktopLinkOpener missing({"allowed.example"}, "tr-no-such-launcher");
    EXPECT_FALSE(missing.open("https://allowed.example/"));
    EXPECT_TRUE(missing.launcher_missing());
    EXPECT_FALSE(missing.open("https://elsewhere.example/"));
    EXPECT_FALSE(missing.launcher_missing()) << "a refused address is not the launcher's fault";
}
