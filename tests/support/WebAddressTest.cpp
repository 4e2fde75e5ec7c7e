#include "support/WebAddress.h"

#include "support/ProcessorTime.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace
{

using namespace std::string_literals;
using namespace std::string_view_literals;

std::string absoluteString(std::string_view text)
{
    const auto address = WebAddress::parse(text);
    return address ? address->absoluteString() : "(no address)";
}

std::string scheme(std::string_view text)
{
    const auto address = WebAddress::parse(text);
    return address ? std::string(address->scheme()) : "(no address)";
}

bool isHttp(std::string_view text)
{
    const auto address = WebAddress::parse(text);
    return address && address->isHttp();
}

std::string host(std::string_view text)
{
    const auto address = WebAddress::parse(text);
    return address ? address->host() : "(no address)";
}

std::string onSameHost(std::string_view text, std::string_view path)
{
    const auto address = WebAddress::parse(text);
    const auto other = address ? address->onSameHost(path) : std::nullopt;
    return other ? other->absoluteString() : "(no address)";
}

TEST(WebAddressTest, KeepsValidAddressesAsTyped)
{
    constexpr std::array Addresses {
        "https://example.com"sv,
        "https://example.com/"sv,
        "HTTPS://Example.COM/Path/%7e"sv,
        "http://example.com:8080/a/b;c=d?e=f&g=%20#h"sv,
        "https://user:secret@example.com:443/"sv,
        "https://192.168.0.1/"sv,
        "https://[2001:db8::1]:8080/path"sv,
        "https://[v1.future]/"sv,
        "https://example.com/a//b/../c/./"sv,
        "https://example.com?query"sv,
        "https://example.com#fragment"sv,
        "https://example.com/-._~!$&'()*+,;=:@/?/?#/?"sv,
        "https://"sv,
        "http://:80/"sv,
        "https:example.com"sv,
        "https:"sv,
        "mailto:someone@example.com"sv,
        "file:///etc/hosts"sv,
        "example.com"sv,
        "example.com/path"sv,
        "/path"sv,
        "//example.com/path"sv,
        "?query"sv,
        "#fragment"sv,
    };
    for (const auto text : Addresses)
        EXPECT_EQ(absoluteString(text), text);
}

TEST(WebAddressTest, ReturnsTheSchemeAsTyped)
{
    EXPECT_EQ(scheme("https://example.com"), "https");
    EXPECT_EQ(scheme("HTTPS://example.com"), "HTTPS");
    EXPECT_EQ(scheme("HtTp://example.com"), "HtTp");
    EXPECT_EQ(scheme("mailto:someone@example.com"), "mailto");
    EXPECT_EQ(scheme("file:///etc/hosts"), "file");
    EXPECT_EQ(scheme("a1+b-c.d://example.com"), "a1+b-c.d");
    EXPECT_EQ(scheme("localhost:8080"), "localhost");
}

TEST(WebAddressTest, HasNoSchemeIfRelative)
{
    EXPECT_EQ(scheme("example.com"), "");
    EXPECT_EQ(scheme("www.example.com/a:b"), "");
    EXPECT_EQ(scheme("//example.com"), "");
    EXPECT_EQ(scheme("/a:b"), "");
    EXPECT_EQ(scheme("?https://example.com"), "");
    EXPECT_EQ(scheme("#https://example.com"), "");
}

TEST(WebAddressTest, FindsTheHost)
{
    struct Row {
        std::string_view typed;
        std::string_view host;
    };

    constexpr std::array Rows {
        Row { "https://example.com", "example.com" },
        Row { "https://example.com/", "example.com" },
        Row { "https://example.com?a", "example.com" },
        Row { "https://example.com#a", "example.com" },
        Row { "https://example.com/@other/", "example.com" },
        Row { "https://example.com?@other", "example.com" },
        Row { "https://example.com#@other", "example.com" },
        Row { "HTTP://Example.COM/Path", "Example.COM" },
        Row { "https://localhost", "localhost" },
        Row { "https://www.example.com", "www.example.com" },
        Row { "https://example.com.", "example.com." },
        Row { "https://a..b", "a..b" },
        Row { "https://-._~!$&'()*+,;=", "-._~!$&'()*+,;=" },
        Row { "https://example.com:8080/", "example.com" },
        Row { "https://example.com:", "example.com" },
        Row { "https://example.com:99999", "example.com" },
        Row { "https://user@example.com", "example.com" },
        Row { "https://@example.com", "example.com" },
        Row { "https://user:secret@example.com:1", "example.com" },
        Row { "https://a%40b@example.com", "example.com" },
        Row { "https://192.168.0.1:1/", "192.168.0.1" },
        Row { "https://999.1.1.1", "999.1.1.1" },
        Row { "https://[2001:DB8::1]", "2001:DB8::1" },
        Row { "https://user@[::1]:8080/", "::1" },
        Row { "https://[::ffff:192.168.0.1]", "::ffff:192.168.0.1" },
        Row { "https://[v1.future]", "v1.future" },
        Row { "//example.com/path", "example.com" },
        Row { "//u@[::1]:1", "::1" },
        Row { "ftp://example.com", "example.com" },
    };
    for (const auto &row : Rows)
        EXPECT_EQ(host(row.typed), row.host) << row.typed;
}

TEST(WebAddressTest, HasNoHostWithoutAnAuthority)
{
    constexpr std::array Addresses {
        "https://"sv,       "https:///x"sv,     "https://?x"sv,    "https://#x"sv,
        "https://:80"sv,    "https://u@"sv,     "https://u@:80"sv, "https://u:p@/x"sv,
        "https:"sv,         "https:x"sv,        "https:/x"sv,      "mailto:a@example.com"sv,
        "file:///etc"sv,    "example.com"sv,    "/example.com"sv,  "x//example.com"sv,
        "?//example.com"sv, "#//example.com"sv,
    };
    for (const auto text : Addresses) {
        ASSERT_TRUE(WebAddress::parse(text)) << text;
        EXPECT_EQ(host(text), "") << text;
        EXPECT_EQ(onSameHost(text, "/path"), "(no address)") << text;
    }
}

TEST(WebAddressTest, DecodesCharactersOutsideAsciiInAHost)
{
    EXPECT_EQ(host("https://b\u00FCcher.example/"), "b\u00FCcher.example");
    EXPECT_EQ(host("https://b%C3%BCcher.example/"), "b\u00FCcher.example");
    EXPECT_EQ(host("https://b%c3%bccher.example/"), "b\u00FCcher.example");
    EXPECT_EQ(host("https://\u65E5\u672C.example"), "\u65E5\u672C.example");
    EXPECT_EQ(host("https://\U0001F600.example"), "\U0001F600.example");
    EXPECT_EQ(host("https://%7F%C3%A9"), "%7F\u00E9");
    EXPECT_EQ(host("https://\u2764\uFE0F.example"), "\u2764\uFE0F.example");
}

TEST(WebAddressTest, KeepsOtherEncodedCharactersInAHostEncoded)
{
    EXPECT_EQ(host("https://a%2Fb"), "a%2Fb");
    EXPECT_EQ(host("https://a%2fb%41\u00E9"), "a%2fb%41\u00E9");
    EXPECT_EQ(host("https://a%40b"), "a%40b");
    EXPECT_EQ(host("https://%00"), "%00");
    EXPECT_EQ(host("https://%20%25"), "%20%25");
}

TEST(WebAddressTest, KeepsInvalidUtf8InAHostEncoded)
{
    for (const auto typed :
         { "%FF.example"sv, "b%C3%BC%FF"sv, "%C3"sv, "%ED%A0%80"sv, "%C0%AF"sv, "%f4%90%80%80"sv })
        EXPECT_EQ(host("https://" + std::string(typed)), typed);
}

TEST(WebAddressTest, BuildsAnAddressOnTheSameHost)
{
    struct Row {
        std::string_view typed;
        std::string_view other;
    };

    constexpr std::array Rows {
        Row { "https://example.com", "https://example.com/favicon.ico" },
        Row { "http://example.com/docs", "http://example.com/favicon.ico" },
        Row { "HTTP://Example.com", "HTTP://Example.com/favicon.ico" },
        Row { "https://example.com/a/b?c=d#e", "https://example.com/favicon.ico" },
        Row { "https://example.com?c=d", "https://example.com/favicon.ico" },
        Row { "https://example.com#e", "https://example.com/favicon.ico" },
        Row { "http://localhost:8080/app", "http://localhost/favicon.ico" },
        Row { "https://user:secret@example.com:443/", "https://example.com/favicon.ico" },
        Row { "https://a%40b@example.com", "https://example.com/favicon.ico" },
        Row { "https://192.168.0.1:1", "https://192.168.0.1/favicon.ico" },
        Row { "https://[2001:DB8::1]:8080/a", "https://[2001:DB8::1]/favicon.ico" },
        Row { "https://user@[::1]", "https://[::1]/favicon.ico" },
        Row { "https://[v1.future]", "https://[v1.future]/favicon.ico" },
        Row { "https://b\u00FCcher.example", "https://b%C3%BCcher.example/favicon.ico" },
        Row { "https://b%c3%bccher.example", "https://b%c3%bccher.example/favicon.ico" },
        Row { "https://a%2Fb", "https://a%2Fb/favicon.ico" },
        Row { "https://%FF.example", "https://%FF.example/favicon.ico" },
        Row { "//example.com/path", "https://example.com/favicon.ico" },
        Row { "//u@[::1]:1", "https://[::1]/favicon.ico" },
        Row { "ftp://example.com", "ftp://example.com/favicon.ico" },
    };
    for (const auto &row : Rows)
        EXPECT_EQ(onSameHost(row.typed, "/favicon.ico"), row.other) << row.typed;
}

TEST(WebAddressTest, ParsesTheAddressOnTheSameHost)
{
    const auto address = WebAddress::parse("https://user@Example.com:1/a?b#c");
    const auto other = address->onSameHost("/a b/\u00E9");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->absoluteString(), "https://Example.com/a%20b/%C3%A9");
    EXPECT_EQ(other->scheme(), "https");
    EXPECT_EQ(other->host(), "Example.com");
    EXPECT_TRUE(other->isHttp());
    EXPECT_EQ(address->onSameHost("/")->absoluteString(), "https://Example.com/");
}

