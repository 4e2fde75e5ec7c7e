#include "platform/network/SystemProxy.h"

#include "platform/network/NetworkFixture.h"
#include "platform/network/TestProxyResolver.h"

#include <atomic>
#include <stop_token>
#include <thread>

namespace
{

using namespace std::chrono_literals;

std::function<std::vector<std::string>(const std::string &, GCancellable *)> desktop;

class SystemProxyTest : public NetworkFixture
{
protected:
    static void SetUpTestSuite()
    {
        TestProxyResolver::install([](const std::string &address, GCancellable *cancellable) {
            return desktop(address, cancellable);
        });
    }

    static std::string proxyWhereDesktopNames(const std::vector<std::string> &proxies)
    {
        desktop = [proxies](auto &&...) { return proxies; };
        return SystemProxy::of("http://example.com/", {});
    }
};

TEST_F(SystemProxyTest, IsTheFirstThatTheDesktopNames)
{
    EXPECT_EQ(proxyWhereDesktopNames({ "http://localhost:3128", "direct://" }),
              "http://localhost:3128");
    EXPECT_EQ(proxyWhereDesktopNames({ "https://user:word@localhost:3128" }),
              "https://user:word@localhost:3128");
}

TEST_F(SystemProxyTest, IsNoneWhereTheDesktopNamesNone)
{
    EXPECT_EQ(proxyWhereDesktopNames({ "direct://", "http://localhost:3128" }), "");
    EXPECT_EQ(proxyWhereDesktopNames({}), "");
}

TEST_F(SystemProxyTest, LooksUpNamesItselfIfItCan)
{
    EXPECT_EQ(proxyWhereDesktopNames({ "socks://localhost:1080" }), "socks5h://localhost:1080");
    EXPECT_EQ(proxyWhereDesktopNames({ "socks5://localhost:1080" }), "socks5h://localhost:1080");
    EXPECT_EQ(proxyWhereDesktopNames({ "socks4a://localhost:1080" }), "socks4a://localhost:1080");
}

TEST_F(SystemProxyTest, OfWhatIsNoAddressIsNone)
{
    desktop = [](auto &&...) { return std::vector<std::string> { "http://localhost:3128" }; };
    EXPECT_EQ(SystemProxy::of("", {}), "");
}

TEST_F(SystemProxyTest, IsAskedForAtEveryRedirect)
{
    const HttpServer proxy([](Exchange &exchange) {
        if (exchange.target() == "http://example.com/")
            exchange.answer(302, "moved", "Location: http://example.org/there\r\n");
        else
            exchange.answer(200, "by proxy");
    });
    const auto asked = std::make_shared<std::vector<std::string>>();
    desktop = [named = proxy.address(), asked](const std::string &address, GCancellable *) {
        asked->push_back(address);
        return std::vector { named };
    };
    EXPECT_EQ(fetch("http://example.com/"), "by proxy");
    const std::vector<std::string> expected { "http://example.com/", "http://example.org/there" };
    EXPECT_EQ(*asked, expected);
    EXPECT_EQ(proxy.targets(), expected);
}

TEST_F(SystemProxyTest, ThatIsLongToFindHoldsNobodyUp)
{
    const auto isSearching = std::make_shared<std::atomic<bool>>(false);
    desktop = [isSearching](const std::string &, GCancellable *cancellable) {
        *isSearching = true;
        while (!g_cancellable_is_cancelled(cancellable))
            std::this_thread::sleep_for(1ms);
        return std::vector<std::string>();
    };
    Heartbeat heartbeat;
    auto doomed = std::make_unique<CurlHttpClient>(mainQueue);
    Request request(*doomed, "http://example.com/");
    EXPECT_TRUE(QTest::qWaitFor([&] { return isSearching->load(); }));
    doomed.reset();
    EXPECT_EQ(request.body(), std::nullopt);
    EXPECT_LT(heartbeat.longestPause(), NoPause);
}

} // namespace
