// Which network an address is on, for the addresses no test may connect to, and which of them a
// download may reach from the network the feed's main document is on.

#include "platform/http/NetworkClass.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <cstring>
#include <string>

namespace {

using platform::Network;
using platform::NetworkClass;

// Checks the classifier in two steps: first that an address gets the right network, then what that
// network permits. A table of addresses goes through the text reader, and hand-built socket
// addresses go through the reader that takes a sockaddr, so both ways in are held to the same
// networks. The last test needs no address: it tries each pairing of networks against the reach
// rule written out as one expression.
TEST(NetworkClass, TellsEachAddressesNetwork) {
    struct Case {
        const char* address;
        Network network;
    };
    const Case cases[] = {
        {"127.0.0.1", Network::Loopback},
        {"127.255.255.254", Network::Loopback},
        {"0.0.0.0", Network::Loopback}, // reaches this machine's listeners
        {"::1", Network::Loopback},
        {"::", Network::Loopback},
        {"::ffff:127.0.0.2", Network::Loopback},
        {"10.1.2.3", Network::Private},
        {"172.16.0.1", Network::Private},
        {"172.31.255.255", Network::Private},
        {"192.168.1.1", Network::Private},
        {"100.64.0.1", Network::Private}, // a carrier's shared space
        {"100.127.255.255", Network::Private},
        {"fd12:3456::1", Network::Private},
        {"fc00::1", Network::Private},
        {"::ffff:10.0.0.1", Network::Private},
        {"64:ff9b::c0a8:101", Network::Private}, // NAT64 of 192.168.1.1
        {"169.254.169.254", Network::LinkLocal},
        {"fe80::1", Network::LinkLocal},
        {"febf::1", Network::LinkLocal},
        {"::ffff:169.254.0.1", Network::LinkLocal},
        {"8.8.8.8", Network::Internet},
        {"172.15.255.255", Network::Internet},
        {"172.32.0.0", Network::Internet},
        {"100.63.255.255", Network::Internet},
        {"100.128.0.0", Network::Internet},
        {"11.0.0.1", Network::Internet},
        {"2a00:1450::1", Network::Internet},
        {"::ffff:8.8.8.8", Network::Internet},
        {"224.0.0.1", Network::Never},
        {"239.255.255.250", Network::Never},
        {"255.255.255.255", Network::Never},
        {"240.0.0.1", Network::Never},
        {"0.1.2.3", Network::Never},
        {"192.0.2.1", Network::Never},  // documentation
        {"198.18.0.1", Network::Never}, // benchmarking
        {"ff02::1", Network::Never},
        {"2001:db8::1", Network::Never},
        {"::2", Network::Never}, // the old IPv4-compatible form
        {"::ffff:224.0.0.1", Network::Never},
    };
    for (const Case& c : cases) {
        const auto network = NetworkClass::ofText(c.address);
        // An assertion that ends the test, since the next line dereferences the result.
        ASSERT_TRUE(network.has_value()) << c.address;
        EXPECT_EQ(*network, c.network) << c.address;
    }
    // Text that is not a full numeric address gives no value, which a caller can tell apart from
    // Network::Never.
    EXPECT_FALSE(NetworkClass::ofText("localhost").has_value());
    EXPECT_FALSE(NetworkClass::ofText("10.1.2").has_value());
}

TEST(NetworkClass, ReadsTheAddressASocketOpensTo) {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    // The field holds network byte order; without htonl a little-endian machine would store
    // 3.2.1.10.
    v4.sin_addr.s_addr = htonl(0x0a010203); // 10.1.2.3
    EXPECT_EQ(NetworkClass::of(reinterpret_cast<const sockaddr&>(v4)), Network::Private);
    EXPECT_EQ(NetworkClass::text(reinterpret_cast<const sockaddr&>(v4)), "10.1.2.3");
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_addr = in6addr_loopback;
    EXPECT_EQ(NetworkClass::of(reinterpret_cast<const sockaddr&>(v6)), Network::Loopback);
    EXPECT_EQ(NetworkClass::text(reinterpret_cast<const sockaddr&>(v6)), "::1");
    sockaddr other{};
    other.sa_family = AF_UNIX;
    EXPECT_EQ(NetworkClass::of(other), Network::Never);
}

TEST(NetworkClass, ADownloadReachesTheInternetAndOnlyItsMainDocumentsOwnNetwork) {
    const Network all[] = {Network::Loopback, Network::Private, Network::LinkLocal, Network::Internet,
                           Network::Never};
    for (const Network home : all)
        for (const Network target : all) {
            // The second condition on the target matters only when both are Never: equal networks,
            // yet still refused. From Private, for example, Private and Internet are reachable and
            // Loopback is not.
            const bool expected = target == Network::Internet || (target == home && target != Network::Never);
            EXPECT_EQ(NetworkClass::mayReach(home, target), expected)
                << NetworkClass::anAddress(target) << ", main document " << NetworkClass::where(home);
        }
}

} // namespace
