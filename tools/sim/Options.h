#pragma once

#include <string>

#include <QStringList>

#include "link/UnitGeneration.h"

namespace qk7 {

// What the simulated unit is and which faults it shows.
struct SimOptions {
    const UnitGeneration* generation = &BlockGeneration();
    std::string link;             // symlink to the line; empty: print the pseudo-terminal's path
    std::string settingsFile;     // standard-values text; empty: the tool's built-in set
    std::string dumpReceivedFile; // each sending's bytes, raw
    bool verbose = false;
    bool pauseEndsSending = false; // record protocol: records come until the line pauses

    // A slow adapter between the unit and the tool.
    int latencyMs = 0; // every answer reaches the tool this late, as by a latency timer
    int trickleMs = 0; // the bytes of an answer come one by one, this far apart

    bool silent = false;     // answers nothing
    int idDelayMs = 0;       // identification this late
    int idBytes = -1;        // only this many bytes of the identification
    int withheldAck = 0;     // piece of a sending (from 1) that gets no acknowledgement
    int dumpBytes = -1;      // the dump stops after this many bytes
    bool garbage = false;    // random bytes instead of every answer
    int extraBytes = 0;      // random bytes after every answer
    int hangUpAfter = -1;    // the line goes dead after this many bytes of a transfer
    bool dropWrites = false; // acknowledges every piece of a sending and keeps its settings
    int corruptWrite = 0;    // byte of a sending (from 1) that it keeps wrong; 0: none
};

// The program's arguments, its name first. --help and --version print their text and end
// the program; throws std::invalid_argument with a message for a bad command line.
SimOptions ParseOptions(const QStringList& arguments);

} // namespace qk7
