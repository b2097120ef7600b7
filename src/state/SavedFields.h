#pragma once
// The save record's one field table. Each line is one member of the save file, in the order the
// file holds them: X(type, name, first-start value, kind, gloss).
//   kind Saved:   one of the 28 values carried between the global state, the storage bridge's
//                 staging fields and the file; a first start without a save file sets it to its
//                 first-start value.
//   kind Zeroed:  a member of the file that is always written as 0 or false; the global state
//                 keeps it as a field of its own (its first-start value is unused).
//   kind FileOnly: like Zeroed, but not a field of the global state at all.
// The save record (playerdata), the staging fields of the storage bridge (storagefunction) and
// the saved fields of the global state (NilaiPlayer) are all declared from this table, as are the
// file's member list and the copies between them: adding or moving a member is one edit here.
// The file's bytes are fixed by the order below; the byte-exact save tests hold it.
#include <cstdint>

#define HOLDOUT_SAVE_RECORD(X)                                                                                 \
    X(int32_t, hari, 0, Zeroed, "day number; a new game starts at 1")                                        \
    X(int32_t, jam, 1, Saved, "phase of the day: 1 morning, 2 afternoon, 3 night")                           \
    X(int32_t, daysurvive, 0, Saved, "days survived in this game")                                           \
    X(int32_t, jumlahmedkit, 0, Saved, "medkits carried, 0..6")                                              \
    X(int32_t, healAmmount, 13, Saved, "health one medkit restores")                                         \
    X(int32_t, zombieroaming, 10, Saved, "roaming zombies placed each day")                                  \
    X(int32_t, batasmobspawn, 5, Saved, "zombies released per ambush point, at most 30")                     \
    X(int32_t, killcount, 0, Saved, "zombies killed in this game")                                           \
    X(int32_t, point, 0, Saved, "points to spend in the shop")                                               \
    X(int32_t, jumlahpelururifle, 300, Saved, "rifle rounds in all (magazine and carried)")                  \
    X(int32_t, jumlahpelurushotgun, 80, Saved, "shotgun rounds in all")                                      \
    X(int32_t, maxholdrifle, 300, Saved, "rifle holding limit, kept but unread")                             \
    X(int32_t, maxholdshotgun, 80, Saved, "shotgun holding limit, kept but unread")                          \
    X(float, health, 100.f, Saved, "player health, at most 100")                                             \
    X(float, maxcastingloottime, 4.f, Saved, "seconds of holding to open a supply box")                      \
    X(float, maxhealtime, 6.f, Saved, "seconds of holding to use a medkit")                                  \
    X(float, areadengarzombie, 20.f, Saved, "distance within which zombies hear gunfire")                    \
    X(float, inputanx, 0.f, Zeroed, "look drag this frame, horizontal, in pixels")                           \
    X(float, inputany, 0.f, Zeroed, "look drag this frame, vertical, in pixels")                             \
    X(bool, dekatloot, false, Zeroed, "standing by a supply box")                                            \
    X(bool, dekatpintumarkas, false, FileOnly, "standing by the base door")                                  \
    X(bool, lanjutan, false, Saved, "a game is in progress (can be continued)")                              \
    X(bool, adaambilmakanan, false, Zeroed, "food and drink taken today")                                    \
    X(bool, lose, false, Zeroed, "the player died in this scene")                                            \
    X(bool, dapatrifle, false, Saved, "rifle owned")                                                         \
    X(bool, dapatshotgun, false, Saved, "shotgun owned")                                                     \
    X(bool, suaratembak, false, Zeroed, "gunfire is sounding")                                               \
    X(bool, infiniteammo, false, Zeroed, "unused")                                                           \
    X(bool, sudahprep, false, Zeroed, "today's roaming zombies are placed")                                  \
    X(bool, lagitembak, false, Zeroed, "fire control held")                                                  \
    X(int32_t, weaponnow, 0, Saved, "main weapon: 0 rifle, 1 shotgun, 2 sniper, 3 none")                     \
    X(bool, dapatsniper, false, Saved, "sniper rifle owned")                                                 \
    X(int32_t, jumlahpelurusniper, 30, Saved, "sniper rounds in all")                                        \
    X(int32_t, maxholdsniper, 30, Saved, "sniper holding limit, kept but unread")                            \
    X(int32_t, mwammonow, 0, Saved, "main weapon magazine, kept but unread")                                 \
    X(int32_t, mwammocarrynow, 0, Saved, "main weapon rounds carried, kept but unread")                      \
    X(bool, ambilkuncipln, false, Saved, "street-light access card obtained")                                \
    X(bool, berhasilpln, false, Saved, "street-light quest completed")                                       \
    X(bool, lighteffect, false, Saved, "light-effect (post-processing) setting on")

// Declares every member of the table as a zero-valued field (the save record, the bridge).
#define HOLDOUT_SAVE_MEMBER_FIELD(type, name, first, kind, gloss) type name{};

// Declares the members the global state holds as fields of its own: all but the FileOnly ones.
#define HOLDOUT_SAVE_STATE_FIELD(type, name, first, kind, gloss) HOLDOUT_SAVE_STATE_FIELD_##kind(type, name)
#define HOLDOUT_SAVE_STATE_FIELD_Saved(type, name) type name{};
#define HOLDOUT_SAVE_STATE_FIELD_Zeroed(type, name) type name{};
#define HOLDOUT_SAVE_STATE_FIELD_FileOnly(type, name)

// Expands `action(name, first)` for the 28 saved members only.
#define HOLDOUT_SAVED_ONLY(type, name, first, kind, gloss) HOLDOUT_SAVED_ONLY_##kind(name, first)
#define HOLDOUT_SAVED_ONLY_Saved(name, first) HOLDOUT_SAVED_ACTION(name, first)
#define HOLDOUT_SAVED_ONLY_Zeroed(name, first)
#define HOLDOUT_SAVED_ONLY_FileOnly(name, first)

namespace holdout {

// Copies the 28 saved values between any two of the records that carry them.
template <class From, class To>
void copySavedFields(const From& from, To& to) {
#define HOLDOUT_SAVED_ACTION(name, first) to.name = from.name;
    HOLDOUT_SAVE_RECORD(HOLDOUT_SAVED_ONLY)
#undef HOLDOUT_SAVED_ACTION
}

// Sets the 28 saved values to those of a first start without a save file.
template <class To>
void setFirstStartValues(To& to) {
#define HOLDOUT_SAVED_ACTION(name, first) to.name = first;
    HOLDOUT_SAVE_RECORD(HOLDOUT_SAVED_ONLY)
#undef HOLDOUT_SAVED_ACTION
}

} // namespace holdout
