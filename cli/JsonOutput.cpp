/*
 * Builds the documents that commands answer with under --json and writes them to standard output.
 * Small converters make a QString from each source encoding: JsonText from Windows-1252, JsonPath
 * from file names, FromConsoleText from messages already worded for the console; the wrong one
 * would garble accented letters. TransfersJson puts together one TransferJson for each transfer
 * that took place. Answer takes the program's exit code from the document itself, so a document
 * starts from CommandJson or ErrorJson, or has their fields merged in.
 */
#include "cli/JsonOutput.h"

#include <charconv>
#include <iostream>

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "messages/TransferMessages.h"
#include "model/ValueDifferences.h"
#include "platform/History.h"
#include "platform/QtText.h"

namespace qk7 {

namespace {

// Programs that read the output compare these words, so changing one breaks them. A result without
// a row here would be written as an empty string.
constexpr std::pair<TransferResult, const char*> ResultKeys[] = {
    {TransferResult::Done, "done"},
    {TransferResult::NothingToSend, "nothingToSend"},
    {TransferResult::OpenFailed, "openFailed"},
    {TransferResult::NoIdentification, "noIdentification"},
    {TransferResult::DumpTimedOut, "dumpTimedOut"},
    {TransferResult::DumpUnusable, "dumpUnusable"},
    {TransferResult::NotANumber, "notANumber"},
    {TransferResult::GapInNames, "gapInNames"},
    {TransferResult::NotAcknowledged, "notAcknowledged"},
    {TransferResult::Cancelled, "cancelled"},
    {TransferResult::OtherGeneration, "otherGeneration"},
    {TransferResult::LineLost, "lineLost"},
};

constexpr std::pair<PieceContents::Part, const char*> PartKeys[] = {
    {PieceContents::Part::None, "start"},
    {PieceContents::Part::LeadAndShotTimes, "leadAndShotTimes"},
    {PieceContents::Part::RunOnRepetitionsSwitches, "runOnRepetitionsSwitches"},
    {PieceContents::Part::ModeName, "modeName"},
    {PieceContents::Part::Labels, "labels"},
    {PieceContents::Part::LineOneText, "lineOneText"},
    {PieceContents::Part::NumberOfModes, "numberOfModes"},
    {PieceContents::Part::LineOneTexts, "lineOneTexts"},
    {PieceContents::Part::Mode, "mode"},
};

// Taking the array by reference lets Count be deduced, so one search serves both tables.
template <typename Value, std::size_t Count>
QString KeyOf(const std::pair<Value, const char*> (&keys)[Count], Value value) {
    for (const auto& [each, key] : keys)
        if (each == value) return QString::fromLatin1(key);
    return {};
}

// Says where a value belongs. A display text keeps its index as it is, while modes are counted
// from 1: index 2 gives displayText 2 for the one and mode 3 for the other.
void PutField(StandardValueField field, QJsonObject& object) {
    if (field.value == StandardValue::DisplayText) {
        object[QStringLiteral("column")] = QStringLiteral("displayText");
        object[QStringLiteral("displayText")] = field.index;
        return;
    }
    object[QStringLiteral("mode")] = field.index + 1;
    object[QStringLiteral("column")] = QString::fromLatin1(ColumnOf(field.value).key);
}

QJsonArray BytesJson(const std::vector<std::uint8_t>& bytes) {
    QJsonArray array;
    for (const std::uint8_t byte : bytes)
        array.append(byte);
    return array;
}

// The display texts by index, and modes 1 to 16 with a value for each column.
QJsonObject SettingsJson(const UnitSettings& settings) {
    // The columns are read from this derived table; the settings passed in stay unchanged.
    const ModeTable modes = WithSwitchesOfFlags(settings.modes);
    QJsonArray displayTexts;
    for (const std::string& text : settings.displayTexts)
        displayTexts.append(JsonText(text));
    QJsonArray modeValues;
    for (int entry = 0; entry < ModeCount; ++entry) {
        QJsonObject mode{{QStringLiteral("mode"), entry + 1}};
        for (const ModeColumn& column : ModeColumns) {
            // The field takes the index from 0, though the object above names the mode from 1.
            const StandardValueField field{column.line, entry};
            mode[QString::fromLatin1(column.key)] =
                ValueJson(field, ValueOf(modes, settings.displayTexts, field));
        }
        modeValues.append(mode);
    }
    return {{QStringLiteral("displayTexts"), displayTexts}, {QStringLiteral("modes"), modeValues}};
}

// What the outcome says beyond its result, as far as its result gives it.
void PutOutcomeDetails(const TransferOutcome& outcome, QJsonObject& object) {
    // Keys are written only for the results they belong to, so a reader should look at the result
    // before expecting them.
    switch (outcome.result) {
    case TransferResult::OpenFailed:
    case TransferResult::LineLost:
        object[QStringLiteral("port")] = JsonPath(outcome.portFailure.port);
        // The reason is in the locale's encoding, unlike the cell and step texts below, which are
        // Windows-1252.
        object[QStringLiteral("reason")] = QString::fromLocal8Bit(outcome.portFailure.reason);
        break;
    case TransferResult::DumpTimedOut:
    case TransferResult::DumpUnusable:
        object[QStringLiteral("dumpBytes")] = outcome.dumpBytes;
        break;
    case TransferResult::NotANumber:
        object[QStringLiteral("cell")] =
            QJsonObject{{QStringLiteral("row"), outcome.cell.row},
                        {QStringLiteral("column"), outcome.cell.column},
                        {QStringLiteral("text"), JsonText(outcome.cell.text)}};
        break;
    case TransferResult::GapInNames:
        object[QStringLiteral("unnamedRow")] = outcome.gap.unnamedRow;
        object[QStringLiteral("namedRow")] = outcome.gap.namedRow;
        break;
    case TransferResult::NotAcknowledged:
        object[QStringLiteral("step")] = JsonText(outcome.step);
        break;
    default:
        break;
    }
}

} // namespace

QString JsonText(const std::string& windows1252) {
    return ToQString(windows1252);
}

QString JsonPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString JsonTime(std::int64_t time) {
    // In UTC with milliseconds, whatever the local time zone: 0 gives 1970-01-01T00:00:00.000Z.
    return QDateTime::fromMSecsSinceEpoch(time, Qt::UTC).toString(Qt::ISODateWithMs);
}

// A number is written only where the whole value is one that fits an int: 12 becomes a number,
// while 12a, an empty value and 99999999999 stay strings. Text values are never converted, so a
// name made of digits stays a string.
QJsonValue ValueJson(StandardValueField field, const std::string& value) {
    if (IsTextValue(field.value)) return JsonText(value);
    int number = 0;
    const char* const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    // from_chars reports no error when it stops at a later character, as at the a of 12a, so the
    // end has to be compared as well.
    if (value.empty() || error != std::errc() || stop != end) return JsonText(value);
    return number;
}

// The caller chooses the keys for the two sides, and these must differ from each other and from
// those PutField writes, or one value would replace another. The message comes in the console's
// encoding and is decoded back.
QJsonObject DifferenceJson(const ValueDifference& difference, const QString& wantedKey,
                           const QString& keptKey, const std::string& message) {
    QJsonObject object;
    PutField(difference.field, object);
    object[wantedKey] = ValueJson(difference.field, difference.wanted);
    object[keptKey] = ValueJson(difference.field, difference.kept);
    object[QStringLiteral("message")] = FromConsoleText(message);
    return object;
}

QJsonObject ByteDifferenceJson(const ByteDifference& difference, const std::string& message) {
    QJsonObject object{{QStringLiteral("field"), QString::fromStdString(difference.field.name)},
                       {QStringLiteral("sent"), BytesJson(difference.sent)},
                       {QStringLiteral("read"), BytesJson(difference.held)},
                       {QStringLiteral("message"), FromConsoleText(message)}};
    // Bytes that belong to no standard value are told by the field's name alone.
    if (difference.field.value) PutField(*difference.field.value, object);
    return object;
}

QJsonObject TransferJson(const LineTransfer& transfer, const TextTable& texts,
                         const DisplayTexts& displayTexts) {
    const TransferOutcome& outcome = transfer.outcome;
    QJsonObject object{
        {QStringLiteral("transfer"), QString::fromStdString(KindWord(transfer.kind))},
        {QStringLiteral("result"), KeyOf(ResultKeys, outcome.result)}};
    // This key is present in every transfer, with null where no generation is known. The name is
    // passed with its length, so it needs no terminating zero.
    object[QStringLiteral("generation")] =
        outcome.generation ? QJsonValue(QString::fromLatin1(outcome.generation->name.data(),
                                                            outcome.generation->name.size()))
                           : QJsonValue();
    if (!outcome.identification.empty())
        object[QStringLiteral("identification")] = JsonText(outcome.identification);
    PutOutcomeDetails(outcome, object);
    if (outcome.read) object[QStringLiteral("read")] = SettingsJson(*outcome.read);
    if (outcome.sent) object[QStringLiteral("sent")] = SettingsJson(*outcome.sent);
    // What a sending cut off leaves in the unit new; the rest it holds as before.
    if (!transfer.Done() && !outcome.acknowledged.empty()) {
        // The pieces stay in the order of the outcome's list, each with a fixed word for programs
        // and a message in the window's language for people.
        QJsonArray acknowledged;
        for (const PieceContents& piece : outcome.acknowledged)
            acknowledged.append(
                QJsonObject{{QStringLiteral("part"), KeyOf(PartKeys, piece.part)},
                            {QStringLiteral("number"), piece.number},
                            {QStringLiteral("message"), JsonText(ContentsText(piece, texts))}});
        object[QStringLiteral("acknowledged")] = acknowledged;
    }
    // Nothing to keep (the port could not be opened) is not a failure to keep it.
    const bool anythingToKeep = EntryOf({}, outcome, transfer.kind).has_value();
    // EntryOf is called only to learn whether there would be an entry, and what it gives is
    // dropped. So kept is false in two cases: with notKept the entry could not be kept, without it
    // there was none to keep.
    object[QStringLiteral("kept")] = anythingToKeep && transfer.notKept.empty();
    if (!transfer.notKept.empty())
        object[QStringLiteral("notKept")] = QString::fromLocal8Bit(transfer.notKept);
    // Some outcomes have no message; the key is then left out rather than written empty.
    if (const std::optional<TransferMessage> message = MessageFor(transfer, texts, displayTexts)) {
        object[QStringLiteral("message")] = JsonText(message->text);
        if (!message->detail.empty()) object[QStringLiteral("detail")] = JsonText(message->detail);
    }
    return object;
}

QJsonObject TransfersJson(const SessionResult& result, const TextTable& texts,
                          const DisplayTexts& displayTexts) {
    QJsonObject document;
    // The pairs hold references, so the transfers, which may carry whole settings, are not copied.
    // One that did not take place gets no key.
    const std::pair<const char*, const std::optional<LineTransfer>&> transfers[] = {
        {"backup", result.backup}, {"transfer", result.transfer}, {"readBack", result.readBack}};
    for (const auto& [key, transfer] : transfers)
        if (transfer)
            document[QString::fromLatin1(key)] = TransferJson(*transfer, texts, displayTexts);
    // Only the last transfer decides whether the document has an error; messages of the others
    // stand in their own objects. PutError expects console text and decodes it again, hence the
    // conversion here.
    if (!result.Last().Done())
        if (const std::optional<TransferMessage> message =
                MessageFor(result.Last(), texts, displayTexts))
            PutError(ConsoleText(message->text), document);
    return document;
}

// Works on its own copy, and the fields of over win: a 1 and b 2 under b 3 give a 1 and b 3. Only
// the outermost fields are merged; an object inside is replaced whole.
QJsonObject Merged(QJsonObject object, const QJsonObject& over) {
    for (auto field = over.begin(); field != over.end(); ++field)
        object[field.key()] = field.value();
    return object;
}

void PutError(const std::string& consoleMessage, QJsonObject& document) {
    // Replaces an error put in earlier.
    document[QStringLiteral("error")] =
        QJsonObject{{QStringLiteral("message"), FromConsoleText(consoleMessage)}};
}

QJsonObject PortJson(const PortInfo& port, int index) {
    QJsonObject object{{QStringLiteral("index"), index},
                       {QStringLiteral("name"), JsonPath(port.name)},
                       {QStringLiteral("description"), QString::fromLocal8Bit(port.details)}};
    if (port.usb) {
        // The text is cut at fixed places: four characters for the vendor, one separator skipped,
        // the rest for the product. A change to the form UsbIdText gives must be followed here.
        const std::string ids = UsbIdText(*port.usb);
        object[QStringLiteral("usb")] = QJsonObject{
            {QStringLiteral("vendorId"), QString::fromStdString(ids.substr(0, 4))},
            {QStringLiteral("productId"), QString::fromStdString(ids.substr(5))},
            {QStringLiteral("chip"), QString::fromStdString(std::string(AdapterChip(*port.usb)))}};
    }
    if (!port.serialNumber.empty())
        object[QStringLiteral("serialNumber")] = QString::fromLocal8Bit(port.serialNumber);
    return object;
}

QJsonObject CommandJson(const char* command, int exitCode) {
    QJsonObject document{{QStringLiteral("exitCode"), exitCode}};
    // A null command, where none is known, leaves the key out.
    if (command) document[QStringLiteral("command")] = QString::fromLatin1(command);
    return document;
}

QJsonObject ErrorJson(const char* command, int exitCode, const std::string& consoleMessage) {
    QJsonObject document = CommandJson(command, exitCode);
    PutError(consoleMessage, document);
    return document;
}

QJsonObject CheckLineJson(const CheckLine& line) {
    QJsonObject object{{QStringLiteral("changed"), line.changed},
                       {QStringLiteral("message"), JsonText(line.text)}};
    if (line.firstLine > 0) {
        object[QStringLiteral("line")] = line.firstLine;
        if (line.lastLine > line.firstLine) object[QStringLiteral("lastLine")] = line.lastLine;
    }
    if (line.field) {
        PutField(*line.field, object);
        // Written as a number where the column holds numbers, so that read and meant can be
        // compared directly.
        object[QStringLiteral("read")] = ValueJson(*line.field, line.read);
        if (line.meant) object[QStringLiteral("meant")] = ValueJson(*line.field, *line.meant);
    }
    // Slots count from 0, and a negative one means none. What was read is written as text here,
    // even if it is all digits, and would replace a value the field above had put under the same
    // key.
    if (line.slot >= 0) {
        object[QStringLiteral("slot")] = line.slot;
        object[QStringLiteral("read")] = JsonText(line.read);
    }
    return object;
}

int Answer(const QJsonObject& document) {
    // Compact form keeps the answer on one line. The flush of std::endl comes before the state is
    // tested, so a failed write shows there.
    std::cout << QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    // An answer that could not be written turns even a successful command into ExitFailed. Without
    // an exitCode in the document toInt gives 0, which would pass for success, so each document
    // answered with must carry one.
    return std::cout.good() ? document[QStringLiteral("exitCode")].toInt() : ExitFailed;
}

} // namespace qk7
