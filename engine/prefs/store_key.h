#pragma once
// The encrypting store's master key: 32 random bytes made at first start and kept in
// a file of the data folder that only its owner may read (mode 0600). No key is
// built into the program. The bytes are wiped from memory when the key is dropped.
#include <array>
#include <string>

namespace tr {

struct StoreKey {
    static constexpr size_t kBytes = 32;
    std::array<unsigned char, kBytes> bytes{};
    StoreKey() = default;
    StoreKey(const StoreKey& o) = default;
    StoreKey& operator=(const StoreKey& o) = default;
    ~StoreKey();
};

bool crypto_ready();  // initialises libsodium once; false when it cannot be used

// Reads the key file at path. A file of the wrong size, or one that cannot be read,
// is an error (the file is never replaced: that would make the whole save unreadable).
bool read_store_key(const std::string& path, StoreKey& key, std::string& error);
// Reads the key file, or when there is none makes a new key and writes it durably
// (created exclusively with mode 0600, synced, then moved into place without ever
// replacing a file that appeared meanwhile). created tells which happened.
bool load_or_create_store_key(const std::string& path, StoreKey& key, bool& created, std::string& error);

}  // namespace tr
