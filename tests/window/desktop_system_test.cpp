// Internet reachability from the routing table: a default route that is up, on an
// interface other than loopback, in IPv4 or IPv6.
#include <gtest/gtest.h>

#include "platform/sdl/desktop_system.h"

namespace platform {
namespace {

// The IPv4 table opens with this line of column names, while the IPv6 samples have none. Passed
// alone, it is a table without routes.
constexpr const char* kV4Header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";

TEST(Reachability, ReadsTheRoutingTable) {
  // A default route has an all-zero destination with prefix length 00. The last number before the
  // interface holds the flags, whose lowest bit means up.
  const std::string v6_default =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
      "00000400 00000001 00000000 00000003     eth0\n";
  // Prefix length 80 is hexadecimal for 128, a single host, so this is no default route even
  // before the interface is looked at.
  const std::string v6_loopback_only =
      "00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 "
      "00000000 00000002 00000000 80200001       lo\n";
  // The first and third IPv4 rows differ only in their flags: 0003 has the up bit, 0002 lacks it.
  struct Case {
    const char* what;
    std::string v4, v6;
    bool online;
  } const cases[] = {
      {"an IPv4 default route that is up",
       std::string(kV4Header) + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", "", true},
      {"only the local network, no default route",
       std::string(kV4Header) + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", "", false},
      {"a default route that is down",
       std::string(kV4Header) + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", "", false},
      {"an IPv6 default route", kV4Header, v6_default, true},
      {"loopback only", kV4Header, v6_loopback_only, false},
      {"nothing readable", "", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(RouteTableHasDefault(c.v4, c.v6), c.online) << c.what;
}

}  // namespace
}  // namespace platform
