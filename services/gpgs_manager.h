#pragma once
// GPGSManager: the game's side of the game services, one for the whole run (it
// survives scene loads). Signs the player in and out when asked (never by itself, so a
// new run starts signed out), keeps whether the services may be used (the session's
// play_services_usable, read by every other report), turns the game's achievement
// moments into reports, and reports the tower progress before showing the leaderboard.
#include <cstdint>
#include <string>

#include "engine/core/world.h"
#include "platform/game_services.h"

namespace tr {

class GameServices;
class Cs_Warning;

class GPGSManager : public Behaviour {
public:
    static GPGSManager* Instance;
    // The live manager: the registered one, else one found in the world; null (and the
    // debug line "_instance == null") when there is none.
    static GPGSManager* get(World& world);

    static constexpr const char* stfileName = "save_data";
    bool isSavedGamesAvailable = false;  // the services were set up with saved games

    bool isFineToWork() const;  // signed in through this manager
    void LoginGPGS();
    void SignInToGooglePlay();
    void LogoutGPGS();
    void ShowGooglePlayAchievement();
    void ShowLeaderboard();
    // The Btn_GPGS rule of both scenes: sign out when signed in, else sign in.
    void toggle_sign_in() { isFineToWork() ? LogoutGPGS() : LoginGPGS(); }

    // --- The cloud save: the record in the saved-game slot "save_data" -----------------------
    // The states the lobby's progress display watches: 1 running, 0 done, -1 failed.
    int save_state = 0;
    int load_state = 0;
    std::string strSaveData;  // the record being saved
    bool mSaving = false;     // the slot is opened for writing
    int vcode_prev = 0;       // the version code of the last record read
    // Why the last save or load failed, as a localisation key ("" when it did not, or
    // for failures the services reported themselves).
    std::string failure_key;
    // The game's total play time, kept in "Play_Time_ms" by the chopping screen. The
    // conflict rule of the slot: the game with the longer play time stays.
    static constexpr const char* kPlayTimeKey = "Play_Time_ms";

    void _Test_SaveToCloud();
    void _Test_LoadFromCloud();
    std::string SaveDataForCloud();
    bool LoadDataFromCloud(const std::string& strResData);
    void SaveToCloud(const std::string& filename, const std::string& data);
    void LoadFromCloud();

    void awake() override;
    void on_destroy() override;
    ~GPGSManager() override;

protected:
    void SavedGameOpened(SlotStatus status);
    void SavedGameWritten(SlotStatus status, const std::string& description);
    void SavedGameLoaded(SlotStatus status, const SavedGame& game);
    void ProcessCloudData(const SavedGame& game);
    void commit_save(int64_t played_ms);
    GameServices* services() const;
    void warn(int number) const;
    void set_usable(bool on);
};

// Makes the manager's node when none lives yet; returns the live manager.
GPGSManager* create_gpgs_manager(World& world);

}  // namespace tr
