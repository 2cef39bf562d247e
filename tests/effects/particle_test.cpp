/*
 * Runs TParticleList, TParticleGeneratorList and the mouse's sparkle emitter under GameFixture
 * with Delta at 1, using one white 10x10 mid-handled picture. Each Manage is one tick, so a 1000
 * ms fade lasts 200 ticks. The tests fix the tick in which particles fade, leave the screen,
 * change phase, start after a delay or die. They also check that removal during a pass, kills from
 * a particle's own callbacks and a particle outliving its list keep both the list and UserKill
 * consistent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/globals.h"
#include "effects/particle.h"
#include "resources/game_image.h"
#include "resources/image_bank.h"
#include "support/game_fixture.h"

namespace {

class ParticleTest : public testsupport::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Delta = 1.0f;  // the world's end sets it back
        platform::Pixmap pixmap(10, 10);
        // Setting every byte to 255 gives an opaque white picture.
        for (size_t i = 0; i < pixmap.pixels.size(); ++i) pixmap.pixels[i] = 255;
        picture_ = TGameImage::CreateFromImage(headless_.graphics.CreateImage(pixmap, 0), "STAR", 1);
        picture_->MidHandle(1);
    }

    std::shared_ptr<TParticle> Add(TParticleList& list, float x, float y, float fadeMs)
    {
        // fadeMs is the eighth argument, and 1.0f is the only other nonzero value passed.
        return list.AddNew(static_cast<int>(x), static_cast<int>(y), picture_, 0, 0, 0, fadeMs, 0, 0, 0, 1.0f, 0, 0,
                           0);
    }

    std::shared_ptr<TGameImage> picture_;
};

TEST_F(ParticleTest, FadeOutRunsFromFullToNothingThenTheParticleGoes)
{
    TParticleList list;
    auto p = Add(list, 400, 300, 1000);
    p->Draw();
    EXPECT_FLOAT_EQ(p->Alpha, 1.0f);
    for (int i = 0; i < 100; ++i) list.Manage();
    p->Draw();
    // 100 of the 200 fade ticks leave alpha at 0.5, and the particle is removed on the 200th.
    EXPECT_FLOAT_EQ(p->Alpha, 0.5f);
    for (int i = 0; i < 99; ++i) list.Manage();
    EXPECT_EQ(list.Count(), 1u);
    list.Manage();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(p->active, 0);
}

TEST_F(ParticleTest, SparkleFadesInHoldsAndFadesOut)
{
    TParticleList list;
    auto p = Add(list, 400, 300, 0);
    // Fade in over 200 ms (40 ticks), hold for 300 ms (60 ticks), then fade out over 1000 ms (200
    // ticks); alpha starts at 0.
    p->SetFade(200, 300, 1000);
    EXPECT_FLOAT_EQ(p->Alpha, 0.0f);
    for (int i = 0; i < 20; ++i) list.Manage();
    p->Draw();
    EXPECT_FLOAT_EQ(p->Alpha, 0.5f);  // half-way through 40 ticks of fade-in
    for (int i = 0; i < 20; ++i) list.Manage();
    EXPECT_FLOAT_EQ(p->Alpha, 1.0f);
    for (int i = 0; i < 60; ++i) list.Manage();
    p->Draw();
    EXPECT_FLOAT_EQ(p->Alpha, 1.0f);
    for (int i = 0; i < 199; ++i) list.Manage();
    EXPECT_EQ(list.Count(), 1u);
    list.Manage();
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(ParticleTest, LeavesInTheTickItsPictureHasLeftTheScreen)
{
    TParticleList list;
    // Half of the 10 px picture lies on each side of x, so at 805 an edge still counts as shown,
    // and one pixel further it is counted gone.
    auto p = Add(list, 804, 300, 0);  // 10 wide, mid-handled: gone beyond x 805
    p->dx = 1.0f;
    list.Manage();
    EXPECT_EQ(list.Count(), 1u);  // at 805, an edge still shows
    list.Manage();
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(ParticleTest, SpinWrapsBothWays)
{
    TParticleList list;
    auto cw = Add(list, 400, 300, 0);
    cw->DoRotate = 1;
    cw->RotationSpeed = 1.0f;
    cw->Rotation = 359.5f;
    auto ccw = Add(list, 400, 300, 0);
    ccw->DoRotate = -1;
    ccw->RotationSpeed = 1.0f;
    ccw->Rotation = 0.5f;
    list.Manage();
    // 359.5 plus 1 wraps to 0.5, and 0.5 minus 1 wraps to 359.5.
    EXPECT_FLOAT_EQ(cw->Rotation, 0.5f);
    EXPECT_FLOAT_EQ(ccw->Rotation, 359.5f);
}

TEST_F(ParticleTest, RemovalDuringARunSkipsAndRepeatsNothing)
{
    TParticleList list;
    std::vector<int> visited;
    std::vector<std::shared_ptr<TParticle>> ps;
    for (int i = 0; i < 5; ++i) {
        auto p = Add(list, 400, 300, 0);
        p->Data1 = i;
        p->UserMove = [&visited](TParticle& self) { visited.push_back(self.Data1); };
        ps.push_back(p);
    }
    // Particle 1 still moves in the tick it dies, while particle 2's death takes particle 3 out
    // before its turn, so 3 is never visited and nothing is visited twice.
    ps[1]->LifeCounter = 1.0f;        // dies of age in this tick
    ps[2]->AttachedParticle = ps[3];  // dies with the next one below
    ps[2]->LifeCounter = 1.0f;
    list.Manage();
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(list.Count(), 2u);
    visited.clear();
    list.Manage();
    EXPECT_EQ(visited, (std::vector<int>{0, 4}));
}

TEST_F(ParticleTest, BurstSizeFollowsTheParticleSetting)
{
    struct Case {
        int setting;
        size_t made;
    } cases[] = {{0, 0}, {50, 25}, {80, 40}, {100, 50}};
    // The made count is the requested 50 scaled by the setting as a percentage, for example 50 *
    // 80 / 100 = 40.
    for (const Case& c : cases) {
        // A fresh list for each case keeps the counts from adding up.
        CelebrationParticles = std::make_unique<TParticleList>();
        Game->Particles = c.setting;
        ParticleBurst(300, 300, picture_, 50);
        EXPECT_EQ(CelebrationParticles->Count(), c.made) << "setting " << c.setting;
    }
}

TEST_F(ParticleTest, MouseSparklesComeEveryFifteenTicks)
{
    ImageBank1->Insert(picture_);
    // The picture is banked under STAR and again under PARTICLE1.
    ImageBank1->Insert(TGameImage::CreateFromImage(picture_->image, "PARTICLE1", 1));
    Game->Mouse.x = 400;
    Game->Mouse.y = 300;
    Game->Mouse.w = 32;
    Game->Mouse.h = 32;
    Game->Mouse.ParticleFunc = MouseSparkles;
    for (int i = 0; i < 31; ++i) Game->Mouse.Manage();
    // With Delta at 1, a sparkle comes on the first tick and on every 15th tick after it.
    EXPECT_EQ(Game->Mouse.ParticleList.Count(), 3u);  // ticks 1, 16 and 31
    Game->Mouse.Off();
    // Off empties the sparkle list at once.
    EXPECT_EQ(Game->Mouse.ParticleList.Count(), 0u);
}

TEST_F(ParticleTest, GeneratorEmitsItsQuantityAndIsDropped)
{
    TParticleGeneratorList gens;
    int emissions = 0;
    // Three emissions come 50 ms apart: the first runs inside Add and the other two within 25
    // ticks, after which the generator is dropped.
    gens.Add(0, 0, 3, 50, [&](TParticleGenerator&) { ++emissions; });
    EXPECT_EQ(emissions, 1);
    EXPECT_EQ(gens.Count(), 1u);
    for (int i = 0; i < 25; ++i) gens.Manage();
    EXPECT_EQ(emissions, 3);
    EXPECT_EQ(gens.Count(), 0u);

    // A single emission made at once is not kept at all.
    gens.Add(0, 0, 1, 50, [&](TParticleGenerator&) { ++emissions; });
    EXPECT_EQ(gens.Count(), 0u);
}

TEST_F(ParticleTest, PhasesRunInOrderAndTheLastOneEndsTheParticle)
{
    TParticleList list;
    auto p = Add(list, 400, 300, 0);
    std::vector<int> ended;
    // Two 10-tick phases: each UserFunction runs as its phase ends, and the second phase's motion
    // then applies.
    TParticlePhase& first = p->AddPhase(50);
    first.dx = 1.0f;
    first.UserFunction = [&](TParticle&) { ended.push_back(1); };
    TParticlePhase& second = p->AddPhase(50);
    second.dy = 1.0f;
    second.UserFunction = [&](TParticle&) { ended.push_back(2); };
    p->StartPhases();
    for (int i = 0; i < 10; ++i) list.Manage();
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_FLOAT_EQ(p->dy, 1.0f);
    for (int i = 0; i < 10; ++i) list.Manage();
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(ParticleTest, DelayedParticleStaysHiddenThenStarts)
{
    TParticleList list;
    auto p = Add(list, 400, 300, 0);
    p->dx = 1.0f;
    int started = 0;
    p->DelayFinished = [&](TParticle&) { ++started; };
    // 50 ms is 10 ticks: the particle stays hidden and unmoved for 9, and on the 10th the callback
    // runs and the particle shows and moves in that same tick.
    p->SetDelay(50);
    for (int i = 0; i < 9; ++i) list.Manage();
    EXPECT_EQ(p->Hidden, 1);
    EXPECT_EQ(p->Draw(), 0);
    EXPECT_FLOAT_EQ(p->x, 400.0f);
    list.Manage();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(p->Hidden, 0);
    EXPECT_FLOAT_EQ(p->x, 401.0f);
}

TEST_F(ParticleTest, PhaseFunctionMayDropThePhasesStartAnotherOrKill)
{
    struct Case {
        const char* name;
        std::function<void(TParticle&, TParticlePhase&)> act;  // run as the first phase ends
        size_t left;                                           // particles in the list afterwards
        float dy;                                              // the motion the particle goes on with
    };
    const Case cases[] = {
        {"drops the phases", [](TParticle& p, TParticlePhase&) { p.KillPhases(); }, 1, 0.0f},
        {"starts the last phase", [](TParticle& p, TParticlePhase& last) { p.ApplyPhase(last); }, 1, 2.0f},
        {"kills the particle", [](TParticle& p, TParticlePhase&) { p.Kill(); }, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TParticleList list;
        auto p = Add(list, 400, 300, 0);
        int kills = 0;
        p->UserKill = [&](TParticle&) { ++kills; };
        // A 10 ms phase lasts 2 ticks, so the first phase ends on the second Manage and runs the
        // case's action.
        TParticlePhase& first = p->AddPhase(10);
        TParticlePhase& second = p->AddPhase(10);
        second.dy = 1.0f;
        TParticlePhase& third = p->AddPhase(1000);
        third.dy = 2.0f;
        first.UserFunction = [&](TParticle& self) { c.act(self, third); };
        p->StartPhases();
        list.Manage();
        list.Manage();  // the first phase ends here
        EXPECT_EQ(list.Count(), c.left);
        EXPECT_EQ(kills, c.left == 0 ? 1 : 0);
        if (c.left == 0) continue;
        EXPECT_FLOAT_EQ(p->dy, c.dy);
        // The second phase would end within these ten ticks if it were still queued, and the 1000
        // ms third phase would not.
        for (int i = 0; i < 10; ++i) list.Manage();
        EXPECT_EQ(list.Count(), 1u) << "no phase may end the particle early";
    }
}

TEST_F(ParticleTest, ParticleKilledByItsOwnFunctionDiesOnceThatTick)
{
    // Each particle is killed by one of its functions in the tick in which
    // the game would kill it anyway.
    struct Case {
        const char* name;
        void (*arrange)(TParticle&);
    };
    const Case cases[] = {
        {"destination reached as it leaves the screen",
         [](TParticle& p) {
             // From 804, one tick at dx 2 passes the destination at 805 and leaves the screen in
             // the same move.
             p.x = 804;
             p.dx = 2.0f;
             p.DestX = 805;
             p.DestY = 300;
             p.DestinationReached = [](TParticle& self) { self.Kill(); };
         }},
        {"own motion in the tick its fade ends",
         [](TParticle& p) {
             // A counter of 1 makes the 1000 ms fade end in this tick.
             p.FadeCounter = 1.0f;
             p.UserMove = [](TParticle& self) { self.Kill(); };
         }},
        {"delay over in the tick its fade ends",
         [](TParticle& p) {
             // 5 ms is one tick, so the delay and the fade end together.
             p.SetDelay(5);
             p.FadeCounter = 1.0f;
             p.DelayFinished = [](TParticle& self) { self.Kill(); };
         }},
        {"last phase's function",
         [](TParticle& p) {
             // A single 5 ms phase ends in the first tick, which ends the particle too.
             p.AddPhase(5).UserFunction = [](TParticle& self) { self.Kill(); };
             p.StartPhases();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TParticleList list;
        auto p = Add(list, 400, 300, 1000);
        int kills = 0;
        p->UserKill = [&](TParticle&) { ++kills; };
        c.arrange(*p);
        // In this one tick both the game and the callback kill the particle, yet UserKill must
        // fire once and the list must drop it.
        list.Manage();
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(list.Count(), 0u);
        p->Kill();
        EXPECT_EQ(kills, 1) << "a dead particle's Kill does nothing";
    }
}

TEST_F(ParticleTest, ParticleKeptAfterItsListIsGoneForgetsTheList)
{
    for (bool celebration : {false, true}) {
        SCOPED_TRACE(celebration ? "celebration stars" : "a list of its own");
        auto list = std::make_unique<TParticleList>();
        std::shared_ptr<TParticle> kept;
        if (celebration) {
            // The game screen drops the stars when it loads again.
            CelebrationParticles = std::move(list);
            // MakeBurstParticle puts the particle in CelebrationParticles, which is reset next
            // while the test keeps its own shared_ptr.
            kept = MakeBurstParticle(400, 300, picture_);
            CelebrationParticles.reset();
        } else {
            kept = Add(*list, 400, 300, 0);
            list.reset();
        }
        // Destroying the list clears the kept particle's back-pointer, and the particle still
        // moves and still runs UserKill exactly once.
        EXPECT_EQ(kept->Particles, nullptr);
        int kills = 0;
        kept->UserKill = [&](TParticle&) { ++kills; };
        EXPECT_EQ(kept->Move(), 1);
        kept->Kill();
        EXPECT_EQ(kills, 1);
    }
}

}  // namespace
