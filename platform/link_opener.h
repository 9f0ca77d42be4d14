#pragma once
// Opening a web or store address outside the game. Only https addresses whose host is
// on the allow-list of the settings ("links.allowed_hosts") are opened; the address is
// read strictly (no user part, no other port than 443, no control characters or spaces,
// an ASCII host of letters, digits, '-' and '.'), so a crafted address can neither
// reach another host nor smuggle arguments. Hosts compare without case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

struct HttpsAddress {
    std::string host;  // lower case
    std::string rest;  // path, query and fragment as written ("" or starting with '/', '?' or '#')
};

// The address's parts, or nothing when it is not a plain https address.
std::optional<HttpsAddress> parse_https_address(std::string_view url);

class LinkOpener {
public:
    explicit LinkOpener(std::vector<std::string> allowed_hosts);
    virtual ~LinkOpener() = default;
    // true when the address was allowed and handed to the system.
    bool open(std::string_view url);
    bool allowed(std::string_view url) const;
    // The last refused open() failed because the machine has no program to hand the
    // address to (not because the address was refused): the player should be told.
    bool launcher_missing() const { return launcher_missing_; }

protected:
    virtual bool launch(const std::string& url) = 0;
    bool launcher_missing_ = false;

private:
    std::vector<std::string> hosts_;  // lower case
};

// The desktop: the launcher program (xdg-open), looked up on PATH and started with an argument
// vector, never through a shell; the child is reaped by a short-lived thread.
class DesktopLinkOpener final : public LinkOpener {
public:
    DesktopLinkOpener(std::vector<std::string> allowed_hosts, std::string program = "xdg-open")
        : LinkOpener(std::move(allowed_hosts)), program_(std::move(program)) {}

protected:
    bool launch(const std::string& url) override;

private:
    std::string program_;
};

// Tests and headless runs: remembers every address it was allowed to open.
class ScriptedLinkOpener final : public LinkOpener {
public:
    using LinkOpener::LinkOpener;
    std::vector<std::string> opened;
    bool no_launcher = false;  // a machine without a browser launcher

protected:
    bool launch(const std::string& url) override {
        launcher_missing_ = no_launcher;
        if (no_launcher) return false;
        opened.push_back(url);
        return true;
    }
};

}  // namespace tr
