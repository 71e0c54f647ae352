/*
 * Drives a live server through plain TCP sockets with hand-written request text, so the tests
 * control each byte, including malformed heads and several requests on one connection. A client
 * helper sends the text and collects the reply until the connection ends, and an echoing handler
 * puts the parsed parts of a request into the response body. Tests then compare the raw reply with
 * the server's own log of requests. The last test works on environment variables instead, which
 * belong to the whole process, so it clears what it set.
 */
#include "platform/net/testing/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace net::testing;

namespace {

// A raw client: sends Text, then reads until the server closes the connection.
std::string Exchange(std::uint16_t port, const std::string& text, bool halfClose = true)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // The text returned here matches no status line and is not empty, so a failed connection
        // can't pass for an expected answer or for a silent close.
        close(fd);
        return "connect failed";
    }
    // MSG_NOSIGNAL keeps a server that has already closed its end from killing the test process
    // with SIGPIPE.
    send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    // Closing the sending side tells the server that no more requests follow, so it can end a
    // kept-alive connection. Without it the loop below waits until the server closes for another
    // reason.
    if (halfClose) shutdown(fd, SHUT_WR);
    std::string received;
    char buffer[4096];
    // Both an orderly close (0) and an error (-1) end the loop, so the result is whatever arrived
    // before either.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return received;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The brackets around the body make an empty one visible as "[]".
HttpResponse Echo(const HttpRequest& r)
{
    return {200, {{"Content-Type", "text/plain"}}, r.Method + " " + r.Host + " " + r.Path + " [" + r.Body + "]"};
}

}  // namespace

TEST(LoopbackHttpServer, AnswersOriginAndProxyFormRequests)
{
    LoopbackHttpServer server(Echo);
    // The host keeps its port and the query its %20: the server hands both on undecoded.
    const std::string direct = Exchange(server.Port(), "GET /a/b?x=1&y=%20 HTTP/1.1\r\nHost: here:1\r\n\r\n");
    EXPECT_TRUE(direct.starts_with("HTTP/1.1 200 OK\r\n")) << direct;
    EXPECT_TRUE(direct.ends_with("\r\n\r\nGET here:1 /a/b?x=1&y=%20 []")) << direct;

    const std::string proxied =
        Exchange(server.Port(), "POST http://service.example/api?q=2 HTTP/1.1\r\nHost: service.example\r\n"
                                "Content-Length: 3\r\n\r\nabc");
    EXPECT_TRUE(proxied.ends_with("POST service.example /api?q=2 [abc]")) << proxied;
    // "POST service.example /api?q=2 [abc]" is 4 + 1 + 15 + 1 + 8 + 1 + 5 = 35 bytes.
    EXPECT_NE(proxied.find("Content-Length: 35\r\n"), std::string::npos) << proxied;

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].ViaProxy);
    EXPECT_TRUE(requests[1].ViaProxy);
    // Target keeps the absolute form as sent, while the echoed Path above starts after the host.
    // The lookup below uses lower case to show that header names match in any case.
    EXPECT_EQ(requests[1].Target, "http://service.example/api?q=2");
    EXPECT_EQ(requests[1].Header("content-length"), "3");

    // An absolute target that ends at the host has no path, which must be read as "/".
    Exchange(server.Port(), "GET http://bare.example HTTP/1.1\r\n\r\n");
    EXPECT_EQ(server.Requests().back().Path, "/");
}

TEST(LoopbackHttpServer, KeepsConnectionsAliveUntilAskedToClose)
{
    LoopbackHttpServer server(Echo);
    // Both requests go out in one send and the sending side stays open. Exchange can therefore
    // return only if the server acts on the "Connection: close" of the second request.
    const std::string both = Exchange(server.Port(),
                                      "GET /one HTTP/1.1\r\nHost: h\r\n\r\n"
                                      "GET /two HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n",
                                      false);
    EXPECT_EQ(Count(both, "HTTP/1.1 200 OK"), 2u) << both;
    EXPECT_NE(both.find("Connection: close"), std::string::npos);
}

