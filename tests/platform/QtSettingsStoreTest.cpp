#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/OpenSettingsStore.h"
#include "platform/QtSettingsStore.h"

using namespace qk7;

namespace {

// Points XDG_CONFIG_HOME at a fresh directory for the length of a test.
class QtSettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        saved_ = qgetenv("XDG_CONFIG_HOME");
        hadSaved_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        UseConfigHome(dir_.path().toStdString());
    }
    void TearDown() override {
        if (hadSaved_)
            qputenv("XDG_CONFIG_HOME", saved_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    void UseConfigHome(const std::string& path) {
        home_ = path;
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(path));
    }
    std::string ConfigHome() const { return home_; }
    std::string FilePath() const { return home_ + "/Kelmirat.conf"; }

    // Each file in a directory of its own: QSettings keeps a parsed file in memory and
    // does not notice a rewrite of the same size within the same instant.
    void WriteFile(const std::string& content) {
        UseConfigHome(dir_.path().toStdString() + "/" + std::to_string(++files_));
        std::filesystem::create_directory(home_);
        std::ofstream(FilePath(), std::ios::binary) << content;
    }
    std::string ReadFile() const {
        std::ostringstream content;
        content << std::ifstream(FilePath(), std::ios::binary).rdbuf();
        return content.str();
    }

private:
    QTemporaryDir dir_;
    std::string home_;
    int files_ = 0;
    QByteArray saved_;
    bool hadSaved_ = false;
};

std::string ErrorOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const ESettingsStore& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(QtSettingsStoreTest, MissingFileReadsAsMissingValues) {
    QtSettingsStore store;
    EXPECT_EQ(store.ReadString("LangFile"), std::nullopt);
    EXPECT_EQ(store.ReadInt("ComNr"), std::nullopt);
}

TEST_F(QtSettingsStoreTest, ValuesSurviveARestartInTheGeneralSection) {
    const std::string path = "/opt/qk7/langu.en gl\xC3\xBC"
                             "ck"; // UTF-8, as Linux paths are
    {
        QtSettingsStore store;
        store.WriteString("LangFile", path);
        store.WriteInt("ComNr", -1);
    }
    const std::string file = ReadFile();
    EXPECT_NE(file.find("[General]"), std::string::npos) << file;
    EXPECT_NE(file.find("ComNr=-1"), std::string::npos) << file;

    QtSettingsStore store;
    EXPECT_EQ(store.ReadString("LangFile"), path);
    EXPECT_EQ(store.ReadInt("ComNr"), -1);
}

// A hand-edited file has no types: the number is taken by its text.
TEST_F(QtSettingsStoreTest, ComNrIsReadByItsText) {
    struct Case {
        const char* stored;
        std::optional<std::int32_t> expected; // nullopt: the wrong type
    };
    const Case cases[] = {
        {"2", 2},
        {"-1", -1},
        {"4294967295", -1}, // all bits set, as the registry holds it
        {"2147483648", INT32_MIN},
        {"-2147483648", INT32_MIN},
        {"4294967296", std::nullopt},
        {"-2147483649", std::nullopt},
        {"2.5", std::nullopt},
        {"zwei", std::nullopt},
        {"", std::nullopt},
        {"1, 2", std::nullopt}, // QSettings reads a list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(std::string("[General]\nComNr=") + c.stored + "\n");
        QtSettingsStore store;
        if (c.expected)
            EXPECT_EQ(store.ReadInt("ComNr"), c.expected);
        else
            EXPECT_THROW(store.ReadInt("ComNr"), ESettingsStore);
    }
}

