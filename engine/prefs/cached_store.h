#pragma once
// The in-memory half shared by every store: the current values and the keys changed
// since the last commit. A disk store loads its table into it at open (so gets never
// touch the disk) and implements commit(); flush() hands it only the changed keys.
#include <map>
#include <set>

#include "engine/prefs/pref_store.h"

namespace tr {

class CachedStore : public PrefStore {
public:
    int32_t get_int(std::string_view key, int32_t def = 0) override;
    int64_t get_long(std::string_view key, int64_t def = 0) override;
    float get_float(std::string_view key, float def = 0) override;
    std::string get_string(std::string_view key, std::string_view def = {}) override;
    std::optional<PrefValue> find(std::string_view key) override;

    void set_int(std::string_view key, int32_t v) override;
    void set_long(std::string_view key, int64_t v) override;
    void set_float(std::string_view key, float v) override;
    void set_string(std::string_view key, std::string_view v) override;
    void set_value(std::string_view key, const PrefValue& v) override;

    bool has(std::string_view key) override;
    void remove(std::string_view key) override;
    bool flush() override;
    std::vector<std::pair<std::string, PrefValue>> entries() override;

    size_t pending_changes() const { return dirty_.size(); }

protected:
    using ValueMap = std::map<std::string, PrefValue, std::less<>>;
    // One changed key: its new value, or nullptr when it was deleted.
    struct Change {
        const std::string* key;
        const PrefValue* value;
    };
    // Writes the changes in one all-or-nothing step; false leaves them pending.
    virtual bool commit(const std::vector<Change>& changes) = 0;

    void load_value(std::string key, PrefValue v);  // fills the table at open; marks nothing
    void mark_changed(std::string_view key);

    ValueMap values_;

private:
    const PrefValue* lookup(std::string_view key, PrefKind kind) const;

    std::set<std::string, std::less<>> dirty_;
};

}  // namespace tr
