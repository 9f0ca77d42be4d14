#pragma once
// The lobby's controller (LobbyManager) and its language panel (SetLanguage): the
// display language and its twelve toggles, the title background and logo by language
// and worn costume, the music and sound switches, the update notice once per version,
// the help, option, language and privacy-policy panels, the outbound links, quitting
// and the loading page into the chopping screen.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace tr {

class Cs_Warning;

namespace lobby {

// The language table: code 1..12, the toggle's object name and the localisation column.
struct Language {
    int code;
    const char* toggle;  // "btn_ Japanese" carries its blank, as the lobby always named it
    const char* column;
};
extern const std::array<Language, 12> kLanguages;
int code_of_toggle(std::string_view object_name);  // 0 for other names
// The code chosen on a first start from the device locale (English when not listed).
int code_for_locale(std::string_view locale);
// The boot picture: "inh_int_ko" for Korean (or, before a choice, a Korean device).
const char* boot_picture(int lan_code, bool device_korean);
// Title background; costume -1 = none worn. Null: leave the background as it is.
const char* background_for(int lan_code, int costume);
const char* logo_for(int lan_code, int costume);
// The fifteen boost keys a run that ended outside the chopping screen leaves behind.
extern const std::array<const char*, 15> kRemnantKeys;

}  // namespace lobby

class LobbyManager : public Behaviour {
public:
    static LobbyManager* Instance;
    static LobbyManager* get(World& world);  // looked up lazily; logs "_instance == null"

    int lan_code = 0;
    static constexpr std::array<const char*, 12> ContryArr = {
        "Korean", "English", "Japanese", "Chinese_Sim", "Chinese_Tra", "French",
        "Indonesian", "Spanish", "Russian", "German", "Portuguese", "Vietnamese"};
    static constexpr std::array<const char*, 5> arr_stBG_Name = {"LobbyBG", "title_bg_cn", "title_bg_jn",
                                                                 "title_bg_vt", "title_bg_en"};
    static constexpr std::array<const char*, 1> arr_stLogo_Name = {"Logo_KoreanVersion"};
    bool newDialog = false;
    bool blOnce = false;
    bool blComplete = false;

    Handle<Sprite> bg, Logo_Image;
    Handle<Node> HelpCanvas, OptionCanvas, Language_Panel, Update_Notice_Panel, goPnPrivacyPolicy, goPnLoading;
    Handle<Label> Notice_title_label, txt_target_update_notice, Version_Mark, lbConnect, lbPrivacyPolicy;
    Handle<Node> btn_BGSound_On, btn_BGSound_Off, btn_EffectSound_On, btn_EffectSound_Off;
    std::array<Handle<Node>, 12> language_toggles;  // Language_Korean .. Language_Vietnamese, by code - 1
    Handle<Sprite> sprLoadingBar;
    Handle<Node> tfLoadingImg;
    Handle<Node> Warning;
    std::shared_ptr<AsyncLoad> async_operation;
    std::string device_locale;  // the desktop's locale (set before the lobby starts; tests set it)

    // Creation: frame rate, language, sound switches, title look.
    void Get_Saved_Sound_State();
    void Get_Saved_Language_State();
    void Set_Privacy_Policy();
    void ToggleControl(int code);
    void Change_Language(int code);
    void Change_Background(int code);
    void Change_Logo(int code);
    void Open_Update_Notice_Panel(bool bUpdateUser);

    void bg_On();
    void bg_Off();
    void e_On();
    void e_Off();
    void show_switches();  // the four toggles from the sound player's switches

    void btn_Start();
    void btn_Help();
    void btn_close();
    void btn_Option();
    void Option_Update_Label(bool IsConnect);
    void btn_Language();
    void btn_Save();
    void btn_no();
    void btn_More_Game(bool from_exit_dialog);
    void Btn_Review();
    void btn_Quit();
    void btn_ad_inhouse();
    void Link_Naver_Cafe();
    void Link_FaceBook();
    void Link_Twitter();
    void Link_PrivacyPolicy();
    void Reset();
    Cs_Warning* warning() const;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    ~LobbyManager() override;

private:
    Routine LoadingPage();
    void open_link(const char* event, const char* setting);
    bool dialog_open() const;
};

class SetLanguage : public Behaviour {
public:
    int Lan_Code = 0;
    // A toggle changed: when it is now on, its language becomes the one being chosen.
    void ToggleLanguage(std::string_view object_name, bool now_on);
    void Close_Language_Panel();
};

}  // namespace tr
