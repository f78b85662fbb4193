/*
 * Records the error text when opening fails, then rethrows the exception.
 */
#include "cli/ConsolePort.h"

void ConsolePort::SetConnected(bool connected) {
    try {
        QtComPort::SetConnected(connected);
    } catch (const EComPort& error) {
        if (connected) openFailure = error.what();
        throw;
    }
}