TEST(WebAddressTest, KeepsItsPartsWhenCopiedOrMoved)
{
    // The characters of short strings change their address when moved.
    auto address = WebAddress::parse("a://b");
    const auto copy = *address;
    const auto moved = std::move(*address);
    address.reset();
    for (const auto &each : { copy, moved }) {
        EXPECT_EQ(each.scheme(), "a");
        EXPECT_EQ(each.host(), "b");
    }
}

TEST(WebAddressTest, RecognisesHttpAndHttpsInEitherCase)
{
    EXPECT_TRUE(isHttp("http://example.com"));
    EXPECT_TRUE(isHttp("https://example.com"));
    EXPECT_TRUE(isHttp("HTTP://EXAMPLE.COM"));
    EXPECT_TRUE(isHttp("HttpS://example.com"));
}

TEST(WebAddressTest, RejectsOtherSchemesAsHttp)
{
    constexpr std::array Addresses {
        "ftp://example.com"sv,   "mailto:someone@example.com"sv, "file:///etc/hosts"sv,
        "httpx://example.com"sv, "https+x://example.com"sv,      "xhttp://example.com"sv,
        "htt://example.com"sv,   "javascript:alert(1)"sv,        "example.com"sv,
        "//example.com"sv,       "http/example.com"sv,           "http"sv,
    };
    for (const auto text : Addresses) {
        EXPECT_TRUE(WebAddress::parse(text)) << text;
        EXPECT_FALSE(isHttp(text)) << text;
    }
}

