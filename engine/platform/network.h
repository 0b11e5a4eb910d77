// Whether the device is online, as the operating system reports it, without making a request.
//
// The game polls this every few seconds, so it only looks at the network interfaces: on Linux, any
// interface other than loopback that is up, running and has an address counts as a connection.
// Tests and the headless runner simulate a network: network_simulate() overrides the system's answer,
// and TOLVANE_OFFLINE=1 in the environment forces offline unless a simulation is set. While
// offline is simulated (either way), HTTP requests fail as they would on a phone without a network
// (http.h); the system's own answer does not stop them, since a loopback server still answers.
#pragma once

namespace tolvane::engine {

bool network_is_connected();

enum class NetworkSimulation { none, offline, online };

// Chooses the answer of network_is_connected(); `none` goes back to the system's (and TOLVANE_OFFLINE).
void network_simulate(NetworkSimulation simulation);
NetworkSimulation network_simulation();

// Whether offline is simulated, by network_simulate() or by TOLVANE_OFFLINE=1.
bool network_is_simulated_offline();

}  // namespace tolvane::engine
