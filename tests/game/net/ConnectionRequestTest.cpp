// ConnectionRequest factories and the GET query string.
#include "game/net/ConnectionRequest.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/net/NetManager.h"

using namespace game;

namespace {

// Checks what the ConnectionRequest factories fill in and how NetManager::Input2Arg turns a string
// map into a query. Requests are built and their callbacks called by hand, so neither a scene nor
// a server is needed.
TEST(ConnectionRequestTest, FactoriesSetMethodUrlAndCallbackAndKeepAbsentMaps) {
    int calls = 0;
    auto cb = [&](const std::optional<std::string>&, ConnectionRequest&) { calls++; };
    auto get = ConnectionRequest::CreateGetRequest("https://h.example/a", cb);
    EXPECT_EQ(get->method, "GET");
    EXPECT_EQ(get->url, "https://h.example/a");
    EXPECT_TRUE(get->input.empty());
    EXPECT_TRUE(get->header.empty());
    EXPECT_FALSE(get->response.has_value());
    EXPECT_EQ(get->responseCode, 0);
    get->callback(std::nullopt, *get);
    EXPECT_EQ(calls, 1);

    auto post = ConnectionRequest::CreatePostRequest(
        "u", cb, ConnectionRequest::StringMap{{"b", "2"}, {"a", "1"}},
        ConnectionRequest::StringMap{{"X-H", "v"}});
    EXPECT_EQ(post->method, "POST");
    EXPECT_EQ(post->input, (ConnectionRequest::StringMap{{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(post->header, (ConnectionRequest::StringMap{{"X-H", "v"}}));

    // The plain factory leaves the method empty, and a caller has to set it before the request can
    // go out as GET or POST.
    EXPECT_EQ(ConnectionRequest::CreateRequest("u", cb)->method, "");

    // A missing callback is a programming error: logged, and the do-nothing one stays callable.
    engine::Log::ResetCounts();
    auto none = ConnectionRequest::CreateRequest("u", nullptr);
    ASSERT_TRUE(none->callback);
    none->callback(std::nullopt, *none);
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
}

TEST(ConnectionRequestTest, Input2ArgBuildsAnEncodedQueryInInsertionOrder) {
    using M = ConnectionRequest::StringMap;
    struct Case {
        M input;
        std::string want;
    };
    // An empty key yields the bare value with no "=", while an empty value keeps its "=". In the
    // last case the space becomes %20, "&" becomes %26 and "=" becomes %3D, so the "&" left
    // unescaped is the one joining the two pairs.
    const Case cases[] = {
        {{}, ""},
        {{{"a", "1"}, {"b", "2"}}, "?a=1&b=2"},
        {{{"b", "2"}, {"a", "1"}}, "?b=2&a=1"},
        {{{"", "x"}}, "?x"},
        {{{"k", ""}}, "?k="},
        {{{"stage name", "a&b=c"}, {"", "日"}}, "?stage%20name=a%26b%3Dc&%E6%97%A5"},
    };
    for (const Case& c : cases) EXPECT_EQ(NetManager::Input2Arg(c.input), c.want);
}

}  // namespace
