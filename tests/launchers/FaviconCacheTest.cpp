#include "launchers/FaviconCache.h"

#include "fakes/FakePlatform.h"
#include "fakes/PictureBytes.h"
#include "fakes/TestFiles.h"
#include "fakes/UnprivilegedScope.h"
#include "support/WebAddress.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace std::string_view_literals;

class FaviconCacheTest : public testing::Test
{
protected:
    FaviconCache &cache()
    {
        if (!m_cache)
            m_cache.emplace(QString::fromStdString(folder), machine.platform);
        return *m_cache;
    }

    void endCache() { m_cache.reset(); }

    void fetch(const QUuid &launcher, std::string_view website = "https://example.com")
    {
        cache().fetchFavicon(launcher, *WebAddress::parse(website), [this] { ++calls; });
    }

    std::vector<std::string> requestedAddresses(std::string_view website)
    {
        machine.httpClient.requests.clear();
        fetch(id, website);
        std::vector<std::string> addresses;
        for (const auto &request : machine.httpClient.requests)
            addresses.push_back(request.address);
        return addresses;
    }

    void answer(const QByteArray &body, std::size_t request = 0)
    {
        machine.httpClient.answer(request, body);
    }

    void expectStored(const QByteArray &body)
    {
        machine.httpClient.requests.clear();
        calls = 0;
        fetch(id);
        answer(body);
        EXPECT_EQ(TestFiles::read(file), body.toStdString());
        machine.mainQueue.runPending();
        EXPECT_EQ(calls, 1);
    }

    void expectDropped(const QByteArray &body)
    {
        machine.httpClient.requests.clear();
        fetch(id);
        answer(body);
        machine.mainQueue.runPending();
        EXPECT_TRUE(fs::is_empty(folder))
            << body.first(std::min<qsizetype>(body.size(), 50)).data();
        EXPECT_EQ(calls, 0);
    }

    /// An image that is recognised by its width.
    static QByteArray picture(int width) { return PictureBytes::png(width, 1); }

    FakePlatform machine;
    fs::path folder = fs::path(machine.directory.path().toStdString()) / "some" / "Favicons";
    QUuid id { 0x6b1d3c0e, 0x2f44, 0x4a57, 0x9e, 0x0b, 0x7c, 0x1f, 0x2a, 0x9d, 0x8e, 0x31 };
    fs::path file = folder / "6B1D3C0E-2F44-4A57-9E0B-7C1F2A9D8E31.png";
    QUuid otherID = QUuid::createUuid();
    int calls = 0;

private:
    std::optional<FaviconCache> m_cache;
};

TEST_F(FaviconCacheTest, CreatesItsFolderAndParents)
{
    cache();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(machine.httpClient.requests.empty());
}

TEST_F(FaviconCacheTest, KeepsTheContentOfItsFolder)
{
    TestFiles::write(file, "icon");
    cache();
    EXPECT_EQ(TestFiles::read(file), "icon");
}

TEST_F(FaviconCacheTest, RequestsOnlyTheIconOfTheHost)
{
    struct Row {
        std::string_view website;
        std::string_view icon;
    };

    constexpr std::array Rows {
        Row { "https://example.com", "https://example.com/favicon.ico" },
        Row { "https://example.com/", "https://example.com/favicon.ico" },
        Row { "http://example.com/docs", "http://example.com/favicon.ico" },
        Row { "HTTP://Example.com", "HTTP://Example.com/favicon.ico" },
        Row { "http://localhost:8080/app", "http://localhost/favicon.ico" },
        Row { "https://user:secret@example.com:443/a?b#c", "https://example.com/favicon.ico" },
        Row { "https://example.com?b", "https://example.com/favicon.ico" },
        Row { "https://[::1]:8080/", "https://[::1]/favicon.ico" },
        Row { "https://b\u00FCcher.example/", "https://b%C3%BCcher.example/favicon.ico" },
        Row { "//example.com/docs", "https://example.com/favicon.ico" },
    };
    for (const auto &row : Rows)
        EXPECT_EQ(requestedAddresses(row.website), std::vector { std::string(row.icon) })
            << row.website;
}

TEST_F(FaviconCacheTest, RequestsNothingWithoutAHost)
{
    for (const auto website : { "https:x"sv, "https://"sv, "https:///x"sv, "https://:80"sv,
                                "example.com"sv, "mailto:someone@example.com"sv })
        EXPECT_TRUE(requestedAddresses(website).empty()) << website;
}

