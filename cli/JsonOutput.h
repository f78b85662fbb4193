#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include "cli/Check.h"
#include "i18n/TextTable.h"
#include "link/Comparison.h"
#include "link/PortList.h"
#include "session/UnitSession.h"

namespace qk7 {

// qk7ctl's results for machines: keys are fixed English identifiers, values are data
// (numbers as numbers, values as the standard-values file writes them); the text table's
// words appear only under "message".

// Windows-1252 bytes, and a path in the system's encoding, as JSON strings.
QString JsonText(const std::string& windows1252);
QString JsonPath(const std::string& path);
// A moment (ms since the epoch) in UTC, ISO 8601 with milliseconds.
QString JsonTime(std::int64_t time);

// A value of the standard-values file: a number for a number field that holds one, else
// the text.
QJsonValue ValueJson(StandardValueField field, const std::string& value);

// A value that differs: where it is ("mode" from 1 and "column", or "column" "displayText"
// and its "displayText" index), the two values under the keys given, and the line saying so.
QJsonObject DifferenceJson(const ValueDifference& difference, const QString& wantedKey,
                           const QString& keptKey, const std::string& message);
// A field whose bytes differ: its "field", the bytes "sent" and "read", and the line.
QJsonObject ByteDifferenceJson(const ByteDifference& difference, const std::string& message);

// One transfer over the line: what it was, how it ended, the unit's generation, what was
// read or sent, whether the history kept it and why not, and what the window would show.
QJsonObject TransferJson(const LineTransfer& transfer, const TextTable& texts,
                         const DisplayTexts& displayTexts);

// The session's transfers ("backup", "transfer", "readBack"), and the last one's message
// as the error where it failed.
QJsonObject TransfersJson(const SessionResult& result, const TextTable& texts,
                          const DisplayTexts& displayTexts);

// A port of the list at its index: its "name" and "description", and where the system
// tells them its adapter's "usb" ids with the "chip" and its "serialNumber".
QJsonObject PortJson(const PortInfo& port, int index);

// The command's document with its exit status (command nullptr: not known); the error's
// message, in the console's encoding, says why it failed.
QJsonObject CommandJson(const char* command, int exitCode);
QJsonObject ErrorJson(const char* command, int exitCode, const std::string& consoleMessage);

// An object with the fields of another put in, over its own.
QJsonObject Merged(QJsonObject object, const QJsonObject& over);
// The error's message under "error".
void PutError(const std::string& consoleMessage, QJsonObject& document);

// A line of a checked file: where, whether it gives what it says, the field or text it
// gives with the value read and the value meant, the notes and the line as shown.
QJsonObject CheckLineJson(const CheckLine& line);

// Writes the document as one line on standard output; its exit status, or ExitFailed
// where it could not be written.
int Answer(const QJsonObject& document);

} // namespace qk7
