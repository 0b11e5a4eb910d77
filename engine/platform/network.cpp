/*
 * Answers from up to three sources in a fixed order: the simulation held in one process-wide
 * variable, then the environment, then a fresh scan of the network interfaces. The system's answer
 * is not cached, so a change of network shows at the next call. The simulated-offline query stops
 * before the scan.
 */
#include "engine/platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>

namespace tolvane::engine {
namespace {

NetworkSimulation g_simulation = NetworkSimulation::none;

bool system_is_connected() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool connected = false;
    for (const ifaddrs* entry = list; entry && !connected; entry = entry->ifa_next) {
        // An interface can be listed without an address; reading its family would then dereference
        // null.
        if (!entry->ifa_addr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        // Linux also lists link-level entries, which exist without any IP address and must not
        // count.
        if (family != AF_INET && family != AF_INET6)
            continue;
        const unsigned flags = entry->ifa_flags;
        connected = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return connected;
}

bool offline_forced_by_environment() {
    const char* value = std::getenv("TOLVANE_OFFLINE");
    return value && std::strcmp(value, "1") == 0;
}

}  // namespace

bool network_is_connected() {
    switch (g_simulation) {
        case NetworkSimulation::offline:
            return false;
        case NetworkSimulation::online:
            return true;
        case NetworkSimulation::none:
            break;
    }
    if (offline_forced_by_environment())
        return false;
    return system_is_connected();
}

void network_simulate(NetworkSimulation simulation) {
    g_simulation = simulation;
}

NetworkSimulation network_simulation() {
    return g_simulation;
}

bool network_is_simulated_offline() {
    // A set simulation wins: with `online` chosen and TOLVANE_OFFLINE=1, this is false.
    if (g_simulation != NetworkSimulation::none)
        return g_simulation == NetworkSimulation::offline;
    return offline_forced_by_environment();
}

}  // namespace tolvane::engine
