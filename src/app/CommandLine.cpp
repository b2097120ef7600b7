/*
 * Turns the argument list into a CommandLine or one error message. parseCommandLine walks the list
 * once from left to right; an option with a value takes the next argument through a shared lambda,
 * and numbers go through parsers that must use up the whole text. The first bad argument ends the
 * walk, with the options read so far still in the result, so a caller has to look at the error
 * before the options. The list must not hold the program's name, which would be refused as an
 * unknown option.
 */
#include "app/CommandLine.h"

#include "settings/SettingsTable.h"

#include <charconv>
#include <limits>

namespace holdout {
namespace {

// from_chars stops at the first character that does not fit, so the end is compared too: "12x" is
// refused, though out already holds 12. Leading spaces, a plus sign and numbers too large for T
// fail as well. Callers must not use out after a false.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// "1280x720" splits at index 4 into "1280" and "720". With a second x, as in "1x2x3", the rest
// "2x3" fails as a number. w and h may have changed even when this returns false.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 &&
           w <= 16384 && h <= 16384;
}

// Four whole numbers of pixels, "L,T,R,B", none negative nor beyond the largest screen side.
bool parseInsets(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth number runs to the end of the text, so a fifth one leaves a comma inside that
        // piece and parseNumber refuses it. With fewer than three commas the search finds none and
        // the text is refused.
        const size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos) return false;
        int v = 0;
        if (!parseNumber(text.substr(from, comma - from), v) || v < 0 || v > 16384) return false;
        out.push_back(v);
        from = comma + 1;
    }
    // For "0,44,0,34", nine characters long, from goes 0, 2, 5, 7 and ends at 10, one past the
    // size, as if a comma followed the last number.
    return from == text.size() + 1;
}

} // namespace

std::string usage() {
    return "usage: holdout [--headless] [--frames N] [--data-dir DIR] [--assets DIR] [--scene K]\n"
           "               [--seed S] [--size WxH] [--fullscreen] [--screenshot FILE] [--developer]\n"
           "               [--bot DAYS [--soak]] [--save-journal DIR] [--set KEY=VALUE ...]\n"
           "               [--safe-area L,T,R,B] [--help] [--version]\n"
           "  --headless         no window, renderer or sound device\n"
           "  --frames N         run N frames, then exit\n"
           "  --data-dir DIR     keep the save file in DIR\n"
           "  --assets DIR       read the data files (scenes/town.json...) from DIR\n"
           "  --scene K          start at scene K (0 menu, 1 town, 2 shop, 3 sample)\n"
           "  --seed S           seed the random source\n"
           "  --size WxH         window size in pixels (default 1280x720)\n"
           "  --fullscreen       fill the screen\n"
           "  --screenshot FILE  write the last frame to FILE as PNG and exit\n"
           "  --developer        the developer keys act: B C Z J K L X and Q in the town, T saves\n"
           "  --save-journal DIR keep a copy of every save in DIR, written before the save\n"
           "  --bot DAYS         a scripted player plays DAYS days from the main menu, one line a\n"
           "                     day on stdout; exit 0 survived, 1 died, 2 a fault; with --frames N\n"
           "                     it stops after N frames (0 unless a fault came first)\n"
           "  --soak             with --bot: after a death a new game starts and the days go on\n"
           "  --safe-area L,T,R,B  pixels at the left, top, right and bottom edges that the HUD and\n"
           "                     panels keep clear of (a notch or rounded corners)\n"
           "  --set KEY=VALUE    a setting for this run (repeatable), for example --set hud_scale=120;\n"
           "                     the keys are those of settings.json in the data directory\n"
           "  --help             print this and exit\n"
           "  --version          print the version and exit\n";
}

std::string versionLine() { return std::string("holdout ") + HOLDOUT_VERSION; }

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on, so the loop does not read the value as an option. The next argument is taken
        // as it stands, even with leading dashes: "--scene -1" reaches the scene's own check. On
        // false the error is already set and the caller just returns r.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--developer") {
            o.developer = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long n = 0;
            // At least 1, because runWindowed takes a positive limit as the sign to use the fixed
            // frame time.
            if (!parseNumber(v, n) || n < 1) {
                r.error = "--frames needs a whole number of at least 1, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--data-dir needs a directory";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--assets needs a directory";
                return r;
            }
            o.assetsDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            // Only negative numbers are refused here; runGame checks that the scene exists once
            // the scenes are registered.
            if (!parseNumber(v, o.scene) || o.scene < 0) {
                r.error = "--scene needs a scene number, not '" + v + "'";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // from_chars accepts no minus sign for an unsigned type, so "-1" is an error and does
            // not wrap to a huge seed.
            uint64_t s = 0;
            if (!parseNumber(v, s)) {
                r.error = "--seed needs a non-negative whole number, not '" + v + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!parseSize(v, o.width, o.height)) {
                r.error = "--size needs WIDTHxHEIGHT between 64 and 16384, not '" + v + "'";
                return r;
            }
        } else if (a == "--safe-area") {
            if (!value(v)) return r;
            // parseInsets fills its output as it goes, so a local takes it and the option is set
            // only with all four numbers, which runGame indexes without checking the size.
            std::vector<int> insets;
            if (!parseInsets(v, insets)) {
                r.error = "--safe-area needs L,T,R,B: four pixel counts from 0 to 16384, not '" + v + "'";
                return r;
            }
            o.safeArea = insets;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshot = v;
        } else if (a == "--save-journal") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--save-journal needs a directory";
                return r;
            }
            o.saveJournal = v;
        } else if (a == "--set") {
            if (!value(v)) return r;
            const OverrideParse set = parseSettingOverride(v);
            if (!set.override) {
                r.error = set.error;
                return r;
            }
            // A key given twice is kept twice; runGame applies the pairs in this order, and
            // --fullscreen after them.
            o.settings.emplace_back(set.override->key, set.override->value);
        } else if (a == "--soak") {
            o.botSoak = true;
        } else if (a == "--bot") {
            if (!value(v)) return r;
            int days = 0;
            if (!parseNumber(v, days) || days < 1 || days > 1000) {
                r.error = "--bot needs a number of days from 1 to 1000, not '" + v + "'";
                return r;
            }
            o.botDays = days;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Combinations wait until the whole list is read, since the options may come in any order.
    // Scene 0 is also the default, so "--scene 0 --bot 3" passes.
    if (o.screenshot && o.headless) r.error = "--screenshot needs a window; leave out --headless";
    else if (o.botDays && o.scene != 0)
        r.error = "--bot plays from the main menu; leave out --scene";
    else if (o.botSoak && !o.botDays)
        r.error = "--soak goes with --bot DAYS";
    return r;
}

} // namespace holdout
