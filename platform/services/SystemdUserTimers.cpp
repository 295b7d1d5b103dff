#include "platform/services/SystemdUserTimers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
constexpr std::chrono::seconds kDay{86400};
constexpr std::chrono::seconds kWeek{7 * 86400};

std::tm LocalTime(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

std::string Format(const std::tm& tm, const char* format) {
    char buffer[64];
    return std::strftime(buffer, sizeof buffer, format, &tm) ? buffer : "";
}

std::string UnitName(int index, const char* kind) {
    return std::string(SystemdUserTimers::kUnitPrefix) + std::to_string(index) + kind;
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const fs::path candidate = fs::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "/usr/bin/" + program;
}

bool WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        Log::Warning("reminders: could not write " + file.string());
        return false;
    }
    return true;
}
}  // namespace

SystemdUserTimers::SystemdUserTimers(fs::path unitDir, std::shared_ptr<CommandRunner> runner, std::string notifyProgram)
    : unitDir_(std::move(unitDir)), runner_(std::move(runner)), notifyProgram_(std::move(notifyProgram)) {}

std::shared_ptr<SystemdUserTimers> SystemdUserTimers::ForThisUser() {
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) config = fs::path(home) / ".config";
    else config = fs::temp_directory_path();
    return std::make_shared<SystemdUserTimers>(config / "systemd" / "user", std::make_shared<ProcessCommandRunner>(),
                                               FindOnPath("notify-send"));
}

std::string SystemdUserTimers::QuoteArgument(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '%': out += "%%"; break;
            case '$': out += "$$"; break;
            default: out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
        }
    }
    return out + "\"";
}

std::string SystemdUserTimers::TimerUnit(const LocalNotification& n, int index) {
    const std::tm tm = LocalTime(n.firstFire);
    std::string calendar;
    if (n.repeat == kWeek) calendar = Format(tm, "%a *-*-* %H:%M:%S");
    else if (n.repeat == kDay) calendar = Format(tm, "*-*-* %H:%M:%S");
    else {
        if (n.repeat.count() != 0)
            Log::Warning("reminders: a repeat of " + std::to_string(n.repeat.count()) +
                         " s is neither daily nor weekly; it fires once");
        calendar = Format(tm, "%Y-%m-%d %H:%M:%S");
    }
    std::string unit = "[Unit]\nDescription=Wordveil reminder " + std::to_string(index) + "\n\n";
    unit += "[Timer]\nOnCalendar=" + calendar + "\nUnit=" + UnitName(index, ".service") + "\n\n";
    unit += "[Install]\nWantedBy=timers.target\n";
    return unit;
}

std::string SystemdUserTimers::ServiceUnit(const LocalNotification& n, int index, const std::string& notifyProgram) {
    std::string command = QuoteArgument(notifyProgram) + " " + QuoteArgument("--app-name=Wordveil");
    if (!n.largeIcon.empty() && fs::path(n.largeIcon).is_absolute())
        command += " " + QuoteArgument("--icon=" + n.largeIcon);
    command += " " + QuoteArgument(n.title) + " " + QuoteArgument(n.text);
    std::string unit = "[Unit]\nDescription=Wordveil reminder " + std::to_string(index) + "\n\n";
    unit += "[Service]\nType=oneshot\nExecStart=" + command + "\n";
    return unit;
}

void SystemdUserTimers::WhenAvailable(std::function<void()> step) {
    if (service_ == Service::Available) return step();
    if (service_ == Service::Missing) return;
    waiting_.push_back(std::move(step));
    if (checking_) return;
    checking_ = true;
    runner_->Run({"systemctl", "--user", "show-environment"}, [this](int code) {
        checking_ = false;
        service_ = code == 0 ? Service::Available : Service::Missing;
        auto steps = std::move(waiting_);
        waiting_.clear();
        if (service_ == Service::Missing) {
            Log::Warning("reminders: no user timer service here (systemctl --user does not answer); "
                         "the choice is kept, but no reminder is scheduled");
            scheduled_.clear();
            return;
        }
        for (auto& s : steps) s();
    });
}

void SystemdUserTimers::Systemctl(std::vector<std::string> args) {
    args.insert(args.begin(), {"systemctl", "--user"});
    const std::string what = args.size() > 2 ? args[2] : "";
    runner_->Run(std::move(args), [what](int code) {
        if (code != 0) Log::Warning("reminders: systemctl --user " + what + " failed (exit " + std::to_string(code) + ")");
    });
}

void SystemdUserTimers::RegisterChannel(const NotificationChannel&) {
    // Desktop notifications have no channels: the app name groups them.
}

void SystemdUserTimers::Schedule(const LocalNotification& notification) {
    scheduled_.push_back(notification);
    const int index = static_cast<int>(scheduled_.size());
    WhenAvailable([this, notification, index] {
        std::error_code ec;
        fs::create_directories(unitDir_, ec);
        if (!WriteFile(unitDir_ / UnitName(index, ".service"), ServiceUnit(notification, index, notifyProgram_)) ||
            !WriteFile(unitDir_ / UnitName(index, ".timer"), TimerUnit(notification, index)))
            return;
        Systemctl({"daemon-reload"});
        Systemctl({"enable", "--now", UnitName(index, ".timer")});
    });
}

void SystemdUserTimers::CancelAll() {
    scheduled_.clear();
    WhenAvailable([this] {
        std::error_code ec;
        std::vector<fs::path> units;
        for (auto it = fs::directory_iterator(unitDir_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind(kUnitPrefix, 0) == 0) units.push_back(it->path());
        }
        if (units.empty()) return;
        for (auto& unit : units)
            if (unit.extension() == ".timer") Systemctl({"disable", "--now", unit.filename().string()});
        for (auto& unit : units) fs::remove(unit, ec);
        Systemctl({"daemon-reload"});
    });
}

void SystemdUserTimers::Poll() { runner_->Poll(); }

}  // namespace platform
