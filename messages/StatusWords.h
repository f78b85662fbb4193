#pragma once

#include <string>

#include "i18n/TextTable.h"
#include "model/ModeTable.h"
#include "session/UnitSession.h"

namespace qk7 {

// The status line once a session's last transfer over the line ended at time: done, or
// failed with its message on one line, and why the history did not keep it; after a
// sending read back and compared, what the read-back found. sendAgain: what to do after a
// sending cut off.
std::string SessionEndStatus(const SessionResult& result, const TextTable& texts,
                             const DisplayTexts& displayTexts, const std::string& time,
                             TextSlot sendAgain = TextSendAgain);

} // namespace qk7