TEST(LoopbackHttpServer, RejectsWhatItDoesNotServe)
{
    LoopbackHttpServer server(Echo);
    const struct {
        const char* Name;
        std::string Request;
        const char* StatusLine;
    } cases[] = {
        {"no version", "GET /\r\n\r\n", "HTTP/1.1 400 "},
        {"header without colon", "GET / HTTP/1.1\r\nnonsense\r\n\r\n", "HTTP/1.1 400 "},
        {"bad length", "POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", "HTTP/1.1 400 "},
        {"tunnel", "CONNECT host:443 HTTP/1.1\r\n\r\n", "HTTP/1.1 501 "},
        {"chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "HTTP/1.1 501 "},
        {"huge head", "GET / HTTP/1.1\r\nX: " + std::string(70000, 'a') + "\r\n\r\n", "HTTP/1.1 431 "},
        // Refused on its head: the body is never read.
        {"huge body",
         "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(LoopbackHttpServer::MaxRequestBodyBytes + 1) + "\r\n\r\n",
         "HTTP/1.1 413 "},
    };
    // Each case gets a connection of its own, so a refusal can't affect the next one.
    for (const auto& c : cases)
        EXPECT_TRUE(Exchange(server.Port(), c.Request).starts_with(c.StatusLine)) << c.Name;
    // Refused requests must not reach the log.
    EXPECT_TRUE(server.Requests().empty());
}

// Any local process may post to the server: its log keeps the last requests,
// and of their bodies no more than its bound, however many come.
TEST(LoopbackHttpServer, TheLogKeepsTheLastRequestsWithinItsBounds)
{
    LoopbackHttpServer server([](const HttpRequest&) { return HttpResponse{204, {}, ""}; });
    std::string gets;
    // The bound is inclusive, so one request more than the log holds is sent, from /0 up to
    // /LoggedRequests. Just /0 has to drop out, which leaves /1 in front.
    for (std::size_t i = 0; i <= LoopbackHttpServer::LoggedRequests; ++i)
        gets += "GET /" + std::to_string(i) + " HTTP/1.1\r\n\r\n";
    EXPECT_EQ(Count(Exchange(server.Port(), gets), "HTTP/1.1 204 "), LoopbackHttpServer::LoggedRequests + 1);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), LoopbackHttpServer::LoggedRequests);
    EXPECT_EQ(requests.front().Path, "/1");
    EXPECT_EQ(requests.back().Path, "/" + std::to_string(LoopbackHttpServer::LoggedRequests));

    // Empties the log so that the GET requests don't count in the body test.
    server.ClearRequests();
    constexpr std::size_t bodyBytes = std::size_t{1} << 20;
    // Eight more bodies of 1 MiB than the byte bound has room for. The size check below holds only
    // while this quotient stays within LoggedRequests, since the count bound would otherwise cut
    // in first.
    const std::size_t posts = LoopbackHttpServer::LoggedBodyBytes / bodyBytes + 8;
    const std::string post =
        "POST /p HTTP/1.1\r\nContent-Length: " + std::to_string(bodyBytes) + "\r\n\r\n" + std::string(bodyBytes, 'b');
    std::string all;
    for (std::size_t i = 0; i < posts; ++i) all += post;
    EXPECT_EQ(Count(Exchange(server.Port(), all), "HTTP/1.1 204 "), posts);
    requests = server.Requests();
    EXPECT_EQ(requests.size(), LoopbackHttpServer::LoggedBodyBytes / bodyBytes);
    // Old requests are dropped whole; the newest keeps its full body.
    EXPECT_EQ(requests.back().Body.size(), bodyBytes);
}

TEST(LoopbackHttpServer, HandlerFailureBecomes500AndNoHandler404)
{
    // Without a handler the server still answers, with 404; a handler can be set while it runs.
    LoopbackHttpServer server;
    EXPECT_TRUE(Exchange(server.Port(), "GET / HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 404 "));
    server.SetHandler([](const HttpRequest&) -> HttpResponse { throw std::runtime_error("handler broke"); });
    const std::string answer = Exchange(server.Port(), "GET / HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 500 ")) << answer;
    EXPECT_TRUE(answer.ends_with("handler broke"));
}

TEST(LoopbackHttpServer, NeverAnswerRecordsTheRequestAndShutdownClosesIt)
{
    // A start value other than "" tells a client that never stored its result from one that
    // received nothing.
    std::string received = "not run";
    std::thread client;
    {
        // The inner scope destroys the server while the client still waits in recv. That closes
        // the held connection, so the join after the scope can finish.
        LoopbackHttpServer server(Echo);
        server.SetMode(LoopbackMode::NeverAnswer);
        client = std::thread([&, port = server.Port()] { received = Exchange(port, "GET /wait HTTP/1.1\r\n\r\n"); });
        // Bounded wait for the server thread to record the request.
        for (int i = 0; i < 500 && server.Requests().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The loop above gives up after 500 waits of 10 ms, about five seconds, so a missing
        // request fails here and does not hang.
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0].Path, "/wait");
    }
    client.join();
    EXPECT_EQ(received, "");
}

TEST(LoopbackHttpServer, CloseAtOnceSendsNothing)
{
    LoopbackHttpServer server(Echo);
    server.SetMode(LoopbackMode::CloseAtOnce);
    EXPECT_EQ(Exchange(server.Port(), "GET / HTTP/1.1\r\n\r\n"), "");
    // A connection closed at once is dropped before any request is logged.
    EXPECT_TRUE(server.Requests().empty());
    server.SetMode(LoopbackMode::Answer);
    EXPECT_TRUE(Exchange(server.Port(), "GET / HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 200 "));
}

TEST(ScopedHttpProxy, PointsHttpProxyAtTheServerAndRestores)
{
    LoopbackHttpServer server;
    setenv("http_proxy", "http://before:1", 1);
    // One variable is absent and two are set beforehand, so the test can tell restoring a value
    // from leaving a variable unset.
    unsetenv("HTTP_PROXY");
    setenv("no_proxy", "*", 1);
    {
        ScopedHttpProxy proxy(server);
        EXPECT_EQ(std::string(std::getenv("http_proxy")), server.Url());
        // A no_proxy of "*" would exempt every host from the proxy, so it has to be gone while the
        // scope lasts.
        EXPECT_EQ(std::getenv("no_proxy"), nullptr);
    }
    EXPECT_EQ(std::string(std::getenv("http_proxy")), "http://before:1");
    EXPECT_EQ(std::getenv("HTTP_PROXY"), nullptr);
    EXPECT_EQ(std::string(std::getenv("no_proxy")), "*");
    unsetenv("http_proxy");
    unsetenv("no_proxy");
}