TEST_F(FaviconCacheTest, StoresImagesOfEveryFormatUnchanged)
{
    const QImage image = PictureBytes::filled(16, 16);
    const auto bitmap = PictureBytes::iconBitmap(16, Qt::red);
    expectStored(PictureBytes::encoded(image, "png"));
    expectStored(PictureBytes::encoded(image, "jpeg"));
    expectStored(PictureBytes::encoded(image, "bmp"));
    expectStored(PictureBytes::gif(16, 16));
    expectStored(PictureBytes::icon({ { 16, bitmap } }));
    expectStored(PictureBytes::icon({ { 32, PictureBytes::png(32, 32) }, { 16, bitmap } }));
    expectStored(PictureBytes::png(16, 16) + QByteArray("and\0more", 8));
    EXPECT_EQ(TestFiles::count(folder), 1);
}

TEST_F(FaviconCacheTest, DropsInvalidImages)
{
    const auto png = PictureBytes::png(16, 16);
    cache();
    expectDropped("");
    expectDropped({});
    expectDropped("<!DOCTYPE html><html><body>404 Not Found</body></html>");
    expectDropped("Not found\n");
    expectDropped(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"/>)");
    expectDropped(png.first(png.size() / 2));
    expectDropped(" " + png);
    expectDropped(PictureBytes::icon({}));
    expectDropped(PictureBytes::png(3000, 3000));
    expectDropped(QByteArray(8 * 1024 * 1024, '\0'));
}

TEST_F(FaviconCacheTest, KeepsItsIconIfTheAnswerIsNoImage)
{
    TestFiles::write(file, "icon");
    fetch(id);
    answer("<html></html>");
    EXPECT_EQ(TestFiles::read(file), "icon");
}

TEST_F(FaviconCacheTest, NamesTheFileByTheIdInUpperCase)
{
    fetch(id);
    answer(picture(1));
    ASSERT_EQ(TestFiles::count(folder), 1);
    EXPECT_EQ(fs::directory_iterator(folder)->path().filename(),
              "6B1D3C0E-2F44-4A57-9E0B-7C1F2A9D8E31.png");
}

TEST_F(FaviconCacheTest, CallsBackOnceFromTheMainQueue)
{
    fetch(id);
    EXPECT_EQ(calls, 0);
    answer(picture(1));
    EXPECT_EQ(calls, 0) << "called on the thread of the client";
    EXPECT_TRUE(fs::exists(file)) << "the icon is stored before the call";
    machine.mainQueue.runPending();
    EXPECT_EQ(calls, 1);
    machine.mainQueue.advance(std::chrono::hours(1));
    EXPECT_EQ(calls, 1);
}

TEST_F(FaviconCacheTest, StoresTheLastOfSeveralAnswers)
{
    fetch(id);
    answer(picture(1));
    answer(picture(2));
    EXPECT_EQ(TestFiles::read(file), picture(2).toStdString());
    answer("no picture");
    EXPECT_EQ(TestFiles::read(file), picture(2).toStdString());
    machine.mainQueue.runPending();
    EXPECT_EQ(calls, 2);
}

TEST_F(FaviconCacheTest, StoresIconsOfSeveralLaunchersSeparately)
{
    fetch(id);
    fetch(otherID);
    answer(picture(2), 1);
    answer(picture(1), 0);
    EXPECT_EQ(cache().cachedIcon(id, 16).width(), 1);
    EXPECT_EQ(cache().cachedIcon(otherID, 16).width(), 2);
    machine.mainQueue.runPending();
    EXPECT_EQ(calls, 2);
}

TEST_F(FaviconCacheTest, DoesNotReadFilesAboveTheDownloadLimit)
{
    const auto path = QString::fromStdString(file.string());
    cache();
    TestFiles::write(file, picture(16).toStdString());
    ASSERT_TRUE(QFile::resize(path, HttpClient::MaximumBodySize));
    EXPECT_EQ(cache().cachedIcon(id, 16).width(), 16);
    ASSERT_TRUE(QFile::resize(path, HttpClient::MaximumBodySize + 1));
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
}

TEST_F(FaviconCacheTest, AcceptsConcurrentAnswers)
{
    std::vector<QUuid> ids(16);
    for (auto &each : ids) {
        each = QUuid::createUuid();
        fetch(each);
    }
    const auto icon = PictureBytes::icon({ { 16, picture(16) } });
    std::vector<std::thread> threads;
    for (const auto &request : machine.httpClient.requests)
        threads.emplace_back([&] { request.receive(icon); });
    for (auto &thread : threads)
        thread.join();
    machine.mainQueue.runPending();
    EXPECT_EQ(calls, 16);
    for (const auto &each : ids)
        EXPECT_EQ(cache().cachedIcon(each, 16).width(), 16);
}

