// Writes a save file with chosen values, for pictures and tries of a given day: the game's
// first-start values with the named ones changed, written the way the game writes its saves.
// Usage: holdout_makesave DIR name=value...   e.g. holdout_makesave /tmp/night jam=3 health=60
#include "platform/core/Files.h"
#include "state/SaveSystem.h"
#include "state/SavedFields.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace holdout;

namespace {

// Succeeds only when the whole text is one value of T. A bool takes just the words true and false;
// a number must end at the last character, so 60 passes, while 60x, an empty text and an
// out-of-range number fail. When 60x is refused, out may already hold 60.
template <class T>
bool parse(const std::string& text, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (text != "true" && text != "false") return false;
        out = text == "true";
        return true;
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return !text.empty() && ec == std::errc{} && ptr == end;
    }
}

using Setter = std::function<bool(NilaiPlayer&, const std::string&)>;

// Binds one member into a setter. T is deduced from the member and picks the branch of parse(), so
// a table row never names its type.
template <class T>
Setter field(T NilaiPlayer::*member) {
    return [member](NilaiPlayer& s, const std::string& text) { return parse(text, s.*member); };
}

// Built at the first call and shared from then on, so iterators that main() gets from separate
// calls can be compared. The map's order also lists the names alphabetically in the usage text.
const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"jam", field(&NilaiPlayer::jam)},
        {"daysurvive", field(&NilaiPlayer::daysurvive)},
        {"jumlahmedkit", field(&NilaiPlayer::jumlahmedkit)},
        {"zombieroaming", field(&NilaiPlayer::zombieroaming)},
        {"batasmobspawn", field(&NilaiPlayer::batasmobspawn)},
        {"killcount", field(&NilaiPlayer::killcount)},
        {"point", field(&NilaiPlayer::point)},
        {"jumlahpelururifle", field(&NilaiPlayer::jumlahpelururifle)},
        {"jumlahpelurushotgun", field(&NilaiPlayer::jumlahpelurushotgun)},
        {"jumlahpelurusniper", field(&NilaiPlayer::jumlahpelurusniper)},
        {"health", field(&NilaiPlayer::health)},
        {"lanjutan", field(&NilaiPlayer::lanjutan)},
        {"dapatrifle", field(&NilaiPlayer::dapatrifle)},
        {"dapatshotgun", field(&NilaiPlayer::dapatshotgun)},
        {"dapatsniper", field(&NilaiPlayer::dapatsniper)},
        {"weaponnow", field(&NilaiPlayer::weaponnow)},
        {"ambilkuncipln", field(&NilaiPlayer::ambilkuncipln)},
        {"berhasilpln", field(&NilaiPlayer::berhasilpln)},
        {"lighteffect", field(&NilaiPlayer::lighteffect)},
    };
    return table;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: holdout_makesave DIR name=value...\nnames:");
        for (const auto& [name, set] : setters()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    NilaiPlayer state;
    // The defaults go in before the arguments are read, so an argument wins, even lanjutan=false.
    applyFirstStartDefaults(state);
    state.lanjutan = true; // a game in progress, so the menu offers to continue it
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        // Splits at the first '=': jam=3 looks up jam and hands on 3. Without an '=' the lookup is
        // skipped and end() leads to the error, so eq + 1 below never starts from npos.
        const auto it = eq == std::string::npos ? setters().end() : setters().find(arg.substr(0, eq));
        if (it == setters().end()) {
            std::fprintf(stderr, "holdout_makesave: '%s' is no name=value of a saved field\n", arg.c_str());
            return 2;
        }
        if (!it->second(state, arg.substr(eq + 1))) {
            std::fprintf(stderr, "holdout_makesave: '%s' has a value of the wrong kind\n", arg.c_str());
            return 2;
        }
    }
    // Reached only once every argument has parsed, so a wrong one writes no save. The directory
    // has to be set before SavePlayer() runs.
    Files::setDataDirectory(argv[1]);
    storagefunction bridge; // a plain object here: the save reads its staged fields only
    copySavedFields(state, bridge);
    // Exit code 1 means the save failed; 2, above, means wrong arguments.
    return SaveSystem::SavePlayer(bridge) ? 0 : 1;
}
