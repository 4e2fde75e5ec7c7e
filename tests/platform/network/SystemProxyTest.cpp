#include "platform/network/SystemProxy.h"

#include "platform/network/NetworkFixture.h"
#include "platform/network/TestProxyResolver.h"

#include <atomic>
#include <stop_token>
#include <thread>

namespace
{

using namespace std::chrono_literals;

std::function<std::vector<std::string>(const std::string &, GCancellable *)> lookUpProxies;

class SystemProxyTest : public NetworkFixture
{
protected:
    static void SetUpTestSuite()
    {
        TestProxyResolver::install([](const std::string &address, GCancellable *cancellable) {
            return lookUpProxies(address, cancellable);
        });
    }

    static std::string proxyFor(const std::vector<std::string> &proxies)
    {
        lookUpProxies = [proxies](auto &&...) { return proxies; };
        return SystemProxy::forAddress("http://example.com/", {});
    }
};

TEST_F(SystemProxyTest, IsTheFirstProxyOfTheDesktop)
{
    EXPECT_EQ(proxyFor({ "http://localhost:3128", "direct://" }), "http://localhost:3128");
    EXPECT_EQ(proxyFor({ "https://user:word@localhost:3128" }), "https://user:word@localhost:3128");
}

TEST_F(SystemProxyTest, IsEmptyForADirectConnection)
{
    EXPECT_EQ(proxyFor({ "direct://", "http://localhost:3128" }), "");
    EXPECT_EQ(proxyFor({}), "");
}

TEST_F(SystemProxyTest, DoesTheDnsLookupWithSocks5)
{
    EXPECT_EQ(proxyFor({ "socks://localhost:1080" }), "socks5h://localhost:1080");
    EXPECT_EQ(proxyFor({ "socks5://localhost:1080" }), "socks5h://localhost:1080");
    EXPECT_EQ(proxyFor({ "socks4a://localhost:1080" }), "socks4a://localhost:1080");
}

TEST_F(SystemProxyTest, IsEmptyForAnInvalidAddress)
{
    lookUpProxies = [](auto &&...) { return std::vector<std::string> { "http://localhost:3128" }; };
    EXPECT_EQ(SystemProxy::forAddress("", {}), "");
}

TEST_F(SystemProxyTest, IsLookedUpForEveryRedirect)
{
    const HttpServer proxy([](Exchange &exchange) {
        if (exchange.target() == "http://example.com/")
            exchange.answer(302, "moved", "Location: http://example.org/there\r\n");
        else
            exchange.answer(200, "by proxy");
    });
    const auto lookups = std::make_shared<std::vector<std::string>>();
    lookUpProxies = [proxyAddress = proxy.address(), lookups](const std::string &address,
                                                              GCancellable *) {
        lookups->push_back(address);
        return std::vector { proxyAddress };
    };
    EXPECT_EQ(fetch("http://example.com/"), "by proxy");
    const std::vector<std::string> expected { "http://example.com/", "http://example.org/there" };
    EXPECT_EQ(*lookups, expected);
    EXPECT_EQ(proxy.targets(), expected);
}

TEST_F(SystemProxyTest, SlowLookupsDoNotBlockAndAreCancelled)
{
    const auto isLookingUp = std::make_shared<std::atomic<bool>>(false);
    lookUpProxies = [isLookingUp](const std::string &, GCancellable *cancellable) {
        *isLookingUp = true;
        while (!g_cancellable_is_cancelled(cancellable))
            std::this_thread::sleep_for(1ms);
        return std::vector<std::string>();
    };
    Heartbeat heartbeat;
    auto destroyed = std::make_unique<CurlHttpClient>(mainQueue);
    Request request(*destroyed, "http://example.com/");
    EXPECT_TRUE(QTest::qWaitFor([&] { return isLookingUp->load(); }));
    destroyed.reset();
    EXPECT_EQ(request.body(), std::nullopt);
    EXPECT_LT(heartbeat.longestPause(), MaximumPause);
}

} // namespace
