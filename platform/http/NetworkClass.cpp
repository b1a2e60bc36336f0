/*
 * Sorts socket and text addresses into network classes by prefix, and judges from two classes
 * whether a download may go from one to the other. Socket addresses and numeric text are both
 * reduced to a host-order IPv4 number or sixteen IPv6 bytes, then classed by the same two
 * functions, so the two forms of an address get the same answer. IPv6 forms that carry an IPv4
 * address are handed on to the IPv4 rules. The functions keep no state, and the order of the tests
 * inside them matters.
 */
#include "platform/http/NetworkClass.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace platform {
namespace {

bool within(std::uint32_t address, std::uint32_t network, int prefix) {
    const std::uint32_t mask = prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
    return (address & mask) == (network & mask);
}

constexpr std::uint32_t ipv4(unsigned a, unsigned b, unsigned c, unsigned d) {
    return (a << 24) | (b << 16) | (c << 8) | d;
}

std::uint32_t ipv4At(const std::array<unsigned char, 16>& a, std::size_t at) {
    return ipv4(a[at], a[at + 1], a[at + 2], a[at + 3]);
}

// The address begins with the bytes of `prefix`.
bool startsWith(const std::array<unsigned char, 16>& a, std::initializer_list<unsigned char> prefix) {
    std::size_t i = 0;
    for (const unsigned char b : prefix)
        if (a[i++] != b) return false;
    return true;
}

} // namespace

Network NetworkClass::ofIpv4(std::uint32_t a) {
    if (a == 0 || within(a, ipv4(127, 0, 0, 0), 8)) return Network::Loopback;
    if (within(a, ipv4(10, 0, 0, 0), 8) || within(a, ipv4(172, 16, 0, 0), 12) ||
        within(a, ipv4(192, 168, 0, 0), 16) || within(a, ipv4(100, 64, 0, 0), 10))
        return Network::Private;
    if (within(a, ipv4(169, 254, 0, 0), 16)) return Network::LinkLocal;
    // "This network", multicast and the reserved block (broadcast too), the protocols' own block,
    // documentation and benchmarking.
    if (within(a, 0, 8) || within(a, ipv4(224, 0, 0, 0), 4) || within(a, ipv4(240, 0, 0, 0), 4) ||
        within(a, ipv4(192, 0, 0, 0), 24) || within(a, ipv4(192, 0, 2, 0), 24) ||
        within(a, ipv4(198, 51, 100, 0), 24) || within(a, ipv4(203, 0, 113, 0), 24) ||
        within(a, ipv4(198, 18, 0, 0), 15))
        return Network::Never;
    return Network::Internet;
}

Network NetworkClass::ofIpv6(const std::array<unsigned char, 16>& a) {
    const bool zeroTo96 = startsWith(a, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The other addresses with twelve leading zero bytes, such as ::2, match nothing further down
    // and end as Never.
    if (zeroTo96 && ipv4At(a, 12) <= 1) return Network::Loopback; // :: and ::1
    if (startsWith(a, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff})) return ofIpv4(ipv4At(a, 12));
    if (startsWith(a, {0, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0})) return ofIpv4(ipv4At(a, 12));
    if (startsWith(a, {0x20, 0x02})) return ofIpv4(ipv4At(a, 2)); // 6to4 carries its IPv4 end
    if ((a[0] & 0xfe) == 0xfc) return Network::Private;           // fc00::/7
    // The mask keeps the top two bits of the second byte, so fe80 through febf match.
    if (a[0] == 0xfe && (a[1] & 0xc0) == 0x80) return Network::LinkLocal;
    if (a[0] == 0xfe && (a[1] & 0xc0) == 0xc0) return Network::Private; // the old site-local
    // This block lies inside 2000::/3, so it must be ruled out before the test that answers
    // Internet.
    if (startsWith(a, {0x20, 0x01, 0x0d, 0xb8})) return Network::Never; // documentation
    // Only global unicast is the internet; multicast and everything else is reserved.
    if ((a[0] & 0xe0) == 0x20) return Network::Internet;
    return Network::Never;
}

Network NetworkClass::of(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        sockaddr_in in{};
        // Copied out rather than cast, which avoids alignment and aliasing trouble. The storage
        // behind the reference must be as large as its family's structure, as a sockaddr_in6 is
        // bigger than a plain sockaddr.
        std::memcpy(&in, &address, sizeof in);
        return ofIpv4(ntohl(in.sin_addr.s_addr));
    }
    if (address.sa_family == AF_INET6) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, &address, sizeof in6);
        std::array<unsigned char, 16> bytes{};
        std::memcpy(bytes.data(), &in6.sin6_addr, bytes.size());
        return ofIpv6(bytes);
    }
    return Network::Never;
}

std::optional<Network> NetworkClass::ofText(const std::string& numeric) {
    in_addr v4{};
    if (inet_pton(AF_INET, numeric.c_str(), &v4) == 1) return ofIpv4(ntohl(v4.s_addr));
    std::array<unsigned char, 16> v6{};
    if (inet_pton(AF_INET6, numeric.c_str(), v6.data()) == 1) return ofIpv6(v6);
    return std::nullopt;
}

bool NetworkClass::mayReach(Network home, Network target) {
    // Comes first because the equality below would otherwise let a home of Never reach a target of
    // Never.
    if (target == Network::Never) return false;
    return target == Network::Internet || target == home;
}

const char* NetworkClass::anAddress(Network network) {
    switch (network) {
    case Network::Loopback:
        return "a loopback address";
    case Network::Private:
        return "a private address";
    case Network::LinkLocal:
        return "a link-local address";
    case Network::Internet:
        return "an internet address";
    case Network::Never:
        break;
    }
    return "a multicast, broadcast or reserved address";
}

const char* NetworkClass::where(Network network) {
    switch (network) {
    case Network::Loopback:
        return "on this machine";
    case Network::Private:
        return "on a private network";
    case Network::LinkLocal:
        return "on the local link";
    case Network::Internet:
        return "on the internet";
    case Network::Never:
        break;
    }
    return "nowhere a download may reach";
}

std::string NetworkClass::text(const sockaddr& address) {
    char out[INET6_ADDRSTRLEN] = {};
    if (address.sa_family == AF_INET) {
        sockaddr_in in{};
        std::memcpy(&in, &address, sizeof in);
        return inet_ntop(AF_INET, &in.sin_addr, out, sizeof out) ? out : "";
    }
    if (address.sa_family == AF_INET6) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, &address, sizeof in6);
        return inet_ntop(AF_INET6, &in6.sin6_addr, out, sizeof out) ? out : "";
    }
    return {};
}

} // namespace platform
