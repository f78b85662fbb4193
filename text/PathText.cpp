#include "text/PathText.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace qk7 {

#ifdef _WIN32

// Not std::filesystem's own conversions: libstdc++ reads a std::string as Latin-1 and
// gives UTF-8 back, neither of which is the ANSI code page.

std::filesystem::path PathFromText(const std::string& text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string TextFromPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    const int size = static_cast<int>(wide.size());
    std::string text(
        WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
    return text;
}

#else

std::filesystem::path PathFromText(const std::string& text) {
    return text;
}

std::string TextFromPath(const std::filesystem::path& path) {
    return path.string();
}

#endif

} // namespace qk7
