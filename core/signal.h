#pragma once
// Signal<Args...>: one moment of the game that any number of listeners hear. A
// listener holds the Connection it was given; dropping it (or the listener's owner
// being destroyed with it) disconnects. Emitting is safe against listeners that
// connect, disconnect or throw while it runs: a throwing listener is logged and the
// others still run; a listener connected during an emit first hears the next one.
// Main thread only; emitting allocates nothing.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/log.h"

namespace tr {

namespace signal_detail {

struct StateBase {
    virtual ~StateBase() = default;
    virtual void disconnect(uint64_t id) = 0;
};

}  // namespace signal_detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<signal_detail::StateBase> s, uint64_t id) : state_(std::move(s)), id_(id) {}
    Connection(Connection&& o) noexcept : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            disconnect();
            state_ = std::move(o.state_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto s = state_.lock(); s && id_) s->disconnect(id_);
        state_.reset();
        id_ = 0;
    }
    bool connected() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<signal_detail::StateBase> state_;
    uint64_t id_ = 0;
};

// Connections a behaviour or module keeps for as long as it lives.
class Connections {
public:
    void add(Connection c) { list_.push_back(std::move(c)); }
    Connections& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear() { list_.clear(); }
    size_t size() const { return list_.size(); }

private:
    std::vector<Connection> list_;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    explicit Signal(const char* name = "signal") : state_(std::make_shared<State>()) { state_->name = name; }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection connect(Listener fn) {
        const uint64_t id = ++state_->next_id;
        state_->slots.push_back({id, std::move(fn), true});
        return Connection(state_, id);
    }

    void emit(Args... args) {
        State& s = *state_;
        auto keep = state_;  // a listener may destroy the owner of this signal
        ++s.depth;
        const size_t n = s.slots.size();  // listeners added now hear the next emit
        for (size_t i = 0; i < n; ++i) {
            if (!s.slots[i].alive) continue;  // disconnected during this emit
            try {
                s.slots[i].fn(args...);
            } catch (const std::exception& e) {
                log_error(std::string("a listener of \"") + s.name + "\" failed: " + e.what());
            } catch (...) {
                log_error(std::string("a listener of \"") + s.name + "\" failed");
            }
        }
        if (--s.depth == 0 && s.dead) {
            std::erase_if(s.slots, [](const Slot& sl) { return !sl.alive; });
            s.dead = false;
        }
    }

    size_t listener_count() const {
        size_t c = 0;
        for (const Slot& sl : state_->slots) c += sl.alive ? 1 : 0;
        return c;
    }

private:
    struct Slot {
        uint64_t id;
        Listener fn;
        bool alive;  // false once disconnected; the function itself lives until the emit ends
    };
    struct State final : signal_detail::StateBase {
        std::deque<Slot> slots;  // a deque: connecting during an emit moves no running listener
        uint64_t next_id = 0;
        int depth = 0;
        bool dead = false;
        const char* name = "signal";
        void disconnect(uint64_t id) override {
            for (Slot& sl : slots)
                if (sl.id == id) {
                    if (depth > 0) {
                        sl.alive = false;  // erased once the outermost emit is done
                        dead = true;
                    } else {
                        std::erase_if(slots, [id](const Slot& x) { return x.id == id; });
                    }
                    return;
                }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace tr
