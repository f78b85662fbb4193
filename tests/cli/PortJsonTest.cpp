#include <gtest/gtest.h>

#include <QJsonObject>

#include "cli/JsonOutput.h"

using namespace qk7;

namespace {

// A script tells adapters apart by their chip, ids and serial number; a port without them
// has none of those keys.
TEST(PortJson, GivesTheAdapterWhereTheSystemTellsIt) {
    EXPECT_EQ(
        PortJson({.name = "/dev/ttyUSB0",
                  .details = "FTDI\nFT232R USB UART",
                  .usb = UsbIds{0x0403, 0x6001},
                  .serialNumber = "A10K3XQ"},
                 2),
        (QJsonObject{
            {"index", 2},
            {"name", "/dev/ttyUSB0"},
            {"description", "FTDI\nFT232R USB UART"},
            {"usb", QJsonObject{{"vendorId", "0403"}, {"productId", "6001"}, {"chip", "FTDI"}}},
            {"serialNumber", "A10K3XQ"}}));
    EXPECT_EQ(PortJson({.name = "COM4", .usb = UsbIds{0x2341, 0x43}}, 0)["usb"],
              (QJsonObject{{"vendorId", "2341"}, {"productId", "0043"}, {"chip", ""}}));
    EXPECT_EQ(PortJson({.name = "/dev/pts/3"}, 0),
              (QJsonObject{{"index", 0}, {"name", "/dev/pts/3"}, {"description", ""}}));
}

} // namespace
