/*
 * Looks for a usable network by walking the system's interface list until one is up, running and
 * not loopback; a failed listing counts as unreachable.
 */
#include "platform/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace torvane {

bool InterfaceReachability::IsReachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (ifaddrs* i = interfaces; i && !up; i = i->ifa_next)
        up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(interfaces);
    return up;
}

}  // namespace torvane
