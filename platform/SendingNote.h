#pragma once

#include <memory>
#include <string>
#include <vector>

class QLockFile;

namespace qk7 {

// A note on disk, while a sending runs, of the port it goes to: a sending cut off with
// its program (killed, power lost) is then told at the next start. Nothing here ever
// stops a sending: a note that cannot be written is left out.
class SendingNote {
public:
    explicit SendingNote(const std::string& port);
    ~SendingNote(); // the sending has ended, either way: the note goes
    SendingNote(const SendingNote&) = delete;
    SendingNote& operator=(const SendingNote&) = delete;

private:
    std::unique_ptr<QLockFile> note_;
};

// The ports whose last sending was cut off: from the notes of programs that have ended
// without removing theirs, and those told before, until a sending to the port succeeds or
// the user has seen it (ForgetCutOffSending). A sending that still runs keeps its note.
std::vector<std::string> CutOffSendings();
void ForgetCutOffSending(const std::string& port);

} // namespace qk7