TEST_F(QtSettingsStoreTest, LangFileIsAnyTextButNoOtherValue) {
    struct Case {
        const char* stored;
        std::optional<std::string> expected; // nullopt: the wrong type
    };
    const Case cases[] = {
        {"/home/anna/qk7/langu.en", "/home/anna/qk7/langu.en"},
        {"", ""},
        {"42", "42"},
        {"\"a, b\"", "a, b"},
        {"a, b", std::nullopt},       // a list
        {"@Invalid()", std::nullopt}, // a value that is no text
        {"@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(std::string("[General]\nLangFile=") + c.stored + "\n");
        QtSettingsStore store;
        if (c.expected)
            EXPECT_EQ(store.ReadString("LangFile"), c.expected);
        else
            EXPECT_THROW(store.ReadString("LangFile"), ESettingsStore);
    }
}

TEST_F(QtSettingsStoreTest, CorruptFileStillReads) {
    WriteFile(std::string("\0\xFF\xFE[Gen\neral\n==\x01\n[", 16));
    QtSettingsStore store;
    EXPECT_NO_THROW(store.ReadString("LangFile"));
    EXPECT_NO_THROW(store.ReadInt("ComNr"));
}

TEST_F(QtSettingsStoreTest, WritingReplacesACorruptFile) {
    WriteFile(std::string("\0\xFF\xFE[Gen\neral\n==\x01\n[", 16));
    {
        QtSettingsStore store;
        EXPECT_NO_THROW(store.WriteString("LangFile", "/x"));
        EXPECT_NO_THROW(store.WriteInt("ComNr", 3));
    }
    QtSettingsStore again;
    EXPECT_EQ(again.ReadString("LangFile"), "/x");
    EXPECT_EQ(again.ReadInt("ComNr"), 3);
}

// The window and qk7ctl keep their settings in the same place.
TEST_F(QtSettingsStoreTest, TheSystemsStoreIsTheSettingsFile) {
    OpenSettingsStore()->WriteString("LangFile", "/opt/qk7/langu.en");
    EXPECT_NE(ReadFile().find("[General]\nLangFile=/opt/qk7/langu.en\n"), std::string::npos)
        << ReadFile();
}

// A parent that is a regular file stops the write even for root, where chmod does not.
TEST_F(QtSettingsStoreTest, FailedWriteNamesTheValueAndReadingStillWorks) {
    std::ofstream(ConfigHome() + "/blocker") << "not a directory";
    UseConfigHome(ConfigHome() + "/blocker/config");
    QtSettingsStore store;
    EXPECT_EQ(store.ReadString("LangFile"), std::nullopt);
    EXPECT_EQ(store.ReadInt("ComNr"), std::nullopt);
    const std::string reason = ": " + FilePath() + ": Not a directory";
    EXPECT_EQ(ErrorOf([&] { store.WriteString("LangFile", "/x"); }),
              "Konnte Daten f\xFCr 'LangFile' nicht setzen" + reason);
    EXPECT_EQ(ErrorOf([&] { store.WriteInt("ComNr", 3); }),
              "Konnte Daten f\xFCr 'ComNr' nicht setzen" + reason);
}

// What is there and no regular file is neither read (a FIFO would never end) nor replaced.
TEST_F(QtSettingsStoreTest, APathThatIsNoRegularFileIsNeitherReadNorReplaced) {
    const struct {
        const char* name;
        std::function<bool(const std::string&)> make;
        std::filesystem::file_type type;
    } cases[] = {
        {"a directory", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; },
         std::filesystem::file_type::directory},
        // A node of its own: the code under test might replace it.
        {"a link to a device",
         [](const std::string& path) {
             const std::string node = path + ".node";
             return mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                    symlink(node.c_str(), path.c_str()) == 0;
         },
         std::filesystem::file_type::character},
        {"a FIFO", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; },
         std::filesystem::file_type::fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("");
        std::filesystem::remove(FilePath());
        if (!c.make(FilePath())) {
            std::cout << "not run here, cannot make " << c.name << std::endl;
            continue;
        }
        QtSettingsStore store;
        EXPECT_EQ(store.ReadString("LangFile"), std::nullopt);
        EXPECT_EQ(ErrorOf([&] { store.WriteString("LangFile", "/x"); }),
                  "Konnte Daten f\xFCr 'LangFile' nicht setzen: " + FilePath() +
                      ": not a regular file");
        EXPECT_EQ(std::filesystem::status(FilePath()).type(), c.type);
    }
}

} // namespace
