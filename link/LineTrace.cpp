/*
 * Notes what passes between a transfer and its port as timed lines of text. TracedPort and
 * TracedPause stand in front of the real port and pause, tell the LineTrace what happens and pass
 * the calls on. Bytes are gathered and only become rows when their direction or time changes or
 * another event comes, so an event has to flush them before it adds its own line. End comes last,
 * as it flushes what is left and closes the text.
 */
#include "link/LineTrace.h"

#include <algorithm>
#include <cstdio>

#include "link/Comparison.h"

namespace qk7 {

namespace {

constexpr std::size_t BytesPerRow = 16;
constexpr int TimeWidth = 8;

std::string TimeColumn(std::int64_t at) {
    char time[32];
    std::snprintf(time, sizeof time, "%*lld", TimeWidth, static_cast<long long>(at));
    return time;
}

// What a viewer may show as it is; anything else is a dot, the hex tells it.
char Shown(std::uint8_t byte) {
    return byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
}

std::string ShownText(const std::string& text) {
    std::string shown;
    for (const char c : text)
        shown += Shown(static_cast<std::uint8_t>(c));
    return shown;
}

// "54   |T|": a row of hex, padded so that the texts line up.
std::string BytesRow(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes)
        text += Shown(byte);
    std::string row = HexBytes(bytes);
    // The hex takes 48 characters, 3 for each of 16 bytes, so a short last row still has its bar
    // under the one above.
    row.resize(BytesPerRow * 3, ' ');
    return row + "|" + text + "|";
}

} // namespace

LineTrace::LineTrace(const Pause& clock, const std::string& title, std::size_t maxBytes)
    : clock_(clock), start_(clock.Now()), maxBytes_(maxBytes) {
    text_ = "# qk7 line trace: " + title + "\n# " + std::string(TimeWidth - 3, ' ') + "ms  event\n";
}

std::int64_t LineTrace::Elapsed() const {
    return clock_.Now() - start_;
}

void LineTrace::Line(const std::string& line) {
    // Once one line is left out, all later ones are too, even short ones that would fit: the trace
    // then breaks off at one place instead of having holes. The 1 is for the line end.
    if (leftOut_ > 0 || text_.size() + line.size() + 1 > maxBytes_) {
        ++leftOut_;
        return;
    }
    text_ += line + "\n";
}

void LineTrace::Add(std::int64_t at, const std::string& what) {
    Line(TimeColumn(at) + "  " + what);
}

// Writes the gathered bytes with the time they passed, not the time of the flush. 20 bytes give a
// timed row of 16 and a row of 4 without a time, indented by 13: the 8 of the time, 2 blanks, the
// direction and 2 more blanks.
void LineTrace::AddBytes() {
    if (bytes_.empty()) return;
    const std::span<const std::uint8_t> bytes(bytes_);
    for (std::size_t row = 0; row < bytes.size(); row += BytesPerRow) {
        const auto part = bytes.subspan(row, std::min(BytesPerRow, bytes.size() - row));
        if (row == 0)
            Add(bytesAt_, std::string(1, direction_) + "  " + BytesRow(part));
        else
            Line(std::string(TimeWidth + 5, ' ') + BytesRow(part));
    }
    bytes_.clear();
    direction_ = 0;
}

void LineTrace::Step(const std::string& step) {
    Event("step " + step);
}

void LineTrace::TimedOut(const std::string& waitingFor) {
    Event("# timeout: " + waitingFor);
}

void LineTrace::Event(const std::string& what) {
    // The time is taken first, then the bytes that passed earlier go out, so the lines stay in the
    // order of events.
    const std::int64_t at = Elapsed();
    AddBytes();
    Add(at, what);
}

void LineTrace::Written(std::span<const std::uint8_t> bytes) {
    Passed('W', bytes);
}

void LineTrace::Received(std::span<const std::uint8_t> bytes) {
    Passed('R', bytes);
}