TEST(WebAddressTest, EncodesForbiddenCharactersAfterTheHost)
{
    struct Row {
        std::string_view typed;
        std::string_view encoded;
    };

    constexpr std::array Rows {
        Row { "https://example.com/a b", "https://example.com/a%20b" },
        Row { "https://example.com/ ", "https://example.com/%20" },
        Row { "https://example.com/?a b#c d", "https://example.com/?a%20b#c%20d" },
        Row { "https://example.com/caf\u00E9", "https://example.com/caf%C3%A9" },
        Row { "https://example.com/\u65E5?\U0001F600#\u00E9",
              "https://example.com/%E6%97%A5?%F0%9F%98%80#%C3%A9" },
        Row { "https://example.com/\"<>\\^`{|}",
              "https://example.com/%22%3C%3E%5C%5E%60%7B%7C%7D" },
        Row { "https://example.com/a\tb\nc\x01\x7F", "https://example.com/a%09b%0Ac%01%7F" },
        Row { "https://example.com/a\0b"sv, "https://example.com/a%00b" },
        Row { "https://example.com/[a]?[b]#[c]", "https://example.com/%5Ba%5D?%5Bb%5D#%5Bc%5D" },
        Row { "https:\\\\example.com", "https:%5C%5Cexample.com" },
        Row { "two words", "two%20words" },
        Row { "x//a b", "x//a%20b" },
        Row { "/x//a b", "/x//a%20b" },
        Row { "a:b//c d", "a:b//c%20d" },
        Row { "?//a b", "?//a%20b" },
        Row { "#//a b", "#//a%20b" },
        Row { "mailto:a b", "mailto:a%20b" },
    };
    for (const auto &row : Rows)
        EXPECT_EQ(absoluteString(row.typed), row.encoded);
}

