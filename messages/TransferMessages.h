#pragma once

#include <optional>
#include <string>

#include "i18n/TextTable.h"
#include "link/Transfers.h"
#include "session/UnitSession.h"

namespace qk7 {

// What a transfer's outcome tells the user: the message box the window shows and the
// lines qk7ctl prints, in the text table's language where the table has the words.
struct TransferMessage {
    std::string text{};
    std::string title{};
    std::string detail{};     // why, where the system told: shown below the text
    bool errorReport = false; // shown as the application's error report, not as a message
    bool operator==(const TransferMessage&) const = default;
};

enum class Transfer { ReadOut, Sending };

// A sending is told as one, every read-out (a backup, a read-back, a comparison's) as one.
Transfer TransferOf(EntryKind kind);

// nullopt: nothing to tell (a read-out that is done).
std::optional<TransferMessage> MessageFor(Transfer transfer, const TransferOutcome& outcome,
                                          const TextTable& texts);

// The same with the cell that is no number named by its mode and column as the grid heads
// it, and after a sending cut off what the unit took and sendAgain, what to do.
std::optional<TransferMessage> MessageFor(Transfer transfer, const TransferOutcome& outcome,
                                          const TextTable& texts, const DisplayTexts& displayTexts,
                                          TextSlot sendAgain = TextSendAgain);
std::optional<TransferMessage> MessageFor(const LineTransfer& transfer, const TextTable& texts,
                                          const DisplayTexts& displayTexts,
                                          TextSlot sendAgain = TextSendAgain);

// A value of the standard-values file, as qk7ctl names it: "mode 1 lead time in tenths".
std::string FieldName(StandardValueField field, const TextTable& texts);

// A field of an image that the unit gives back otherwise than a sending sets it.
std::string ImageFieldName(const ImageField& field, const TextTable& texts);

// Whether a sending ended part-way, once the unit had heard of it.
bool SendingCutOff(Transfer transfer, const TransferOutcome& outcome);
// What the unit holds after a sending that failed: nothing of it, or a mixture that a
// sending again puts right, and sendAgain, how.
std::string WhatTheUnitTook(const TransferOutcome& outcome, const TextTable& texts,
                            TextSlot sendAgain = TextSendAgain);

// A backup that could not be made or kept, and why: nothing was sent.
TransferMessage BackupFailedMessage(const LineTransfer& backup, const TextTable& texts,
                                    const DisplayTexts& displayTexts);
// Why a transfer is not in the history.
std::string NotKeptText(const std::string& notKept, const TextTable& texts);
// The history's folder cannot be listed, and the system's reason.
TransferMessage HistoryUnreadableMessage(const std::string& folder, const std::string& reason,
                                         const TextTable& texts);

// The grid's column as the grid heads it: its display text, or the name column's header.
std::string ColumnTitle(int gridColumn, const TextTable& texts, const DisplayTexts& displayTexts);
// Where a cell is: its mode and its column.
std::string CellPlace(const CellProblem& cell, const TextTable& texts,
                      const DisplayTexts& displayTexts);

// What went wrong with a port, naming it, and the system's reason; then its notes.
std::string PortFailureText(const PortFailure& failure, const TextTable& texts);
// What the system's facts add: the adapter's chip and ids, and in one sentence the known
// trouble that fits the failure (a program that holds the port, a cloned Prolific chip
// on Windows, brltty on Linux); empty when they add nothing.
std::string PortFailureNotes(const PortFailure& failure, const TextTable& texts);

// What a unit holds of a piece of a sending it acknowledged, in the texts' language.
std::string ContentsText(const PieceContents& contents, const TextTable& texts);

} // namespace qk7
