/*
 * Runs Windows programs under Wine inside a prefix folder owned by one object. Run, MapPort and
 * the registry calls go through Wine and Finish and block until the program ends, while Start
 * leaves the caller's process running. Environment ties every process to the folder, wineserver
 * included. The constructor fills the prefix before other calls use it. A Wine server can outlive
 * the program that started it and keep its old settings, so MapPort, Start and the destructor stop
 * it.
 */
#include "wine/WinePrefix.h"

#include <stdexcept>

namespace qk7 {

namespace {

constexpr int WaitMs = 120000;

WineOutcome Finish(QProcess& process) {
    const bool ended = process.waitForFinished(WaitMs);
    // A timeout, a failed start and a crash all give -1; what was printed until then is still
    // returned.
    return {ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

} // namespace

WinePrefix::WinePrefix() {
    // A new prefix fills itself at its first program; wineboot does it once, up front.
    if (Wine({"wineboot", "-i"}).exitCode != 0) throw std::runtime_error("wineboot failed");
}

WinePrefix::~WinePrefix() {
    // Members are destroyed after this body, so the server is stopped before its folder goes.
    StopServer();
}

// Wine reads its port mapping when its server starts.
void WinePrefix::MapPort(int number, const std::string& line) {
    // Resolves a link to the device behind it and throws when the path does not exist. The
    // registry holds the target, so a link changed later is not followed.
    const std::string device = std::filesystem::canonical(line).string();
    const WineOutcome added =
        Wine({"reg", "add", "HKLM\\Software\\Wine\\Ports", "/v", QString("COM%1").arg(number), "/d",
              QString::fromStdString(device), "/f"});
    if (added.exitCode != 0) throw std::runtime_error("cannot map COM" + std::to_string(number));
    StopServer();
}

WineOutcome WinePrefix::Run(const std::string& program, const QStringList& arguments) const {
    return Wine(QStringList{QString::fromStdString(program)} + arguments);
}

// Stopping the server also ends programs still running in this prefix, so a second Start ends the
// first one's program.
void WinePrefix::Start(QProcess& process, const std::string& program, const QStringList& arguments,
                       const QString& display, const std::filesystem::path& folder) const {
    // Wine's desktop takes the display its server started with: a server of its own.
    StopServer();
    process.setProcessEnvironment(Environment(display));
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QK7_WINE, QStringList{QString::fromStdString(program)} + arguments);
}

std::string WinePrefix::UserRegistry(const std::string& key, const std::string& name) const {
    const WineOutcome query = Wine({"reg", "query", QString::fromStdString("HKCU\\" + key), "/v",
                                    QString::fromStdString(name)});
    if (query.exitCode != 0) return {};
    // "    Name    REG_SZ    value"
    const std::size_t at = query.out.find(name + "    ");
    if (at == std::string::npos) return {};
    // Runs from the name to the line's end, so name and type come back with the value, as in "Path
    // REG_SZ    abc". Without a line end the count is huge and substr stops at the end of the
    // text.
    std::string line = query.out.substr(at, query.out.find('\n', at) - at);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

void WinePrefix::SetUserRegistry(const std::string& key, const std::string& name,
                                 const std::string& value) {
    Wine({"reg", "add", QString::fromStdString("HKCU\\" + key), "/v", QString::fromStdString(name),
          "/d", QString::fromStdString(value), "/f"});
}

std::filesystem::path WinePrefix::LocalAppData() const {
    for (const auto& user : std::filesystem::directory_iterator(dir_.Path() / "drive_c/users"))
        if (user.path().filename() != "Public") return user.path() / "AppData/Local";
    throw std::runtime_error("the prefix has no user");
}

// A Western Windows (code page 1252) that asks for nothing (no Mono, no Gecko) and keeps
// its own messages to itself.
QProcessEnvironment WinePrefix::Environment(const QString& display) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("WINEPREFIX", QString::fromStdString(dir_.Path().string()));
    environment.insert("WINEDEBUG", "-all");
    environment.insert("WINEDLLOVERRIDES", "mscoree,mshtml=");
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("DISPLAY", display);
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("QK7_EXTRA_PORTS");
    return environment;
}

WineOutcome WinePrefix::Wine(const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(Environment({}));
    process.start(QK7_WINE, arguments);
    return Finish(process);
}

void WinePrefix::StopServer() const {
    QProcess server;
    // wineserver finds the server to kill by WINEPREFIX, so it needs the same environment as the
    // programs.
    server.setProcessEnvironment(Environment({}));
    server.start(QK7_WINESERVER, {"-k"});
    server.waitForFinished(WaitMs);
}

} // namespace qk7