TEST(WebAddressTest, KeepsEncodedCharactersAndEncodesStrayPercentSigns)
{
    EXPECT_EQ(absoluteString("https://example.com/%41%c3%A9"), "https://example.com/%41%c3%A9");
    EXPECT_EQ(absoluteString("https://example.com/100%"), "https://example.com/100%25");
    EXPECT_EQ(absoluteString("https://example.com/%4"), "https://example.com/%254");
    EXPECT_EQ(absoluteString("https://example.com/%zz%4g"), "https://example.com/%25zz%254g");
    EXPECT_EQ(absoluteString("https://example.com/%%41"), "https://example.com/%25%41");
}

TEST(WebAddressTest, EncodesEveryHashButTheFirst)
{
    EXPECT_EQ(absoluteString("https://example.com/#a#b#c"), "https://example.com/#a%23b%23c");
    EXPECT_EQ(absoluteString("##"), "#%23");
}

TEST(WebAddressTest, EncodesCharactersOutsideAsciiInAHost)
{
    EXPECT_EQ(absoluteString("https://b\u00FCcher.example/"), "https://b%C3%BCcher.example/");
}

TEST(WebAddressTest, RejectsForbiddenCharactersInAHost)
{
    constexpr std::array Texts {
        "https://exa mple.com"sv,
        "https://exa mple.com/path"sv,
        "https:// example.com"sv,
        "https://example.com "sv,
        "https://exam\tple.com"sv,
        "https://exam\nple.com/"sv,
        "https://exam\0ple.com"sv,
        "https://exam\"ple.com"sv,
        "https://exam<ple.com"sv,
        "https://exam\\ple.com"sv,
        "https://exam%ple.com"sv,
        "https://exam%zzple.com"sv,
        "https://exam\x7Fple.com"sv,
        "https://exam[ple].com"sv,
        "https://[::1"sv,
        "https://::1]/"sv,
        "https://[]/"sv,
        "https://[::zz]/"sv,
        "https://[1:2:3]/"sv,
        "https://[::1]x/"sv,
        "https://example.com:port/"sv,
        "https://example.com:80:80"sv,
        "https://a@b@example.com/"sv,
        "//exa mple.com"sv,
    };
    for (const auto text : Texts)
        EXPECT_FALSE(WebAddress::parse(text)) << text;
}

