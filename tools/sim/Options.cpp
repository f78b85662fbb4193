#include "Options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

const char* const SimUsage = R"(Usage: qk7-sim [options]
Simulates a QK 7 control unit on a pseudo-terminal, at the pace of a 19200 baud line.

  --protocol block|record  the unit's generation (default: block)
  --link PATH              make PATH a symlink to the line (removed on exit);
                           without it the line's own path is printed
  --settings FILE          start with the standard values of FILE (K7Std.txt format);
                           default: the tool's built-in standard values
  --dump-received FILE     write each sending's bytes to FILE, raw, without the ">"
  --verbose                one line per exchange on stderr
  --help                   this text

Faults:
  --silent                 answer nothing
  --id-delay MS            send the identification MS ms late
  --id-bytes N             send only the first N bytes of the identification
  --withhold-ack K         give no acknowledgement for piece K of a sending (counted
                           from 1; in the record protocol the ">" is piece 1) and
                           drop the rest of that sending
  --dump-bytes N           stop the dump after N bytes
  --garbage                send random bytes instead of every answer
  --extra-bytes N          send N random bytes after every answer (thousands: a flood)
  --hang-up-after N        hang up the line after N bytes of a dump or sending
                           (both directions counted), then exit
)";

namespace {

int ParseCount(std::string_view option, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw std::invalid_argument(std::string(option) + " needs a whole number, not '" +
                                    std::string(text) + "'");
    return value;
}

Protocol ParseProtocol(std::string_view text) {
    if (text == "block") return Protocol::Block;
    if (text == "record") return Protocol::Record;
    throw std::invalid_argument("--protocol is block or record, not '" + std::string(text) + "'");
}

} // namespace

std::optional<SimOptions> ParseOptions(int argc, const char* const* argv) {
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 == argc) throw std::invalid_argument(std::string(option) + " needs a value");
            return argv[++i];
        };
        if (option == "--help") return std::nullopt;
        if (option == "--protocol")
            options.protocol = ParseProtocol(value());
        else if (option == "--link")
            options.link = value();
        else if (option == "--settings")
            options.settingsFile = value();
        else if (option == "--dump-received")
            options.dumpReceivedFile = value();
        else if (option == "--verbose")
            options.verbose = true;
        else if (option == "--silent")
            options.silent = true;
        else if (option == "--id-delay")
            options.idDelayMs = ParseCount(option, value());
        else if (option == "--id-bytes")
            options.idBytes = ParseCount(option, value());
        else if (option == "--withhold-ack")
            options.withheldAck = ParseCount(option, value());
        else if (option == "--dump-bytes")
            options.dumpBytes = ParseCount(option, value());
        else if (option == "--garbage")
            options.garbage = true;
        else if (option == "--extra-bytes")
            options.extraBytes = ParseCount(option, value());
        else if (option == "--hang-up-after")
            options.hangUpAfter = ParseCount(option, value());
        else
            throw std::invalid_argument("unknown option '" + std::string(option) + "'");
    }
    return options;
}
