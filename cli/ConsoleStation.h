#pragma once

#include <optional>
#include <string>

#include "cli/ConsoleSeams.h"
#include "messages/TransferMessages.h"
#include "model/Grid.h"
#include "session/Series.h"
#include "session/UnitSession.h"

namespace qk7 {

// The texts in the window's language, as the persisted settings name it.
TextTable WindowTexts();

// The text in the console's encoding, with the words, which are in it already (paths as
// given, values through ConsoleText), filled in.
std::string ConsoleWords(const std::string& text, std::initializer_list<std::string> words = {});

// What a transfer command works on, as the window holds it at its start: the texts in
// the window's language, empty settings and grid; the progress on the console.
class ConsoleStation {
public:
    // tells: what the transfers come to is told on standard error; else the result alone
    // says it.
    ConsoleStation(const std::string& portName, StationSeams& seams, bool tells = true);

    // Each tells on standard error what the window would show, and after a failed sending
    // what the unit may now hold.
    SessionResult Read();
    // SIGINT, SIGTERM and SIGHUP wait until it has ended and been told.
    SessionResult Send(const SendRequest& request);
    // Sends the chosen modes of the grid over what the unit holds; as Send.
    SessionResult SendModes(const ModesRequest& request);
    // Reads the unit out and compares it with the grid, or the image to restore.
    SessionResult Compare();

    // The settings taken go to one unit after another as the operator says, each told as a
    // sending is; SIGINT, SIGTERM and SIGHUP wait while a unit is being sent to.
    SeriesOutcome Series(SeriesRequest request, SeriesOperator& op);

    // As the window's box would show it.
    void TellMessage(const TransferMessage& message) const;

    TextTable texts{};
    PlainGrid grid;
    UnitSettings settings;
    std::optional<ImageToRestore> restore{};

private:
    UnitSession Session();
    UnitSession SessionOn(const std::string& port);
    void Tell(const SessionResult& result);
    void Tell(const LineTransfer& transfer);

    std::string portName_;
    StationSeams& seams_;
    bool tells_;
    ConsoleProgress bar_;
};

} // namespace qk7
