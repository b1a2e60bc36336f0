#pragma once
// Which network an address a download connects to is on, and which of them a download may reach
// from the network the feed's main document is on. A feed on the internet must not turn the game
// against the player's own machine (a local service, a router's page) or home network; a feed
// served from the player's machine or network (a demo, a test) may reach the same.
//
// The rule: the internet always; loopback only from loopback; a private network only from a
// private network, the local link only from the local link; never multicast, broadcast or
// reserved addresses. An IPv4 address inside IPv6 (mapped, or NAT64's well-known prefix) is its
// IPv4 address's.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <sys/socket.h>

namespace platform {

enum class Network {
    Loopback,  // 127/8, ::1, and 0.0.0.0 and ::, which reach this machine too
    Private,   // 10/8, 172.16/12, 192.168/16, 100.64/10 (shared), fc00::/7 (unique-local)
    LinkLocal, // 169.254/16, fe80::/10
    Internet,
    Never, // multicast, broadcast, reserved, documentation; and any other kind of address
};

class NetworkClass {
public:
    // A host-order IPv4 address; an IPv6 address in network order.
    static Network ofIpv4(std::uint32_t address);
    static Network ofIpv6(const std::array<unsigned char, 16>& address);
    static Network of(const sockaddr& address);
    // A numeric address ("10.1.2.3", "::1"); nothing for any other text.
    static std::optional<Network> ofText(const std::string& numeric);

    static bool mayReach(Network home, Network target);

    // "a private address", for a message about an address of that network.
    static const char* anAddress(Network network);
    // "on a private network", for a message about where the main document is.
    static const char* where(Network network);
    // The address's numbers as text ("10.1.2.3", "::1"); empty for another kind of address.
    static std::string text(const sockaddr& address);
};

} // namespace platform
