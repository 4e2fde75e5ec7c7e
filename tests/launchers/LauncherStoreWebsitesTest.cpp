#include "launchers/LauncherStoreFixture.h"
#include "support/ProcessorTime.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace
{

using namespace std::string_literals;
using namespace std::string_view_literals;

class LauncherStoreWebsitesTest : public LauncherStoreFixture
{
protected:
    struct Row {
        std::string_view typed;
        std::string_view name;
        std::string_view target;
    };

    void expectWebsite(const Row &row)
    {
        ASSERT_TRUE(store().setWebsite(row.typed, 0)) << row.typed;
        ASSERT_TRUE(item(0));
        EXPECT_EQ(item(0)->kind, LauncherKind::website) << row.typed;
        EXPECT_EQ(item(0)->name, row.name) << row.typed;
        EXPECT_EQ(item(0)->target, row.target) << row.typed;
        EXPECT_TRUE(isSaved()) << row.typed;
    }

    template <typename Rows>
    void expectWebsites(const Rows &rows)
    {
        for (const auto &row : rows)
            expectWebsite(row);
    }

    /// Expects that neither a filled nor an empty slot changes, nor its file or icon.
    void expectRejected(std::string_view typed)
    {
        writeFile(ExampleLaunchers::json);
        restart();
        TestFiles::write(iconFile(item(2)->id), "icon");
        const auto requests = machine.httpClient.requests.size();
        const Publications publications(store());

        EXPECT_FALSE(store().setWebsite(typed, 2)) << typed.substr(0, 100);
        EXPECT_FALSE(store().setWebsite(typed, 3)) << typed.substr(0, 100);

        EXPECT_EQ(store().slots().get(), ExampleLaunchers::slots()) << typed.substr(0, 100);
        EXPECT_EQ(fileText(), ExampleLaunchers::json);
        EXPECT_EQ(TestFiles::read(iconFile(item(2)->id)), "icon");
        EXPECT_EQ(machine.httpClient.requests.size(), requests);
        EXPECT_EQ(publications.announced, 0);
        EXPECT_EQ(publications.delivered, 0);
    }
};

TEST_F(LauncherStoreWebsitesTest, AddsHttpsToATextWithoutAScheme)
{
    constexpr std::array Rows {
        Row { "example.com", "example.com", "https://example.com" },
        Row { "example.com/", "example.com", "https://example.com/" },
        Row { "example.com/a?b=c#d", "example.com", "https://example.com/a?b=c#d" },
        Row { "example.com?b", "example.com", "https://example.com?b" },
        Row { "example.com#d", "example.com", "https://example.com#d" },
        Row { "Example.COM", "Example.COM", "https://Example.COM" },
        Row { "example.com.", "example.com.", "https://example.com." },
        Row { "example.com/a:b", "example.com", "https://example.com/a:b" },
        Row { "example.com/a//b", "example.com", "https://example.com/a//b" },
    };
    expectWebsites(Rows);
}

TEST_F(LauncherStoreWebsitesTest, AcceptsAHostWithoutADot)
{
    constexpr std::array Rows {
        Row { "localhost", "localhost", "https://localhost" },
        Row { "a", "a", "https://a" },
        Row { "http://intranet/", "intranet", "http://intranet/" },
    };
    expectWebsites(Rows);
}

TEST_F(LauncherStoreWebsitesTest, AcceptsHttpAndHttpsInAnyCase)
{
    constexpr std::array Rows {
        Row { "http://example.com", "example.com", "http://example.com" },
        Row { "https://example.com", "example.com", "https://example.com" },
        Row { "HTTP://Example.com", "Example.com", "HTTP://Example.com" },
        Row { "hTTps://example.com/Path", "example.com", "hTTps://example.com/Path" },
        Row { "http://example.com/?u=ftp://x", "example.com", "http://example.com/?u=ftp://x" },
    };
    expectWebsites(Rows);
}

TEST_F(LauncherStoreWebsitesTest, TrimsWhiteSpaceAndLineBreaks)
{
    constexpr std::array Rows {
        Row { "  example.com \n", "example.com", "https://example.com" },
        Row { "\r\n\texample.com\v\f", "example.com", "https://example.com" },
        Row { "\u00A0\u2003example.com\u2028\u3000", "example.com", "https://example.com" },
        Row { " http://example.com/ ", "example.com", "http://example.com/" },
    };
    expectWebsites(Rows);
}

TEST_F(LauncherStoreWebsitesTest, NamesAWebsiteAfterItsHostWithoutWww)
{
    constexpr std::array Rows {
        Row { "www.example.com", "example.com", "https://www.example.com" },
        Row { "http://www.example.com/www.", "example.com", "http://www.example.com/www." },
        Row { "www.www.example.com", "www.example.com", "https://www.www.example.com" },
        Row { "a.www.example.com", "a.www.example.com", "https://a.www.example.com" },
        Row { "wwwexample.com", "wwwexample.com", "https://wwwexample.com" },
        Row { "www2.example.com", "www2.example.com", "https://www2.example.com" },
        Row { "WWW.example.com", "WWW.example.com", "https://WWW.example.com" },
        Row { "Www.example.com", "Www.example.com", "https://Www.example.com" },
        Row { "www", "www", "https://www" },
        Row { "www.", "", "https://www." },
        Row { "user@www.example.com:80", "example.com", "https://user@www.example.com:80" },
    };
    expectWebsites(Rows);
}

TEST_F(LauncherStoreWebsitesTest, OmitsPortsAndUsersFromTheName)
{
    constexpr std::array Rows {
        Row { "localhost:8080", "localhost", "https://localhost:8080" },
        Row { "http://localhost:8080/app", "localhost", "http://localhost:8080/app" },
        Row { "example.com:", "example.com", "https://example.com:" },
        Row { "example.com:99999", "example.com", "https://example.com:99999" },
        Row { "user:secret@example.com", "example.com", "https://user:secret@example.com" },
        Row { "http://a%40b@example.com/", "example.com", "http://a%40b@example.com/" },
        Row { "mailto:someone@example.com", "example.com", "https://mailto:someone@example.com" },
    };
    expectWebsites(Rows);
}

TEST_F(LauncherStoreWebsitesTest, AcceptsIpAddresses)
{
    constexpr std::array Rows {
        Row { "192.168.0.1", "192.168.0.1", "https://192.168.0.1" },
        Row { "http://127.0.0.1:631/", "127.0.0.1", "http://127.0.0.1:631/" },
        Row { "[::1]", "::1", "https://[::1]" },
        Row { "http://[2001:DB8::1]:8080/a", "2001:DB8::1", "http://[2001:DB8::1]:8080/a" },
    };
    expectWebsites(Rows);
}

TEST_F(LauncherStoreWebsitesTest, DecodesInternationalHostNames)
{
    constexpr std::array Rows {
        Row { "b\u00FCcher.example", "b\u00FCcher.example", "https://b%C3%BCcher.example" },
        Row { "www.\u65E5\u672C.example", "\u65E5\u672C.example",
              "https://www.%E6%97%A5%E6%9C%AC.example" },
        Row { "https://b%C3%BCcher.example", "b\u00FCcher.example", "https://b%C3%BCcher.example" },
        Row { "xn--bcher-kva.example", "xn--bcher-kva.example", "https://xn--bcher-kva.example" },
    };
    expectWebsites(Rows);
}

TEST_F(LauncherStoreWebsitesTest, EncodesInvalidCharacters)
{
    constexpr std::array Rows {
        Row { "example.com/a b", "example.com", "https://example.com/a%20b" },
        Row { "example.com/\t\x01\x7F/", "example.com", "https://example.com/%09%01%7F/" },
        Row { "example.com/a\0b"sv, "example.com", "https://example.com/a%00b" },
        Row { "example.com/caf\u00E9", "example.com", "https://example.com/caf%C3%A9" },
        Row { "example.com/100%", "example.com", "https://example.com/100%25" },
        Row { "example.com/%41%zz", "example.com", "https://example.com/%41%25zz" },
        Row { "example.com/#a#b", "example.com", "https://example.com/#a%23b" },
        Row { "%41.example", "%41.example", "https://%41.example" },
    };
    expectWebsites(Rows);
}

TEST_F(LauncherStoreWebsitesTest, RejectsBlankTexts)
{
    for (const auto typed : { ""sv, " "sv, "\n"sv, " \t\r\n "sv, "\u00A0\u2028\u3000"sv })
        expectRejected(typed);
}

TEST_F(LauncherStoreWebsitesTest, RejectsOtherSchemes)
{
    for (const auto typed :
         { "ftp://example.com"sv, "file:///etc/hosts"sv, "javascript://example.com/%0Aalert(1)"sv,
           "httpx://example.com"sv, "xhttp://example.com"sv, "https+x://example.com"sv,
           "data://example.com"sv, "a://b"sv })
        expectRejected(typed);
}

TEST_F(LauncherStoreWebsitesTest, AddsNoSchemeToATextThatContainsOneAnywhere)
{
    for (const auto typed : { "example.com/?u=http://x"sv, "example.com#://"sv, "://"sv,
                              "://example.com"sv, "//example.com/?u=http://x"sv, "a b://c"sv })
        expectRejected(typed);
}

TEST_F(LauncherStoreWebsitesTest, RejectsAddressesWithoutAHost)
{
    for (const auto typed :
         { "https://"sv, "http://"sv, "HTTPS://"sv, "https:///x"sv, "https://?x"sv, "https://#x"sv,
           "https://:80"sv, "https://u@"sv, "https://u:p@:80/"sv, "/path"sv, "//example.com"sv,
           "?example.com"sv, "#example.com"sv, ":80"sv, "user@"sv })
        expectRejected(typed);
}

TEST_F(LauncherStoreWebsitesTest, RejectsInvalidAddresses)
{
    for (const auto typed : { "exa mple.com"sv,
                              "exa\tmple.com"sv,
                              "exa\nmple.com"sv,
                              "exa\0mple.com"sv,
                              "example.com\x01"sv,
                              "example.com\x7F"sv,
                              "\0"sv,
                              "ex<am>ple.com"sv,
                              "100%.com"sv,
                              "%zz.com"sv,
                              "[::1"sv,
                              "::1"sv,
                              "[]"sv,
                              "[::zz]"sv,
                              "example.com:port"sv,
                              "https:example.com"sv,
                              "javascript:alert(1)"sv,
                              "a@b@example.com"sv,
                              "https://ht tp://"sv,
                              "http ://example.com"sv })
        expectRejected(typed);
}

TEST_F(LauncherStoreWebsitesTest, RejectsHostsWithInvisibleCharacters)
{
    for (const auto typed :
         { "exam\u200Bple.com"sv, "\uFEFFexample.com"sv, "example.com\u200E"sv,
           "https://example.com\u2060/path"sv, "https://exam%E2%80%8Bple.com"sv, "\u00AD.com"sv })
        expectRejected(typed);
}

TEST_F(LauncherStoreWebsitesTest, RejectsInvalidSlots)
{
    writeFile(ExampleLaunchers::json);
    const Publications publications(store());
    for (const int slot : InvalidSlots)
        EXPECT_FALSE(store().setWebsite("example.com", slot)) << slot;
    EXPECT_EQ(store().slots().get(), ExampleLaunchers::slots());
    EXPECT_EQ(fileText(), ExampleLaunchers::json);
    EXPECT_EQ(publications.announced, 0);
    EXPECT_TRUE(machine.httpClient.requests.empty());
}

TEST_F(LauncherStoreWebsitesTest, FillsOnlyTheGivenSlot)
{
    for (int slot = 0; slot < 5; ++slot) {
        const auto before = store().slots().get();
        EXPECT_TRUE(store().setWebsite(std::to_string(slot) + ".example", slot));
        auto expected = before;
        expected.at(static_cast<std::size_t>(slot)) = item(static_cast<std::size_t>(slot));
        EXPECT_EQ(store().slots().get(), expected) << slot;
        EXPECT_EQ(expected.at(static_cast<std::size_t>(slot))->name,
                  std::to_string(slot) + ".example");
    }
}

TEST_F(LauncherStoreWebsitesTest, GivesEachFilledSlotANewId)
{
    writeFile(ExampleLaunchers::json);
    store().setWebsite("https://www.example.com", 2);
    const auto first = item(2)->id;
    EXPECT_NE(first, ExampleLaunchers::website().id);
    EXPECT_EQ(first.version(), QUuid::Random);
    store().setWebsite("https://www.example.com", 2);
    store().setWebsite("https://www.example.com", 3);
    EXPECT_NE(item(2)->id, first);
    EXPECT_NE(item(3)->id, item(2)->id);
}

TEST_F(LauncherStoreWebsitesTest, EncodesInvalidUtf8)
{
    ASSERT_TRUE(store().setWebsite("exam\xFFple.com/\xC3"sv, 0));
    EXPECT_EQ(item(0)->name, "exam%FFple.com");
    EXPECT_EQ(item(0)->target, "https://exam%FFple.com/%C3");
    const auto before = store().slots().get();
    EXPECT_EQ(restart().slots().get(), before);
}

TEST_F(LauncherStoreWebsitesTest, HandlesTextsOfAMegabyteQuickly)
{
    const std::string host(1'000'000, 'a');
    const ProcessorTime spent;
    EXPECT_TRUE(store().setWebsite(host, 0));
    EXPECT_EQ(item(0)->name, host);
    EXPECT_TRUE(store().setWebsite("example.com/" + host, 0));
    EXPECT_EQ(item(0)->target.size(), 1'000'020U);
    EXPECT_TRUE(store().setWebsite(std::string(1'000'000, ' ') + "example.com\n", 0));
    EXPECT_EQ(item(0)->target, "https://example.com");
    for (const char character : { ' ', '/', ':', '%', '\xFF' }) {
        const std::string text(1'000'000, character);
        EXPECT_EQ(store().setWebsite(text, 1), character == '\xFF') << character;
        EXPECT_TRUE(store().setWebsite("example.com/" + text, 2)) << character;
    }
    EXPECT_LT(spent.seconds(), 10);
}

} // namespace
