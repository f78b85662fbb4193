/*
 * Switches the serial port's connection on and off over a pseudo-terminal and checks that the main
 * window's lamp follows.
 */
#include "MainWindowFixture.h"

#include <pty.h>
#include <unistd.h>

#include "ui/ConnectionLamp.h"

using namespace qk7;

namespace {

TEST_F(MainWindowTest, LampIsLitExactlyWhileThePortIsOpen) {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    // Supplies a device path that can really be opened, unlike the fixture's default names.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    Start({name});
    const auto* lamp = Find<ConnectionLamp>("lamp");
    port.SetConnected(true);
    EXPECT_TRUE(lamp->isLit());
    port.SetConnected(false);
    EXPECT_FALSE(lamp->isLit());
    close(slave);
    close(master);
}

} // namespace
