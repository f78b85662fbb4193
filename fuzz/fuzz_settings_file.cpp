// max_len: 1048576 (settings files of a megabyte)
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <QCoreApplication>

#include "platform/OpenSettingsStore.h"

using namespace qk7;

namespace {

// The store reads $XDG_CONFIG_HOME/Kelmirat.conf: a folder of the fuzzer's own, in memory.
const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path folder =
        "/dev/shm/qk7-fuzz-settings-" + std::to_string(getpid());
    static const std::filesystem::path file = [] {
        std::filesystem::create_directories(folder);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        static int argc = 1;
        static char name[] = "fuzz_settings_file";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
        std::atexit([] { std::filesystem::remove_all(folder); });
        return folder / "Kelmirat.conf";
    }();
    return file;
}

} // namespace

// Whatever the settings file holds, reading it never fails, and what is read is what was
// there or the defaults.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::unique_ptr<SettingsStore> store = OpenSettingsStore();
    const PersistedSettings settings = ReadPersistedSettings(*store);
    if (settings.CurrentLanguageFile.find('\0') != std::string::npos) __builtin_trap();
    return 0;
}