void LineTrace::Passed(char direction, std::span<const std::uint8_t> bytes) {
    const std::int64_t at = Elapsed();
    // Three reads of one byte at 120 ms end up in one row; a read at 121 ms, or a write at 120 ms,
    // starts a new one.
    if (direction_ != direction || bytesAt_ != at) AddBytes();
    direction_ = direction;
    bytesAt_ = at;
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void LineTrace::End(const std::string& how) {
    const std::int64_t at = Elapsed();
    AddBytes();
    // The note and the end go straight to the text, past the limit that Line keeps, so they are
    // there even in a full trace.
    if (leftOut_ > 0)
        text_ += "# cut at " + std::to_string(maxBytes_ / 1024) +
                 " KiB: " + std::to_string(leftOut_) + " lines left out\n";
    text_ += TimeColumn(at) + "  end: " + ShownText(how) + "\n";
}

void TracedPort::ClearBuffer() {
    trace_.Event("clear input");
    port_.ClearBuffer();
}

void TracedPort::Write(std::span<const std::uint8_t> bytes) {
    // Noted before the port gets them, so the bytes of a write that throws are in the trace.
    trace_.Written(bytes);
    port_.Write(bytes);
}

void TracedPort::Read(std::uint8_t* buffer, int count) {
    // The buffer holds the bytes only after the read, so a read that throws leaves no bytes in the
    // trace.
    port_.Read(buffer, count);
    trace_.Received({buffer, static_cast<std::size_t>(count)});
}

void TracedPort::SetConnected(bool connected) {
    // Only a change of state is noted, and before it is tried: an opening that fails still shows
    // as "open".
    if (connected != port_.Connected()) trace_.Event(connected ? "open" : "close");
    port_.SetConnected(connected);
}

void TracedPause::Sleep(int milliseconds) {
    trace_.Event("pause " + std::to_string(milliseconds) + " ms");
    pause_.Sleep(milliseconds);
}

void TraceStep(LineTrace* trace, const std::string& step) {
    if (trace) trace->Step(step);
}

void TraceTimeOut(LineTrace* trace, const std::string& waitingFor) {
    if (trace) trace->TimedOut(waitingFor);
}

// Each result uses only the outcome's fields that belong to it. With namedRow 5 and unnamedRow 3,
// GapInNames reads "mode 5 is named after unnamed mode 3; nothing sent".
std::string EndingWords(const TransferOutcome& outcome) {
    const std::string reason = outcome.portFailure.reason;
    switch (outcome.result) {
    case TransferResult::Done:
        return "done";
    case TransferResult::NothingToSend:
        return "nothing to send: mode 1 has no name; the port was not touched";
    case TransferResult::OpenFailed:
        return "the port could not be opened: " + reason;
    case TransferResult::NoIdentification:
        return "no known identification: the unit answered \"" + outcome.identification + "\"";
    case TransferResult::DumpTimedOut:
        return "the dump stopped after " + std::to_string(outcome.dumpBytes) + " bytes";
    case TransferResult::DumpUnusable:
        return "the dump of " + std::to_string(outcome.dumpBytes) + " bytes cannot be used";
    case TransferResult::NotANumber:
        return "the cell in row " + std::to_string(outcome.cell.row) + ", column " +
               std::to_string(outcome.cell.column) + " is no number: \"" + outcome.cell.text + "\"";
    case TransferResult::GapInNames:
        return "mode " + std::to_string(outcome.gap.namedRow) + " is named after unnamed mode " +
               std::to_string(outcome.gap.unnamedRow) + "; nothing sent";
    case TransferResult::NotAcknowledged:
        return "no acknowledgement for step (" + outcome.step + ")";
    case TransferResult::Cancelled:
        return "cancelled by the user; nothing sent";
    case TransferResult::OtherGeneration:
        return "the image to restore is of another generation; nothing sent";
    case TransferResult::LineLost:
        return "the line was lost: " + reason;
    }
    return {};
}

} // namespace qk7
