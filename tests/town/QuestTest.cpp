// "Light the Street" in the real town, played through its HUD: the access card from the zombies,
// the start at the power station (only with the card), the quest's zombies from its three spawners
// every 40 seconds (one paused while the player stands on it), the countdown from 2:10 to 0:00,
// the lights that come back and stay back on the next night, and a death that completes nothing.
#include "RealTownFixture.h"

#include "enemies/ObjectPooler.h"
#include "enemies/Zombie.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Atmosphere.h"
#include "town/QuestCountdown.h"
#include "town/plnquest.h"

#include <glm/geometric.hpp>

#include <map>

using namespace holdout;
using namespace holdout::test;

namespace {

// Counts the access-card grants the zombies ask the controller for.
struct CardGrants : ComponentOf<CardGrants> {
    int count = 0;
    bool receiveMessage(std::string_view name, const MessageArg&) override {
        if (name != "obtainitem") return false;
        ++count;
        return true;
    }
};

constexpr const char* kRefusal = "You need an access to start 'Light the Street' quest.";
constexpr const char* kInvitation = "Interact to start the quest.";

class Quest : public RealTown {
protected:
    ObjectPooler& pool() const { return *ObjectPooler::instance.get(); }

    void startTheDay(const std::function<void(NilaiPlayer&)>& save) {
        playFrom(save);
        NavigationWorld& nav = engine->service<NavigationWorld>();
        nav.waitForBuild();
        frames(1);
        ASSERT_TRUE(nav.hasMesh());
    }

    // A walker a few steps from the player, on its way to them.
    Zombie* zombieNearby(float sideways) {
        const vec3 at = named("Player")->transform().position() + vec3(sideways, 0.f, 6.f);
        SceneObject* z = pool().SpawnFromPool("pln", at, identityQuat());
        return z ? z->getComponent<Zombie>() : nullptr;
    }

    // At the power station, the interact button starts the quest.
    void startTheQuest() {
        walkInto(*item->triggerpln.get());
        ASSERT_TRUE(tap(item->tblinteract));
        // The spawners register as they first wake; all but the first say so.
        EXPECT_EQ(log->count("more than one instance found"), 2);
        log->clear();
    }

