// What the store logic reaches outside the game through: the network's presence, HTTP, the clock of
// the request's time stamp and the store app. A build without one of them goes straight on to the
// game (logged).
#pragma once

namespace torvane {

class Clock;
class HttpClient;
class NetworkReachability;
class StoreApp;

struct StoreServices {
    const NetworkReachability* network = nullptr;  // nullptr: no network
    HttpClient* http = nullptr;
    const Clock* clock = nullptr;  // nullptr: the system's
    StoreApp* storeApp = nullptr;  // nullptr: store pages are not opened (logged)
    double timeoutSeconds = 15;    // the version service's whole transfer
};

}  // namespace torvane
