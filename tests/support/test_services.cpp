/*
 * Builds the services a test engine runs on and hands them out as a Context of plain pointers. The
 * pointers lead into this object, so it must outlive the engine that uses them.
 */
#include "tests/support/test_services.h"

namespace tr::test {

TestServices::TestServices(TestServicesOptions o)
    : random(o.seed), clock(o.time), resources(o.resources_dir), platform(make_scripted_platform()) {
    // Every texture is there: a test's screen names sprites the painter is not asked for.
    resources.set_texture_lookup([](std::string_view) { return true; });
    if (o.game_data) {
        // Both loads run before the results are joined, so a failed table does not keep the
        // settings from loading.
        bool texts = loc.load_game_tables(TR_SOURCE_DATA_DIR);
        bool values = settings.load(std::string(TR_SOURCE_DATA_DIR) + "/settings.json", "");
        game_data_loaded = texts && values;
    } else {
        settings.merge_text(R"({"version": "4.70.00"})", "test");
    }
}

Context TestServices::context(const Context& r) {
    Context c{.prefs = &secure,
              .plain = &plain,
              .random = &random,
              .clock = &clock,
              .loc = &loc,
              .resources = &resources,
              .analytics = &analytics,
              .audio = &audio,
              .settings = &settings,
              .platform = platform.get()};
    // Only pointers set by the caller replace the defaults.
    if (r.prefs) c.prefs = r.prefs;
    if (r.plain) c.plain = r.plain;
    if (r.random) c.random = r.random;
    if (r.clock) c.clock = r.clock;
    if (r.loc) c.loc = r.loc;
    if (r.resources) c.resources = r.resources;
    if (r.analytics) c.analytics = r.analytics;
    if (r.audio) c.audio = r.audio;
    if (r.settings) c.settings = r.settings;
    // There is no session among the helper's own services, so one comes only from the caller.
    if (r.session) c.session = r.session;
    if (r.platform) c.platform = r.platform;
    return c;
}

}  // namespace tr::test
