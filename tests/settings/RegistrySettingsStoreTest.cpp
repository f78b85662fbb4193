/*
 * Tries RegistrySettingsStore on the real registry of the current user. The fixture gives every
 * test its own key and removes it before and after. SetRaw and GetRaw go around the store, so a
 * test can fix one side of a conversion as exact bytes and check the other through the store.
 * Strings are UTF-16 in the registry and Windows-1252 in the program. Two tests also pass the
 * store through ReadPersistedSettings, where its type errors must end up as default values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <windows.h>

#include <sddl.h> // after windows.h

#include "settings/RegistrySettingsStore.h"

using namespace qk7;

namespace {

using namespace std::literals;

// The bytes of a UTF-16 text, as the registry holds a string.
std::string Utf16(std::wstring_view text) {
    // The length comes from the view, so zeros written in a literal with the sv suffix count:
    // L"ab\0"sv gives 6 bytes, L"ab"sv only 4.
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

std::string Dword(DWORD number) {
    // The bytes are in memory order, lowest first on Windows, so 3 gives 03 00 00 00. Two of them
    // joined make a QWORD with the low half in front.
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

// Turns the outcome into a text that can be compared. A call that does not throw gives "no error",
// which matches no expected message; exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ESettingsStore& error) {
        return error.what();
    }
    return "no error";
}

// Each test has a key of its own, HKCU\Software\QK7Tests\<test>, which it starts without.
class RegistrySettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // The expected bytes, such as 0x80 for the euro sign, hold only in this code page. A fatal
        // failure in SetUp skips the test's body, while TearDown still runs.
        ASSERT_EQ(GetACP(), 1252u) << "the cases are those of a Western system";
        RemoveKey();
    }
    void TearDown() override { RemoveKey(); }

    static void RemoveKey() {
        // Must come before the deletion, because a test or an aborted run may have left the key
        // read-only. If there is no key, both calls fail and their results are ignored, which is
        // the usual case in SetUp.
        SetKeyAccess("D:P(A;;KA;;;WD)"); // everyone may do anything
        RegDeleteTreeA(HKEY_CURRENT_USER, KeyPath().c_str());
    }

    // Replaces who may do what with the key, as a security descriptor's text gives it.
    static void SetKeyAccess(const char* descriptorText) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        HKEY key = nullptr;
        // Asks for WRITE_DAC alone, which Windows grants to a key's owner even when the access
        // list allows only reading. That is how RemoveKey can open up a key that was closed to
        // writing.
        if (ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptorText, SDDL_REVISION_1,
                                                                 &descriptor, nullptr) &&
            RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath().c_str(), 0, WRITE_DAC, &key) ==
                ERROR_SUCCESS) {
            RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
            RegCloseKey(key);
        }
        // The conversion allocates the descriptor and leaves the freeing to the caller. If it
        // fails the pointer is still null, which LocalFree accepts.
        LocalFree(descriptor);
    }

    static std::string KeyPath() {
        // Usable only while a test is running, as current_test_info gives null at other times. The
        // test's name alone tells the keys apart, so it must be unique among the tests that use
        // this fixture.
        return "Software\\QK7Tests\\" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    static bool KeyExists() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // Stores any type and any bytes, as another program could have. The W function, so
    // that strings are the UTF-16 bytes given, whatever the code page.
    static void SetRaw(const wchar_t* name, DWORD type, const std::string& bytes) {
        // Creates the key if it is missing, so values can be put in place before a store exists. A
        // failure ends only this helper, not the test that called it.
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, WideKeyPath().c_str(), name, type,
                                  bytes.data(), static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    struct RawValue {
        DWORD type = REG_NONE;
        std::string bytes;
    };
    // The value's type and bytes exactly as stored (RegGetValue would add a missing zero).
    static RawValue GetRaw(const wchar_t* name) {
        RawValue value;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, WideKeyPath().c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return value;
        DWORD size = 0;
        // The first call has no buffer and only asks for the size, the second fetches the bytes.
        // Any terminating zero stays in the result, so callers must expect it.
        RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size);
        value.bytes.resize(size);
        RegQueryValueExW(key, name, nullptr, &value.type,
                         reinterpret_cast<BYTE*>(value.bytes.data()), &size);
        RegCloseKey(key);
        return value;
    }

private:
    static std::wstring WideKeyPath() {
        const std::string path = KeyPath(); // ASCII
        // Widening each char by itself is right for ASCII only; a key path with umlauts would need
        // a real conversion.
        return {path.begin(), path.end()};
    }
};

// Strings are written as UTF-16 bytes, so what they hold does not depend on the code page.
TEST_F(RegistrySettingsStoreTest, LangFileIsReadByTheTypeRules) {
    struct Case {
        const char* what;
        DWORD type;
        std::string bytes;
        std::optional<std::string> expected; // nullopt: the wrong type
    };
    // Without data the listed types all read as an empty text, even REG_BINARY and REG_NONE, which
    // are refused as soon as they hold bytes. The text ends at the first zero or, lacking one, at
    // the end of the data. In the odd size case "ab" takes 4 bytes and one stray byte follows;
    // only the two whole characters count.
    const Case cases[] = {
        {"a path", REG_SZ, Utf16(L"C:\\QK7\\langu.eng\0"sv), "C:\\QK7\\langu.eng"},
        {"umlaut and euro", REG_SZ, Utf16(L"C:\\Spr\u00FC\u20AC\0"sv), "C:\\Spr\xFC\x80"},
        {"empty text", REG_SZ, Utf16(L"\0"sv), ""},
        {"no terminating zero", REG_SZ, Utf16(L"langu.eng"sv), "langu.eng"},
        {"an embedded zero", REG_SZ, Utf16(L"langu.eng\0rest\0"sv), "langu.eng"},
        {"an odd size", REG_SZ, Utf16(L"ab"sv) + "c", "ab"},
        {"expandable, not expanded", REG_EXPAND_SZ, Utf16(L"%TEMP%\\langu.eng\0"sv),
         "%TEMP%\\langu.eng"},
        {"string without data", REG_SZ, "", ""},
        {"binary without data", REG_BINARY, "", ""},
        {"none without data", REG_NONE, "", ""},
        {"binary", REG_BINARY, Utf16(L"langu.eng\0"sv), std::nullopt},
        {"none", REG_NONE, "x", std::nullopt},
        {"dword", REG_DWORD, Dword(7), std::nullopt},
        {"qword", REG_QWORD, Dword(7) + Dword(0), std::nullopt},
        {"multi string", REG_MULTI_SZ, Utf16(L"a\0b\0\0"sv), std::nullopt},
    };
    RegistrySettingsStore store(KeyPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces type and data of the same value each time, so the one store must read afresh
        // and not keep an earlier result.
        SetRaw(L"LangFile", c.type, c.bytes);
        if (c.expected)
            EXPECT_EQ(store.ReadString("LangFile"), c.expected);
        else
            EXPECT_EQ(ErrorOf([&] { store.ReadString("LangFile"); }),
                      "Falscher Datentyp f\xFCr 'LangFile'");
    }
}

TEST_F(RegistrySettingsStoreTest, ComNrIsOnlyADwordOfFourBytes) {
    struct Case {
        const char* what;
        DWORD type;
        std::string bytes;
        std::optional<std::int32_t> expected; // nullopt: the wrong type
    };
    // Both the type and the size of four bytes must fit. The unsigned bits are taken over as a
    // signed number, so 0xFFFFFFFF becomes -1 and 0x80000000 the smallest integer. The big endian
    // case holds 00 00 00 03, a proper 3 in its own order, and is still refused for its type.
    // Unlike a string, a number without data is an error.
    const Case cases[] = {
        {"three", REG_DWORD, Dword(3), 3},
        {"all bits set", REG_DWORD, Dword(0xFFFFFFFF), -1},
        {"top bit only", REG_DWORD, Dword(0x80000000), INT32_MIN},
        {"two bytes", REG_DWORD, std::string("\3\0", 2), std::nullopt},
        {"eight bytes", REG_DWORD, Dword(3) + Dword(0), std::nullopt},
        {"no data", REG_DWORD, "", std::nullopt},
        {"big endian", REG_DWORD_BIG_ENDIAN, Dword(0x03000000), std::nullopt},
        {"qword", REG_QWORD, Dword(3) + Dword(0), std::nullopt},
        {"the text 2", REG_SZ, Utf16(L"2\0"sv), std::nullopt},
        {"binary of four bytes", REG_BINARY, Dword(3), std::nullopt},
    };
    RegistrySettingsStore store(KeyPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRaw(L"ComNr", c.type, c.bytes);
        if (c.expected)
            EXPECT_EQ(store.ReadInt("ComNr"), c.expected);
        else
            EXPECT_EQ(ErrorOf([&] { store.ReadInt("ComNr"); }), "Falscher Datentyp f\xFCr 'ComNr'");
    }
}

TEST_F(RegistrySettingsStoreTest, ReadingCreatesTheKeyAndFindsNoValues) {
    RegistrySettingsStore store(KeyPath());
    EXPECT_EQ(store.ReadString("LangFile"), std::nullopt);
    // SetUp removed the key and nothing has been written, so it can only come from constructing
    // the store or from the read above.
    EXPECT_TRUE(KeyExists());
    EXPECT_EQ(store.ReadInt("ComNr"), std::nullopt);
}

TEST_F(RegistrySettingsStoreTest, WritesAStringWithItsZeroAndReadsItBack) {
    struct Case {
        std::string text;
        std::string stored; // UTF-16 bytes
    };
    // The empty text is stored as 2 bytes, the zero alone, and the path of 20 characters as 42.
    // Its literal is split after \xFC because the following c is a hex digit and would be drawn
    // into the escape.
    const Case cases[] = {
        {"", Utf16(L"\0"sv)},
        {"C:\\Spr\xFC"
         "che\\langu.deu",
         Utf16(L"C:\\Spr\u00FCche\\langu.deu\0"sv)},
    };
    RegistrySettingsStore store(KeyPath());
    for (const Case& c : cases) {
        store.WriteString("LangFile", c.text);
        const RawValue raw = GetRaw(L"LangFile");
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(raw.bytes, c.stored);
        EXPECT_EQ(store.ReadString("LangFile"), c.text);
    }
}

// Also the five bytes that Windows-1252 leaves undefined.
TEST_F(RegistrySettingsStoreTest, EveryByteSurvivesAWriteAndARead) {
    std::string everyByte;
    // Starts at 1 because a zero would end the text when it is read back.
    for (int byte = 1; byte <= 0xFF; ++byte)
        everyByte.push_back(static_cast<char>(byte));
    RegistrySettingsStore store(KeyPath());
    store.WriteString("LangFile", everyByte);
    EXPECT_EQ(store.ReadString("LangFile"), everyByte);
}

TEST_F(RegistrySettingsStoreTest, WritesADwordAndReadsItBack) {
    RegistrySettingsStore store(KeyPath());
    // Zero, both ends of the range and -1, which is stored as four bytes of 0xFF, show that the
    // sign survives the unsigned DWORD.
    for (const std::int32_t number : {0, 3, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(number);
        store.WriteInt("ComNr", number);
        const RawValue raw = GetRaw(L"ComNr");
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(raw.bytes, Dword(static_cast<DWORD>(number)));
        EXPECT_EQ(store.ReadInt("ComNr"), number);
    }
}

// A non-volatile key cannot be created under a volatile one.
TEST_F(RegistrySettingsStoreTest, KeyThatCannotBeCreatedReadsEmptyAndFailsEveryWrite) {
    HKEY parent = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (KeyPath() + "\\Volatile").c_str(), 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &parent, nullptr),
              ERROR_SUCCESS);
    // Closing the handle does not remove a volatile key, so the parent is still there when the
    // store tries to create its own key beneath it.
    RegCloseKey(parent);
    // Neither the constructor nor the reads stand inside ErrorOf, so they must bear the failure
    // without throwing and answer as if nothing were stored. Only a write reports it, with the
    // name of the value.
    RegistrySettingsStore store(KeyPath() + "\\Volatile\\Kelmirat");
    EXPECT_EQ(store.ReadString("LangFile"), std::nullopt);
    EXPECT_EQ(store.ReadInt("ComNr"), std::nullopt);
    EXPECT_EQ(ErrorOf([&] { store.WriteString("LangFile", "x"); }),
              "Konnte Daten f\xFCr 'LangFile' nicht setzen");
    EXPECT_EQ(ErrorOf([&] { store.WriteInt("ComNr", 1); }),
              "Konnte Daten f\xFCr 'ComNr' nicht setzen");
}

// Reading asks for no more than read access, so a key that the user may only read still
// gives its values; only the writes fail.
TEST_F(RegistrySettingsStoreTest, KeyThatMayOnlyBeReadIsReadAndFailsEveryWrite) {
    SetRaw(L"LangFile", REG_SZ, Utf16(L"C:\\l.eng\0"sv));
    SetRaw(L"ComNr", REG_DWORD, Dword(3));
    // The values have to be in place by now, since SetRaw would be refused from here on. The P
    // keeps out entries inherited from the parent key, which could otherwise still allow writing.
    SetKeyAccess("D:P(A;;KR;;;WD)"); // everyone may read, no one may write
    RegistrySettingsStore store(KeyPath());
    EXPECT_EQ(store.ReadString("LangFile"), "C:\\l.eng");
    EXPECT_EQ(store.ReadInt("ComNr"), 3);
    EXPECT_EQ(ErrorOf([&] { store.WriteString("LangFile", "x"); }),
              "Konnte Daten f\xFCr 'LangFile' nicht setzen");
    EXPECT_EQ(ErrorOf([&] { store.WriteInt("ComNr", 1); }),
              "Konnte Daten f\xFCr 'ComNr' nicht setzen");
}

TEST_F(RegistrySettingsStoreTest, PersistedSettingsTakeWhatTheTypesAllow) {
    struct Case {
        const char* what;
        DWORD langFileType;
        std::string langFile;
        DWORD comNrType;
        std::string comNr;
        std::string expectedLangFile;
        std::int32_t expectedComNr;
    };
    // The values are judged in order: a good LangFile survives a bad ComNr, but LangFile as
    // integer also costs the valid 2 behind it, leaving 0. A QWORD of 2 is refused although its
    // number would fit.
    const Case cases[] = {
        {"both good", REG_SZ, Utf16(L"C:\\l.eng\0"sv), REG_DWORD, Dword(2), "C:\\l.eng", 2},
        {"ComNr as text", REG_SZ, Utf16(L"C:\\l.eng\0"sv), REG_SZ, Utf16(L"2\0"sv), "C:\\l.eng", 0},
        {"LangFile as integer", REG_DWORD, Dword(7), REG_DWORD, Dword(2), "", 0},
        {"all bits set", REG_SZ, Utf16(L"\0"sv), REG_DWORD, Dword(0xFFFFFFFF), "", -1},
        {"ComNr a qword", REG_EXPAND_SZ, Utf16(L"%X%\0"sv), REG_QWORD, Dword(2) + Dword(0), "%X%",
         0},
    };
    RegistrySettingsStore store(KeyPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRaw(L"LangFile", c.langFileType, c.langFile);
        SetRaw(L"ComNr", c.comNrType, c.comNr);
        const PersistedSettings settings = ReadPersistedSettings(store);
        EXPECT_EQ(settings.CurrentLanguageFile, c.expectedLangFile);
        EXPECT_EQ(settings.ComNr, c.expectedComNr);
    }
}

TEST_F(RegistrySettingsStoreTest, FirstStartFindsNothingAndTheEndWritesBoth) {
    RegistrySettingsStore store(KeyPath());
    const PersistedSettings settings = ReadPersistedSettings(store);
    EXPECT_EQ(settings.CurrentLanguageFile, "");
    EXPECT_EQ(settings.ComNr, 0);
    EXPECT_TRUE(KeyExists());

    // The empty path is written too, as a lone zero, so that the value exists afterwards; -1
    // arrives as 0xFFFFFFFF.
    WritePersistedSettings(store, {.CurrentLanguageFile = "", .ComNr = -1});
    EXPECT_EQ(GetRaw(L"LangFile").bytes, Utf16(L"\0"sv));
    EXPECT_EQ(GetRaw(L"ComNr").bytes, Dword(0xFFFFFFFF));
}

} // namespace