    std::string noticeText() const { return textOn(item->notifikasi); }
    std::string countdown() const { return textOn(item->timerquest); }
};

TEST(QuestCountdownText, MinutesAndSecondsRoundedHalfToEvenNeverBelowZero) {
    const struct {
        float left;
        const char* text;
    } cases[] = {
        {130.f, "2:10"}, {129.6f, "2:10"}, {120.4f, "2:00"}, {69.5f, "1:10"}, {70.5f, "1:10"},
        {59.5f, "1:00"}, // a full minute by rounding, its seconds -0 by rounding: "1:00", not "1:0-0"
        {61.f, "1:01"},  {9.4f, "0:09"},   {0.5f, "0:00"},   {0.f, "0:00"},
        {-0.01f, "0:00"}, // the last frame overshoots: not "-0:0-0"
        {-3.f, "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(questCountdownText(c.left), c.text) << c.left;
}

// The card comes with the first dead zombie taken away at 49 kills or more, once.
TEST_F(Quest, TheCardComesWithTheFirstZombieTakenAwayAtFortyNineKillsOrMore) {
    const struct {
        const char* name;
        int killsBefore;
        bool cardHeld;
        int zombies;  // killed one second apart
        int grants;
    } cases[] = {
        {"the 49th kill", 48, false, 1, 1},
        {"a second kill while the 49th falls", 48, false, 2, 1},
        {"two taken away at 49", 47, false, 2, 1},
        {"still short of 49", 46, false, 2, 0},
        {"the card already held", 60, true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startTheDay([&](NilaiPlayer& s) {
            continuedGame(s);
            s.killcount = c.killsBefore;
            s.ambilkuncipln = c.cardHeld;
        });
        town->infhealth = true; // the zombies' blows are not what is tested
        CardGrants& grants = town->object().addComponent<CardGrants>();
        std::vector<Zombie*> zombies;
        for (int i = 0; i < c.zombies; ++i) zombies.push_back(zombieNearby(3.f * static_cast<float>(i)));
        seconds(3.5); // awake
        for (Zombie* z : zombies) {
            ASSERT_NE(z, nullptr);
            z->takedamage(100.f);
            seconds(1.0);
        }
        EXPECT_EQ(nilaiplayer.killcount, c.killsBefore + c.zombies);
        seconds(4.0); // every fall has ended and its zombie is gone
        for (Zombie* z : zombies) EXPECT_FALSE(z->object().activeInTree());
        EXPECT_EQ(grants.count, c.grants);
        EXPECT_EQ(nilaiplayer.ambilkuncipln, c.cardHeld || c.grants > 0);
        if (c.grants > 0) {
            EXPECT_TRUE(shown(item->notifikasi));
            EXPECT_EQ(noticeText(), "Obtained access card.");
            seconds(5.0);
            EXPECT_FALSE(shown(item->notifikasi)) << "the notice goes after five seconds";
        }
    }
}

TEST_F(Quest, ThePowerStationOffersTheQuestOnlyWithTheCard) {
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card ? "with the card" : "without the card");
        startTheDay([&](NilaiPlayer& s) {
            continuedGame(s);
            s.ambilkuncipln = card;
        });
        ASSERT_TRUE(shown(item->triggerpln)) << "the quest is not done yet";
        walkInto(*item->triggerpln.get());
        EXPECT_TRUE(shown(item->notifikasi));
        EXPECT_EQ(noticeText(), card ? kInvitation : kRefusal);
        EXPECT_EQ(shown(item->tblinteract), card);
        town->interaksi(); // whatever calls it, only the card starts the quest
        EXPECT_EQ(shown(item->timerquest), card);
        EXPECT_EQ(shown(item->markas), !card);
        if (card) log->clear(); // the spawners' registration, seen in the whole quest below
    }
}

// The whole quest at night: the start, the spawns, the countdown, the lights, the save, and the
// next night with the street lights burning.
TEST_F(Quest, HoldingOutToTheEndBringsTheStreetLightsBack) {
    startTheDay([](NilaiPlayer& s) {
        continuedGame(s);
        s.jam = 3;
        s.health = 100.f;
        s.ambilkuncipln = true;
    });
    town->infhealth = true;
    ASSERT_EQ(engine->service<Atmosphere>().skybox, item->malam);
    startTheQuest();
    EXPECT_EQ(noticeText(), "Defend yourself for the time being!");
    EXPECT_FALSE(shown(item->triggerpln));
    EXPECT_FALSE(shown(item->markas));
    EXPECT_FALSE(shown(item->tblinteract));
    EXPECT_TRUE(shown(item->folderspawnpln));
    EXPECT_TRUE(shown(item->timerquest));

    // Each frame: the countdown's texts in order, and which spawner let each new zombie out when.
    const std::vector<SceneObject*> spawners = item->folderspawnpln->children();
    ASSERT_EQ(spawners.size(), 3u);
    std::map<const SceneObject*, std::vector<int>> released; // whole seconds into the quest
    std::vector<std::string> texts;
    std::vector<const SceneObject*> seen;
    const double startedAt = engine->time().time();
    const auto watch = [&] {
        if (texts.empty() || texts.back() != countdown()) texts.push_back(countdown());
        for (const SceneObject* z : pool().pooled("pln")) {
            if (!z->activeInTree() || std::find(seen.begin(), seen.end(), z) != seen.end()) continue;
            seen.push_back(z);
            const SceneObject* nearest = spawners.front();
            for (const SceneObject* s : spawners)
                if (glm::distance(s->transform().position(), z->transform().position()) <
                    glm::distance(nearest->transform().position(), z->transform().position()))
                    nearest = s;
            released[nearest].push_back(static_cast<int>(engine->time().time() - startedAt + 0.5));
        }
    };
    const auto playFor = [&](double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) {
            frames(1);
            watch();
        }
    };
    watch();
    playFor(4.5);
    EXPECT_EQ(noticeText(), "Defend yourself for the time being!");
    playFor(1.0);
    EXPECT_FALSE(shown(item->notifikasi)) << "the start message goes after about five seconds";
    EXPECT_TRUE(shown(item->timerquest));

    // The player stands on the first spawner from 30 s to 100 s: it waits and then goes on from
    // the 30 s it had counted.
    playFor(24.5);
    walkInto(*spawners[0]);
    watch();
    playFor(70.0);
    named("Player")->transform().setPosition(item->triggerpln->transform().position());
    playFor(31.0); // the countdown has run out; the completion's notice is still up

    const std::map<const SceneObject*, std::vector<int>> expected = {
        {spawners[0], {0, 110}}, {spawners[1], {0, 40, 80, 120}}, {spawners[2], {0, 40, 80, 120}}};
    EXPECT_EQ(released, expected);
    std::vector<std::string> everySecond;
    for (int s = 130; s >= 0; --s) everySecond.push_back(questCountdownText(static_cast<float>(s)));
    EXPECT_EQ(everySecond.front(), "2:10");
    EXPECT_EQ(everySecond.back(), "0:00");
    EXPECT_EQ(texts, everySecond) << "every second once, from 2:10 down to 0:00";

    // Completed: the base is back, the quest's parts are gone, the lit night shows at once.
    EXPECT_TRUE(nilaiplayer.berhasilpln);
    EXPECT_TRUE(shown(item->markas));
    EXPECT_FALSE(shown(item->timerquest));
    EXPECT_FALSE(shown(item->folderspawnpln));
    EXPECT_TRUE(shown(item->notifikasi));
    EXPECT_EQ(noticeText(), "Light the Street completed!");
    EXPECT_EQ(engine->service<Atmosphere>().skybox, item->gelap);
    EXPECT_TRUE(shown(item->smalampln));
    EXPECT_FALSE(shown(item->smalam));
    EXPECT_FALSE(shown(item->cahayamalam)) << "the street lights themselves come with the next night";
    seconds(5.0);
    EXPECT_FALSE(shown(item->notifikasi));

    // The day ends well fed enough to wake at night again; the results panel saves the quest.
    EXPECT_FALSE(saved()->berhasilpln) << "nothing is saved during the day";
    walkBackToTheBase();
    walkInto(*named("Door Zone"));
    ASSERT_TRUE(tap(item->tblinteract));
    ASSERT_TRUE(saved());
    EXPECT_TRUE(saved()->berhasilpln);
    EXPECT_TRUE(saved()->ambilkuncipln);
    EXPECT_EQ(saved()->jam, 3);
    ASSERT_TRUE(tap(named("Town UI")->findChild("Results/Box/Continue")));
    ASSERT_TRUE(runUntilScene(kShopScene));
    frames(1);
    ASSERT_TRUE(tap(named("Start Day")));
    ASSERT_TRUE(runUntilScene(kTownScene));
    frames(1);
    item = Item::sgtitem.get();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(shown(item->cahayamalam)) << "the street lights burn";
    EXPECT_TRUE(shown(item->smalampln));
    EXPECT_EQ(engine->service<Atmosphere>().skybox, item->gelap);
    EXPECT_FALSE(shown(item->triggerpln)) << "the quest is not offered again";
}

TEST_F(Quest, DyingDuringTheCountdownCompletesNothing) {
    startTheDay([](NilaiPlayer& s) {
        continuedGame(s);
        s.ambilkuncipln = true;
    });
    startTheQuest();
    town->infhealth = true;
    seconds(126.0);
    town->infhealth = false;
    nilaiplayer.health = 0.f;
    town->ubahdarahplayer(-1.f); // at no health the game is over
    ASSERT_TRUE(nilaiplayer.lose);
    seconds(10.0); // the countdown runs out, then the game over freezes time and saves
    EXPECT_EQ(engine->time().timeScale(), 0.f);
    EXPECT_FALSE(nilaiplayer.berhasilpln);
    EXPECT_FALSE(shown(item->markas)) << "the base stays hidden";
    EXPECT_TRUE(item->timerquest->activeFlag()) << "the countdown stays up (under the game over's faded HUD)";
    EXPECT_EQ(countdown(), "0:00");
    EXPECT_NE(noticeText(), "Light the Street completed!");
    ASSERT_TRUE(saved());
    EXPECT_FALSE(saved()->berhasilpln);
    EXPECT_TRUE(saved()->ambilkuncipln) << "the card stays for another day";
}

} // namespace