TEST_F(FaviconCacheTest, DropsAnswersAfterItsDestruction)
{
    fetch(id);
    endCache();
    answer(picture(1));
    machine.mainQueue.runPending();
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(calls, 0);
}

TEST_F(FaviconCacheTest, DoesNotCallBackAfterItsDestruction)
{
    fetch(id);
    answer(picture(1));
    endCache();
    machine.mainQueue.runPending();
    EXPECT_EQ(TestFiles::read(file), picture(1).toStdString())
        << "the icon was stored before the destruction";
    EXPECT_EQ(calls, 0);
}

TEST_F(FaviconCacheTest, DoesNotCallBackIfDestroyedDuringAnAnswer)
{
    std::promise<void> isHandedOver;
    std::promise<void> isEnded;
    machine.mainQueue.onAsync = [&] {
        isHandedOver.set_value();
        isEnded.get_future().wait();
    };
    fetch(id);
    std::thread answering([this] { machine.httpClient.requests.front().receive(picture(1)); });
    isHandedOver.get_future().wait();
    endCache();
    machine.mainQueue.runPending();
    EXPECT_EQ(calls, 0);
    isEnded.set_value();
    answering.join();
}

TEST_F(FaviconCacheTest, CallsBackEvenIfTheIconCannotBeStored)
{
    fetch(id);
    {
        const UnprivilegedScope scope(machine.directory.path().toStdString());
        TestFiles::setMode(folder, 0500);
        machine.httpClient.requests.front().receive(picture(1));
        TestFiles::setMode(folder, 0700);
    }
    machine.mainQueue.runPending();
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
}

TEST_F(FaviconCacheTest, ToleratesAMissingFolder)
{
    fetch(id);
    fs::remove(folder);
    answer(picture(1));
    cache().removeCachedIcon(id);
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
    EXPECT_FALSE(fs::exists(folder));

    endCache();
    TestFiles::write(folder, "in the way");
    fetch(id);
    answer(picture(1), 1);
    cache().removeCachedIcon(id);
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
    EXPECT_EQ(TestFiles::read(folder), "in the way");
}

TEST_F(FaviconCacheTest, ToleratesAFolderInPlaceOfAnIcon)
{
    fs::create_directories(file / "inner");
    fetch(id);
    answer(picture(1));
    cache().removeCachedIcon(id);
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
    EXPECT_TRUE(fs::exists(file / "inner"));
}

TEST_F(FaviconCacheTest, RemovesTheIconOfOneLauncher)
{
    fetch(id);
    fetch(otherID);
    answer(picture(1), 0);
    answer(picture(2), 1);
    cache().removeCachedIcon(id);
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(cache().cachedIcon(otherID, 16).width(), 2);
}

TEST_F(FaviconCacheTest, RemovesNothingWithoutAnIcon)
{
    cache().removeCachedIcon(id);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FaviconCacheTest, StoresAnIconThatArrivesAfterItsRemoval)
{
    fetch(id);
    cache().removeCachedIcon(id);
    answer(picture(1));
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(FaviconCacheTest, ReadsTheIconFromItsFileOnEachCall)
{
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
    for (const int width : { 3, 5 }) {
        TestFiles::write(file, picture(width).toStdString());
        EXPECT_EQ(cache().cachedIcon(id, 16).width(), width);
    }
    TestFiles::write(file, "no picture");
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
    TestFiles::write(file, "");
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
    fs::remove(file);
    EXPECT_TRUE(cache().cachedIcon(id, 16).isNull());
}

TEST_F(FaviconCacheTest, ChoosesTheBestSizeInAnIcon)
{
    const auto icon = PictureBytes::icon({ { 16, PictureBytes::iconBitmap(16, Qt::red) },
                                           { 32, PictureBytes::png(32, 32) },
                                           { 64, PictureBytes::png(64, 64) } });
    TestFiles::write(file, icon.toStdString());
    EXPECT_EQ(cache().cachedIcon(id, 16).width(), 16);
    EXPECT_EQ(cache().cachedIcon(id, 20).width(), 32);
    EXPECT_EQ(cache().cachedIcon(id, 40).width(), 64);
    EXPECT_EQ(cache().cachedIcon(id, 100).width(), 64);
}

} // namespace
