/*
 * Checks how settings are read from and written to a store, using an in-memory store that keeps
 * typed values. The tests either place values straight into its map or let WritePersistedSettings
 * fill it, then compare what ReadPersistedSettings makes of them. The store also logs the names
 * asked for and the names stored, so the order of calls can be checked along with the results.
 * Reading turns missing or ill-typed values into defaults, while writing stops at the first
 * failure and lets the exception out.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <variant>
#include <vector>

#include "settings/PersistedSettings.h"

using namespace qk7;

namespace {

// A stored value of a type that is neither a string nor a 32-bit integer (say a QWORD).
struct OtherType {};
using PersistedValue = std::variant<std::string, std::int32_t, OtherType>;

// An in-memory store with typed values, as the registry keeps them.
class TypedStore : public SettingsStore {
public:
    // Tests also fill this directly, which leaves the log of writes empty and allows types that
    // the Write methods cannot store.
    std::map<std::string, PersistedValue> values;
    // Names whose writing throws; reading them is not affected.
    std::set<std::string> unwritable;
    std::vector<std::string> reads;
    std::vector<std::string> writes;

    std::optional<std::string> ReadString(const std::string& name) override {
        return Read<std::string>(name);
    }
    std::optional<std::int32_t> ReadInt(const std::string& name) override {
        return Read<std::int32_t>(name);
    }
    void WriteString(const std::string& name, const std::string& value) override {
        Write(name, value);
    }
    void WriteInt(const std::string& name, std::int32_t value) override { Write(name, value); }

private:
    // A missing name gives nullopt, but a value held as another type throws, so the reader under
    // test has to cope with both. The name is logged before the lookup, so failed reads show up in
    // the log too.
    template <typename T> std::optional<T> Read(const std::string& name) {
        reads.push_back(name);
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        if (!std::holds_alternative<T>(found->second)) throw ESettingsStore("wrong type");
        return std::get<T>(found->second);
    }
    // The refusal comes before the logging and the storing, so a refused name leaves the old value
    // in place and writes lists only what was really stored.
    void Write(const std::string& name, PersistedValue value) {
        if (unwritable.contains(name))
            throw ESettingsStore("Konnte Daten f\xFCr '" + name + "' nicht setzen");
        writes.push_back(name);
        values[name] = std::move(value);
    }
};

const std::string Path = "/opt/qk7/langu.eng";
const std::string Port = "/dev/ttyUSB1";

// An ESettingsStore that escaped the reader would fail the test, so each row also shows that bad
// values are absorbed.
TEST(ReadPersistedSettings, TakesWhatCanBeReadInOrder) {
    struct Case {
        const char* what;
        std::map<std::string, PersistedValue> stored;
        std::string langFile;
        std::int32_t comNr;
        std::string comName;
    };
    // A missing LangFile and an unreadable one differ: with none stored, ComNr 2 is still read,
    // but with the integer 7 in its place, ComNr 3 is given up and stays 0. The NUL rows build
    // their strings with an explicit length of 5, as the literal would otherwise end at the NUL;
    // the reader keeps only what stands before it. The path with the umlaut is split after \xE4
    // because the following "c" is a hex digit and would be taken into the escape.
    const Case cases[] = {
        {"nothing stored", {}, "", 0, ""},
        {"all good", {{"LangFile", Path}, {"ComNr", 3}, {"ComName", Port}}, Path, 3, Port},
        {"all bits set", {{"LangFile", ""}, {"ComNr", -1}}, "", -1, ""},
        {"ComNr missing", {{"LangFile", Path}, {"ComName", Port}}, Path, 0, Port},
        {"LangFile missing", {{"ComNr", 2}}, "", 2, ""},
        {"ComNr as text", {{"LangFile", Path}, {"ComNr", "2"}}, Path, 0, ""},
        {"ComNr of another type", {{"LangFile", Path}, {"ComNr", OtherType{}}}, Path, 0, ""},
        {"LangFile as integer", {{"LangFile", 7}, {"ComNr", 3}}, "", 0, ""},
        {"LangFile of another type", {{"LangFile", OtherType{}}, {"ComNr", 3}}, "", 0, ""},
        {"LangFile with a NUL",
         {{"LangFile", Path + std::string("\0rest", 5)}, {"ComNr", 1}},
         Path,
         1,
         ""},
        {"umlauts kept",
         {{"LangFile", "C:\\Spr\xE4"
                       "che\\langu.deu"}},
         "C:\\Spr\xE4"
         "che\\langu.deu",
         0,
         ""},
        // The name stands on its own: a bad one costs nothing else, nor the other way round.
        {"ComName as integer", {{"LangFile", Path}, {"ComNr", 3}, {"ComName", 4}}, Path, 3, ""},
        {"ComName with a NUL",
         {{"ComNr", 3}, {"ComName", Port + std::string("\0rest", 5)}},
         "",
         3,
         Port},
        {"bad LangFile, good ComName",
         {{"LangFile", 7}, {"ComNr", 3}, {"ComName", Port}},
         "",
         0,
         Port},
        {"bad ComNr, good ComName", {{"ComNr", "2"}, {"ComName", Port}}, "", 0, Port},
    };
    for (const Case& c : cases) {
        TypedStore store;
        store.values = c.stored;
        const PersistedSettings settings = ReadPersistedSettings(store);
        EXPECT_EQ(settings.CurrentLanguageFile, c.langFile) << c.what;
        EXPECT_EQ(settings.ComNr, c.comNr) << c.what;
        EXPECT_EQ(settings.ComName, c.comName) << c.what;
    }
}

TEST(ReadPersistedSettings, BadLangFileEndsTheReadingOfComNr) {
    TypedStore store;
    store.values = {{"LangFile", 7}, {"ComNr", 3}};
    ReadPersistedSettings(store);
    // ComNr is absent from the log: it is not even asked for, rather than read and dropped. The
    // reading goes on with ComName and the names after it.
    EXPECT_EQ(store.reads,
              (std::vector<std::string>{"LangFile", "ComName", "RecentFiles", "VerifyAfterSending",
                                        "BackupBeforeSending", "ComSerial", "ComUsbId"}));
}

// A null error marks the row in which the writing must go through; the other rows give the exact
// text that has to reach the caller.
TEST(WritePersistedSettings, WritesInOrderAndPassesFailuresOn) {
    struct Case {
        const char* unwritable;
        std::vector<std::string> written;
        const char* error;
    };
    const Case cases[] = {
        {"",
         {"LangFile", "ComNr", "ComName", "RecentFiles", "VerifyAfterSending",
          "BackupBeforeSending", "ComSerial", "ComUsbId"},
         nullptr},
        {"LangFile", {}, "Konnte Daten f\xFCr 'LangFile' nicht setzen"},
        {"ComNr", {"LangFile"}, "Konnte Daten f\xFCr 'ComNr' nicht setzen"},
        {"ComName", {"LangFile", "ComNr"}, "Konnte Daten f\xFCr 'ComName' nicht setzen"},
        {"RecentFiles",
         {"LangFile", "ComNr", "ComName"},
         "Konnte Daten f\xFCr 'RecentFiles' nicht setzen"},
    };
    for (const Case& c : cases) {
        TypedStore store;
        store.unwritable = {c.unwritable};
        try {
            WritePersistedSettings(store,
                                   {.CurrentLanguageFile = Path, .ComNr = -1, .ComName = Port});
            // Reached only when nothing was thrown, so it fails for a row that expected an error.
            EXPECT_EQ(c.error, nullptr) << "no error for " << c.unwritable;
        } catch (const ESettingsStore& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
        // Checked after success and failure alike. What was written before the failure stays and
        // nothing after it is tried: with ComName refused, LangFile and ComNr are stored and
        // RecentFiles is not.
        EXPECT_EQ(store.writes, c.written) << c.unwritable;
    }
}

TEST(PersistedSettings, SurviveAWriteAndARead) {
    // Spaces, backslashes, a colon and a byte outside ASCII have to come back unchanged, and the
    // two entries must stay apart and in order.
    const std::vector<std::string> recent = {"/home/a/K7 Std.txt", "C:\\Bahn 2\\\xE4.txt"};
    // The first round stores the list without a port name, the second the name with an empty list,
    // so neither can depend on the other being there.
    for (const std::string& comName : {std::string(), Port}) {
        TypedStore store;
        WritePersistedSettings(
            store, {.CurrentLanguageFile = "",
                    .ComNr = 4,
                    .ComName = comName,
                    .recentFiles = comName.empty() ? recent : std::vector<std::string>{}});
        const PersistedSettings settings = ReadPersistedSettings(store);
        EXPECT_EQ(settings.CurrentLanguageFile, "");
        EXPECT_EQ(settings.ComNr, 4);
        EXPECT_EQ(settings.ComName, comName);
        EXPECT_EQ(settings.recentFiles, comName.empty() ? recent : std::vector<std::string>{});
    }
}

// The adapter is kept beside the name; a value of the wrong type costs only itself.
TEST(PersistedSettings, KeepTheChosenPortsAdapter) {
    TypedStore store;
    WritePersistedSettings(
        store, {.ComName = Port, .comSerialNumber = "A10K3XQ", .comUsbId = "0403:6001"});
    PersistedSettings settings = ReadPersistedSettings(store);
    EXPECT_EQ(settings.ComName, Port);
    EXPECT_EQ(settings.comSerialNumber, "A10K3XQ");
    EXPECT_EQ(settings.comUsbId, "0403:6001");

    // Set past WriteString, which could only store a text. The second read must give the default
    // for this value and keep its neighbours.
    store.values["ComSerial"] = 7;
    settings = ReadPersistedSettings(store);
    EXPECT_EQ(settings.comSerialNumber, "");
    EXPECT_EQ(settings.comUsbId, "0403:6001");
    EXPECT_EQ(settings.ComName, Port);
}

// The two switches of the sending are on only where they were stored on; what cannot be
// read leaves them off.
TEST(PersistedSettings, SwitchesOfTheSendingAreOffUnlessStoredOn) {
    for (const bool on : {false, true}) {
        TypedStore store;
        // The switches get opposite values in both rounds, so mixing up their two names would be
        // noticed.
        WritePersistedSettings(store, {.verifyAfterSending = on, .backupBeforeSending = !on});
        const PersistedSettings settings = ReadPersistedSettings(store);
        EXPECT_EQ(settings.verifyAfterSending, on);
        EXPECT_EQ(settings.backupBeforeSending, !on);
    }
    TypedStore store;
    // The text "1" has the wrong type although it looks like a switch that is on. The 2 is a
    // proper integer, so only a check of its value can turn it down.
    store.values = {{"VerifyAfterSending", "1"}, {"BackupBeforeSending", 2}};
    const PersistedSettings settings = ReadPersistedSettings(store);
    EXPECT_FALSE(settings.verifyAfterSending) << "a text";
    EXPECT_FALSE(settings.backupBeforeSending) << "neither 0 nor 1";
}

} // namespace
