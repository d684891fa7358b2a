// The entry of the module torvane-curl.so (see CurlModule.h).
#include "platform/net/CurlHttpClient.h"
#include "platform/net/CurlModule.h"

extern "C" __attribute__((visibility("default"))) torvane::HttpClient* torvane_new_curl_http_client() {
    return new torvane::CurlHttpClient(torvane::CurlHttpClient::ExtraCaFileFromEnvironment());
}
