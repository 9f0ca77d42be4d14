// The desktop store's prices in the player's currency: the build's table gives every
// product a text in each language's currency, Korean keeps the won prices, and a
// language or a price the table does not know falls back to won.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/util/localization.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "temp_folder.h"

namespace tr {
namespace {

TEST(LocalPrices, EveryProductHasAPriceInEveryLanguagesCurrency) {
    test::TempFolder dir;
    Settings settings;
    ASSERT_TRUE(settings.load(std::string(TR_SOURCE_DATA_DIR) + "/settings.json", ""));
    auto platform = make_desktop_platform({.data_dir = dir.path, .settings = &settings, .watch_inbox = false});
    Purchases& p = platform->purchases();
    std::vector<std::string> ids;
    for (auto& [id, text] : settings.root()["purchases"]["price_texts"].items()) ids.push_back(id);
    ASSERT_EQ(ids.size(), 24u);
    p.initialize(ids, {});
    std::set<std::string> currencies;
    for (int code = 1; code <= kLanguageCount; ++code) {
        const std::string_view language = Localization::column_name(code);
        SCOPED_TRACE(std::string(language));
        p.set_price_language(language);
        for (const std::string& id : ids) {
            const std::string won = settings.get_string("purchases.price_texts." + id);
            const std::string text = p.price_text(id);
            ASSERT_FALSE(text.empty()) << id;
            EXPECT_EQ(text == won, code == kLanguageKorean) << id << ": " << text;
        }
        currencies.insert(p.price_currency());
    }
    // Korean answers with the build's setting ("" here); the euro serves three languages.
    EXPECT_EQ(currencies, (std::set<std::string>{"", "USD", "JPY", "CNY", "TWD", "EUR", "IDR", "RUB", "BRL", "VND"}));
    p.set_price_language("English");
    EXPECT_EQ(p.price_text("shop_sam_3300"), "$2.99");
    EXPECT_EQ(p.price_text("no_such_product"), "");
    p.set_price_language("Klingon");
    EXPECT_EQ(p.price_text("shop_sam_3300"), "₩3,300");
}

}  // namespace
}  // namespace tr
