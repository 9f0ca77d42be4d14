#include "platform/link_opener.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/util/log.h"

extern char** environ;

namespace tr {
namespace {

constexpr size_t kMaxUrl = 2048;

bool is_executable_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The launcher's full path, looked up on PATH the way a shell would ("" when there is
// none). posix_spawnp may report a missing program only through the child's exit
// status 127 (it does so under user-mode emulation, and POSIX allows it anywhere), so
// the lookup comes first and a missing launcher is an error the caller sees.
std::string find_program(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return is_executable_file(program) ? program : std::string();
    const char* env = std::getenv("PATH");
    std::string_view path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = path.find(':');
        std::string dir(path.substr(0, colon));
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + program;
        if (is_executable_file(candidate)) return candidate;
        if (colon == std::string_view::npos) return {};
        path.remove_prefix(colon + 1);
    }
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string lower_text(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

// Letters, digits and '-' in labels of 1..63 that neither start nor end with '-'.
bool valid_host(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        if (dot == std::string_view::npos) dot = host.size();
        std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
        start = dot + 1;
        if (dot == host.size()) break;
    }
    return true;
}

}  // namespace

std::optional<HttpsAddress> parse_https_address(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrl) return std::nullopt;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '\\' || c == '"' || c == '<' || c == '>' || c == '`') return std::nullopt;
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || lower_text(url.substr(0, scheme.size())) != scheme) return std::nullopt;
    std::string_view rest = url.substr(scheme.size());
    size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;  // a user part hides the real host
    std::string_view host = authority;
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        unsigned p = 0;
        auto [pe, ec] = std::from_chars(port.data(), port.data() + port.size(), p);
        if (port.empty() || ec != std::errc() || pe != port.data() + port.size() || p != 443) return std::nullopt;
    }
    std::string h = lower_text(host);
    if (!valid_host(h)) return std::nullopt;
    return HttpsAddress{h, end == std::string_view::npos ? std::string() : std::string(rest.substr(end))};
}

LinkOpener::LinkOpener(std::vector<std::string> allowed_hosts) {
    for (auto& h : allowed_hosts) {
        std::string l = lower_text(h);
        if (valid_host(l)) hosts_.push_back(std::move(l));
        else log_warning("links: \"" + h.substr(0, 80) + "\" is not a host name; left off the allow-list");
    }
}

bool LinkOpener::allowed(std::string_view url) const {
    auto a = parse_https_address(url);
    return a && std::find(hosts_.begin(), hosts_.end(), a->host) != hosts_.end();
}

bool LinkOpener::open(std::string_view url) {
    launcher_missing_ = false;
    if (!allowed(url)) {
        // The address itself may be hostile: log only its length.
        log_warning("links: refused an address (" + std::to_string(url.size()) +
                    " characters) that is not an allowed https address");
        return false;
    }
    return launch(std::string(url));
}

bool DesktopLinkOpener::launch(const std::string& url) {
    std::string program = program_;
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    const std::string path = find_program(program_);
    launcher_missing_ = path.empty();
    if (path.empty()) {
        log_error("links: cannot start " + program_ + ": not found on PATH");
        return false;
    }
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        launcher_missing_ = rc == ENOENT || rc == EACCES;
        log_error("links: cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    // The launcher returns quickly; wait for it away from the frame so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace tr
