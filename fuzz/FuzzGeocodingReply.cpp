// Fuzzes the geocoding component's reading of the service's reply: the input
// is the reply's body, served from a loopback stand-in of the service, and
// read as the component reads any reply.
#include "map/UGeolithGeocoding.h"
#include "platform/net/testing/LoopbackHttpServer.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

struct TService {
    std::mutex Lock;
    std::string Reply;
    net::testing::LoopbackHttpServer Server{[this](const net::testing::HttpRequest&) {
        std::lock_guard guard(Lock);
        return net::testing::HttpResponse{200, {{"Content-Type", "application/xml; charset=UTF-8"}}, Reply};
    }};
    net::testing::ScopedHttpProxy Proxy{Server};
    TGeolithGeocoding Geocoder{nullptr};

    TService()
    {
        net::HttpOptions options;
        options.ConnectTimeout = std::chrono::seconds(5);
        options.TotalTimeout = std::chrono::seconds(5);
        Geocoder.SetRequestOptions(options);
        Geocoder.SetAddress("Champ de Mars, Paris");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Kept for the life of the process: the server's thread ends with it.
    static TService* const service = new TService;
    {
        std::lock_guard guard(service->Lock);
        service->Reply.assign(reinterpret_cast<const char*>(data), size);
    }
    // The component never raises, and what it reads as a place is a number.
    if (service->Geocoder.LaunchGeocoding() == erOk &&
        (!std::isfinite(service->Geocoder.ResultLatitude()) || !std::isfinite(service->Geocoder.ResultLongitude())))
        std::abort();
    return 0;
}
