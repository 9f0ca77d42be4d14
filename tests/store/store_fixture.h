#pragma once
// The chopping screen with the store on it, and a store the test answers by hand: it
// records what was asked for and consumed, and the test reports purchases back.
//
//   StoreWorld t;
//   UImanager& ui = t.start();
//   t.report("shop_sam_3300", "T1");   // the store hands this purchase over
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "store/iap_manager.h"
#include "store/shop_panel.h"

namespace tr::test {

struct StoreWorld : TestWorld {
    std::vector<std::string> asked, consumed;
    bool store_ready = true;

    UImanager& start(const std::function<void(UImanager&)>& more = {}) {
        UImanager& u = start_game(more);
        iap()->set_store({.purchase = [this](std::string_view id) {
                              if (!store_ready) return false;
                              asked.emplace_back(id);
                              return true;
                          },
                          .consume = [this](std::string_view t) { consumed.emplace_back(t); },
                          .price_text = [](std::string_view id) { return "$" + std::string(id); }});
        return u;
    }
    void press_hide() {
        Node* panel = world.find("InApp_Notice_Panel");
        Node* n = panel ? panel->find_descendant("btn_Hide_InApp_Notice") : nullptr;
        ASSERT_NE(n, nullptr);
        static_cast<Button*>(n)->on_click();
    }
    static IAP_Manager* iap() { return IAP_Manager::me; }
    void report(std::string_view product, std::string_view txn) { iap()->purchase_reported(product, txn); }
};

}  // namespace tr::test