TEST(WebAddressTest, RejectsInvisibleCharactersInAHost)
{
    constexpr std::array Characters {
        "\u200B"sv, "%E2%80%8B"sv, "%e2%80%8b"sv, "\uFEFF"sv, "%EF%BB%BF"sv,  "\u200C"sv,
        "\u200D"sv, "\u200E"sv,    "\u202E"sv,    "\u2060"sv, "\u2066"sv,     "\u00AD"sv,
        "\u061C"sv, "\u180E"sv,    "\uFFF9"sv,    "\u0085"sv, "\u00A0"sv,     "%C2%A0"sv,
        "\u2003"sv, "\u3000"sv,    "\u2028"sv,    "\u2029"sv, "\U000E0020"sv,
    };
    for (const auto character : Characters) {
        const std::string text(character);
        EXPECT_FALSE(WebAddress::parse("https://" + text + "example.com")) << text;
        EXPECT_FALSE(WebAddress::parse("https://exam" + text + "ple.com/path")) << text;
        EXPECT_FALSE(WebAddress::parse("//user@example.com" + text + ":80")) << text;
        EXPECT_FALSE(WebAddress::parse("https://" + text)) << text;
        EXPECT_TRUE(WebAddress::parse("https://example.com/" + text + "?" + text)) << text;
    }
}

TEST(WebAddressTest, RejectsOtherTexts)
{
    constexpr std::array Texts {
        ""sv,
        "://"sv,
        "://example.com"sv,
        ":"sv,
        "1http://example.com"sv,
        "ht tp://x"sv,
        "h\u00E9://x"sv,
        " https://example.com"sv,
        "\thttps://x"sv,
        "two words: three"sv,
        "-a://x"sv,
        "a_b://x"sv,
        "https\0://example.com"sv,
    };
    for (const auto text : Texts)
        EXPECT_FALSE(WebAddress::parse(text)) << text;
}

TEST(WebAddressTest, ParsesLongAddressesQuickly)
{
    const ProcessorTime spent;
    for (const auto part :
         { "a", "/", "//", "?", "#", "%", "%41", " ", "[", "]", "@", ":", "\u00E9" }) {
        std::string text = "https://example.com/";
        while (text.size() < 200'000)
            text += part;
        const auto address = WebAddress::parse(text);
        ASSERT_TRUE(address) << part;
        EXPECT_GE(address->absoluteString().size(), text.size()) << part;
    }
    EXPECT_LT(spent.seconds(), 10);
}

TEST(WebAddressTest, ParsesAMegabyteWithAnyEndQuickly)
{
    const std::string host = "https://example.com/";
    const std::string path(1'000'000, 'a');
    const std::string hashes(500'000, '#');
    const ProcessorTime spent;
    const auto address = WebAddress::parse(host + path + hashes);
    EXPECT_LT(spent.seconds(), 10);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->absoluteString().size(),
              host.size() + path.size() + 1 + 3 * (hashes.size() - 1));
}

TEST(WebAddressTest, ParsesAHostOfAMegabyteQuickly)
{
    const ProcessorTime spent;
    for (const auto part : { "a", ".", "%41", "%C3%A9", "%FF", "\u00E9", "!" }) {
        std::string typed = "https://";
        while (typed.size() < 1'000'000)
            typed += part;
        const auto address = WebAddress::parse(typed + "/path");
        ASSERT_TRUE(address) << part;
        EXPECT_GE(address->host().size(), 300'000U) << part;
        EXPECT_TRUE(address->onSameHost("/favicon.ico")) << part;
    }
    EXPECT_LT(spent.seconds(), 10);
}

} // namespace
