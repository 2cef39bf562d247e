/*
 * Builds particles, which are sprites that can wait hidden, follow scripted phases, fade in, hold
 * and fade out, spin, scale, carry an emitter and die when their life runs out. TParticleList owns
 * particles through shared pointers and walks them with ForEach. A particle that dies during a
 * pass leaves a hole, and the holes are removed when the outermost pass ends, so Kill may be
 * called from any callback. Generators call a make function at fixed intervals until their
 * quantity is spent. The game effects put sparkles on the mouse's list and celebration bursts on
 * CelebrationParticles.
 */
#include "effects/particle.h"

#include <algorithm>

#include "base/globals.h"
#include "core/game.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/services.h"
#include "resources/font_style.h"
#include "resources/game_image.h"
#include "resources/image_bank.h"

// ParticleBurst does nothing while this list has not been created.
std::unique_ptr<TParticleList> CelebrationParticles;

namespace {

float Ticks(float ms) { return MsToTicks(ms); }

// Each channel is drawn between 100 and 255, which keeps the tint away from dark colours, at full
// opacity.
std::shared_ptr<TColor> RandomTint()
{
    platform::Random& rng = platform::Rng();
    const int r = rng.Rand(100, 255);
    const int g = rng.Rand(100, 255);
    const int b = rng.Rand(100, 255);
    return TColor::Create(r, g, b, 1.0f);
}

// The result becomes a particle's DoRotate, whose sign Move reads as the direction of spin.
int RandomSpin() { return platform::Rng().Rand(0, 1) == 0 ? -1 : 1; }

}  // namespace

// --- phases ------------------------------------------------------------------

void TParticlePhase::SetFade(int inMs, int sustainMs, int outMs)
{
    // Only milliseconds are kept here; ApplyPhase turns them into ticks through the particle's
    // SetFade.
    FadeInMS = static_cast<float>(inMs);
    FadeSustainMS = static_cast<float>(sustainMs);
    FadeMS = static_cast<float>(outMs);
}

// --- particle ------------------------------------------------------------------

std::shared_ptr<TParticle> TParticle::CreateSpecial(std::shared_ptr<TGameImage> picture, float px, float py,
                                                    float vx, float vy, float gravity, float fadeMs, int lightBlend,
                                                    int rotate, float rotationSpeed, float scale, float scaleSpeed,
                                                    int lifeMs)
{
    auto p = std::make_shared<TParticle>();
    p->SetImage(std::move(picture));
    p->x = px;
    p->y = py;
    p->dx = vx;
    p->dy = vy;
    // A life of 0 ms or less leaves LifeCounter as it was.
    if (lifeMs > 0) p->LifeCounter = Ticks(lifeMs);
    p->FadeLength = Ticks(static_cast<int>(fadeMs));
    // The counter starts full, so a fade-out begins at once; UseAlpha is set only when there is a
    // fade.
    p->FadeCounter = p->FadeLength;
    p->DoLightBlend = lightBlend;
    if (fadeMs > 0) p->UseAlpha = 1;
    p->ygravity = gravity;
    p->DoRotate = rotate;
    p->RotationSpeed = rotationSpeed;
    p->ScaleX = scale;
    p->ScaleY = scale;
    // A scale speed of 0 leaves DoScale off, so the scale stays fixed.
    if (scaleSpeed != 0.0f) {
        p->ScaleXSpeed = scaleSpeed;
        p->ScaleYSpeed = scaleSpeed;
        p->DoScale = 1;
    }
    p->active = 1;
    return p;
}

int TParticle::SetDelay(int ms)
{
    // While this counter is above 0, Move keeps the particle hidden and starts no phases.
    DelayCounter = Ticks(ms);
    return 0;
}

TParticlePhase& TParticle::AddPhase(int lengthMs)
{
    // The list is created on first use. Phases are held by unique_ptr, so the address that
    // CurrentPhase keeps stays valid while the list lives.
    if (!PhaseList) PhaseList = std::make_unique<std::list<std::unique_ptr<TParticlePhase>>>();
    auto phase = std::make_unique<TParticlePhase>();
    phase->Length = Ticks(lengthMs);
    PhaseList->push_back(std::move(phase));
    // The caller fills in the returned phase; it takes effect through StartPhases or ManagePhases.
    return *PhaseList->back();
}

int TParticle::StartPhases()
{
    if (PhaseList && !PhaseList->empty()) ApplyPhase(*PhaseList->front());
    return 0;
}

int TParticle::ApplyPhase(TParticlePhase& phase)
{
    // The count lets ManagePhases tell that a phase's user function switched phase by itself.
    ++phaseChanges_;
    PhaseCounter = 0;
    CurrentPhase = &phase;
    Hidden = phase.Hidden;
    dx = phase.dx;
    dy = phase.dy;
    if (phase.SetCoords == 1) {
        x = phase.SetX;
        y = phase.SetY;
    }
    ygravity = phase.ygravity;
    SetFade(static_cast<int>(phase.FadeInMS), static_cast<int>(phase.FadeSustainMS), static_cast<int>(phase.FadeMS));
    DoRotate = phase.DoRotate;
    RotationSpeed = phase.RotationSpeed;
    DoScale = phase.DoScale;
    ScaleXSpeed = phase.ScaleSpeed;
    ScaleYSpeed = phase.ScaleSpeed;
    // A Scale of 0, an Alpha of -1 and a SetAngle of 0 each mean the particle keeps its current
    // value.
    if (phase.Scale != 0.0f) {
        ScaleX = phase.Scale;
        ScaleY = phase.Scale;
    }
    if (phase.Alpha != -1) Alpha = static_cast<float>(phase.Alpha);
    if (phase.SetAngle != 0) Rotation = phase.Angle;
    return 0;
}

// Sets up three stages: fade in over inMs from alpha 0, hold for sustainMs, then fade out over
// outMs. With (200, 300, 1000), FadeCounter first rises from 0 to FadeInLength, the sustain
// counter then falls to 0, and finally FadeCounter reloads to FadeLength and falls to 0.
int TParticle::SetFade(int inMs, int sustainMs, int outMs)
{
    if (inMs > 0) {
        FadeIn = 1;
        UseAlpha = 1;
        Alpha = 0.0f;
    } else {
        FadeIn = 0;
    }
    FadeInLength = Ticks(inMs);
    FadeSustainCounter = Ticks(sustainMs);
    FadeLength = Ticks(outMs);
    if (FadeIn != 0) {
        FadeCounter = 0;
    } else {
        // With no fade-in the fade-out counter starts full; Move spends the sustain first.
        FadeCounter = FadeLength;
        UseAlpha = 1;
    }
    return 0;
}

// Returns 0 while the phase runs, 1 when another phase took over, and -1 when the last phase has
// ended, which makes Move kill the particle.
int TParticle::ManagePhases()
{
    if (!PhaseList || !CurrentPhase) return 0;
    PhaseCounter += Delta;
    if (PhaseCounter < CurrentPhase->Length) return 0;
    TParticlePhase* ended = CurrentPhase;
    if (ended->UserFunction) {
        // The function may drop the phases, start another one or kill the
        // particle; it runs from a copy, which outlives its phase.
        const std::function<void(TParticle&)> function = ended->UserFunction;
        const unsigned changes = phaseChanges_;
        function(*this);
        if (killed_) return -1;
        // A switch made by the function counts as a move on, unless it dropped the phases, which
        // gives 0.
        if (phaseChanges_ != changes) return CurrentPhase ? 1 : 0;
    }
    // The phase is found by address; a phase that is missing or last ends the script.
    auto it = std::find_if(PhaseList->begin(), PhaseList->end(), [&](const auto& p) { return p.get() == ended; });
    if (it == PhaseList->end() || std::next(it) == PhaseList->end()) return -1;
    ApplyPhase(**std::next(it));
    return 1;
}

int TParticle::KillPhases()
{
    // The bump makes a user function that drops the phases count as a change, so ManagePhases
    // stops without touching the freed list.
    ++phaseChanges_;
    CurrentPhase = nullptr;
    PhaseList.reset();
    return 0;
}

// Runs one tick of the particle's life in the numbered steps below; it returns 0 once the particle
// is dead, so the list's Manage skips its animation.
int TParticle::Move()
{
    // 1. Waiting to start: hidden, nothing moves.
    if (DelayCounter > 0.0f) {
        DelayCounter -= Delta;
        if (DelayCounter > 0.0f) {
            Hidden = 1;
            return 1;
        }
        DelayCounter = 0.0f;
        Hidden = 0;
        // Phases start only when the delay ends, so a delayed particle's script begins when it
        // appears.
        if (PhaseList) StartPhases();
        if (DelayFinished) DelayFinished(*this);
        if (killed_) return 0;
    }

    // 2. Scripted phases.
    if (PhaseList) {
        // A killed particle returns before moving, fading or reaching its destination callback.
        if (ManagePhases() == -1) Kill();
        if (killed_) return 0;
    }

    // 3. Motion.
    if (UserMove)
        UserMove(*this);
    else if (UpdateOriginalCoords != 0)
        MoveOriginalCoords();
    else
        TSprite::Move();

    // 4. Destination, passed in the direction of travel on both axes.
    if (DestinationReached) {
        const bool pastX = dx < 0.0f ? x <= static_cast<float>(DestX) : x >= static_cast<float>(DestX);
        const bool pastY = dy <= 0.0f ? y <= static_cast<float>(DestY) : y >= static_cast<float>(DestY);
        if (pastX && pastY) DestinationReached(*this);
    }
    // A particle its own functions killed goes no further.
    if (killed_) return 0;

    // 5. Off the screen.
    if (NoOutOfBounds == 0 && OutOfBounds()) {
        Kill();
        return 0;
    }

    // 6. Fading. A particle killed from here on finishes this call.
    if (FadeIn != 0) {
        FadeCounter += Delta;
        // Once fully faded in, the counter is set to FadeLength, so during the hold Draw computes
        // alpha 1.
        if (FadeCounter >= FadeInLength) {
            FadeCounter = FadeLength;
            FadeIn = 0;
            Alpha = 1.0f;
        }
    } else if (FadeSustainCounter > 0.0f) {
        FadeSustainCounter -= Delta;
        if (FadeSustainCounter <= 0.0f) {
            FadeSustainCounter = 0.0f;
            // Reloading here restarts the fade-out from full after the hold.
            FadeCounter = FadeLength;
        }
    } else if (FadeCounter > 0.0f) {
        FadeCounter -= Delta;
        if (FadeCounter <= 0.0f) {
            Alpha = 0.0f;
            // Without KillOnFade a faded particle stays alive at alpha 0.
            if (KillOnFade != 0) Kill();
        }
    }

    // 7. Spin.
    if (DoRotate > 0) {
        Rotation += RotationSpeed * Delta;
        // One subtraction per tick is enough while a tick turns less than 360 degrees.
        if (Rotation >= 360.0f) Rotation -= 360.0f;
    } else if (DoRotate < 0) {
        Rotation -= RotationSpeed * Delta;
        if (Rotation < 0.0f) Rotation += 360.0f;
    }

    // 8. Growing or shrinking; shrunk to nothing is dead.
    if (DoScale == 1) {
        ScaleX += ScaleXSpeed * Delta;
        ScaleY += ScaleYSpeed * Delta;
        // Scaling can also grow; only a side at or below 0 kills.
        if ((ScaleX <= 0.0f || ScaleY <= 0.0f) && !Dead()) Kill();
    }

    // 9. Life span.
    if (LifeCounter > 0.0f) {
        LifeCounter -= Delta;
        if (LifeCounter <= 0.0f && !Dead()) Kill();
    }

    // 10. A carried emitter.
    if (ParticleGenerator) ParticleGenerator->Manage();

    return Dead() ? 0 : 1;
}

int TParticle::Draw()
{
    if (active == 0 || Hidden == 1) return 0;
    if (FadeCounter > 0.0f) {
        // The alpha comes from the counters: with FadeInLength 12 and a counter of 3, alpha is
        // 0.25.
        if (FadeIn != 0)
            Alpha = FadeInLength > 0.0f ? FadeCounter / FadeInLength : 1.0f;
        else
            Alpha = FadeLength > 0.0f ? FadeCounter / FadeLength : 1.0f;
    }
    platform::Graphics& g = *platform::Get().graphics;
    if (DoLightBlend != 0) g.SetBlend(platform::BlendMode::Additive);
    TSprite::Draw();
    // The list's later drawing assumes alpha blending, so it is set back after an additive
    // particle.
    g.SetBlend(platform::BlendMode::Alpha);
    return 1;
}

int TParticle::Kill()
{
    // A particle dies once, however many of its ends come in one tick.
    if (killed_) return 0;
    killed_ = true;
    // The list may hold the last reference; stay alive to the end of this call.
    const std::shared_ptr<TParticle> self = weak_from_this().lock();
    TSprite::Kill();
    if (UserKill) UserKill(*this);
    active = 0;
    if (TParticleList* list = Particles) {
        // The back-pointer is cleared before Remove, so a second Kill or the list's Clear cannot
        // reach the list again.
        Particles = nullptr;
        list->Remove(*this);
    }
    ParticleGenerator.reset();
    if (AttachedParticle) {
        std::shared_ptr<TParticle> attached = std::move(AttachedParticle);
        // An attached particle is killed only when asked and when it is still active; otherwise it
        // is just let go.
        if (KillAttachedParticle == 1 && attached->active != 0) attached->Kill();
    }
    DataObject.reset();
    return 0;
}

// --- list --------------------------------------------------------------------

TParticleList::~TParticleList()
{
    // A particle someone still holds must not reach back into a gone list.
    Clear();
}

// Runs fn on every particle. running_ counts nested passes, so holes are removed only when the
// outermost pass ends, and iterators taken by an outer pass stay valid.
template <typename Fn>
void TParticleList::ForEach(Fn fn)
{
    ++running_;
    // A particle added at the back during the run is reached in the same
    // run; one added at the front waits for the next.
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (!*it) continue;
        std::shared_ptr<TParticle> particle = *it;  // survives its own removal
        fn(*particle);
    }
    if (--running_ == 0 && hasHoles_) {
        items_.remove(nullptr);
        hasHoles_ = false;
    }
}

// Whole-pixel start coordinates are turned into floats for the particle.
std::shared_ptr<TParticle> TParticleList::AddNew(int px, int py, std::shared_ptr<TGameImage> picture, float vx,
                                                 float vy, float gravity, float fadeMs, int lightBlend, int rotate,
                                                 float rotationSpeed, float scale, float scaleSpeed, int lifeMs,
                                                 int atFront)
{
    auto p = TParticle::CreateSpecial(std::move(picture), static_cast<float>(px), static_cast<float>(py), vx, vy,
                                      gravity, fadeMs, lightBlend, rotate, rotationSpeed, scale, scaleSpeed, lifeMs);
    Add(p, atFront);
    return p;
}

void TParticleList::Add(const std::shared_ptr<TParticle>& particle, int atFront)
{
    // The back-pointer lets Kill remove the particle from this list.
    particle->Particles = this;
    if (atFront != 0)
        items_.push_front(particle);
    else
        items_.push_back(particle);
}

void TParticleList::Remove(TParticle& particle)
{
    // Found by address; a particle not in the list is ignored.
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->get() != &particle) continue;
        if (running_ > 0) {
            // Leave a hole so the running pass keeps its place.
            it->reset();
            hasHoles_ = true;
        } else {
            items_.erase(it);
        }
        return;
    }
}

void TParticleList::Clear()
{
    // Held particles lose their back-pointer, so a later Kill does not call Remove on this list.
    for (auto& p : items_)
        if (p) p->Particles = nullptr;
    if (running_ > 0) {
        for (auto& p : items_) p.reset();
        hasHoles_ = true;
    } else {
        items_.clear();
    }
}

size_t TParticleList::Count() const
{
    // Holes left by a running pass are not counted.
    return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [](const auto& p) { return p != nullptr; }));
}

int TParticleList::Manage()
{
    ForEach([](TParticle& p) {
        // A particle that is dead or still waiting for its delay gets no animation step.
        if (p.Move() == 0) return;
        if (p.DelayCounter > 0.0f) return;
        // With KillAfterAnim set, the tick in which ManageAnim returns 1 kills the particle.
        if (p.ManageAnim() == 1 && p.KillAfterAnim == 1) p.Kill();
    });
    return 0;
}

// Moves the particles without the animation step, which Animate does on its own.
int TParticleList::Move()
{
    ForEach([](TParticle& p) { p.Move(); });
    return 0;
}

int TParticleList::Animate()
{
    ForEach([](TParticle& p) {
        if (p.DelayCounter <= 0.0f) p.ManageAnim();
    });
    return 0;
}

int TParticleList::Draw()
{
    ForEach([](TParticle& p) { p.Draw(); });
    return 0;
}

int TParticleList::FadeAll(int ms)
{
    const float ticks = Ticks(ms);
    ForEach([ticks](TParticle& p) {
        // Every particle starts a fade-out of ms from full, whatever stage of its fade it was in.
        p.FadeLength = ticks;
        p.FadeCounter = ticks;
        p.UseAlpha = 1;
    });
    return 0;
}

int TParticleList::SetUseAlpha(int on)
{
    ForEach([on](TParticle& p) { p.UseAlpha = on; });
    return 0;
}

int TParticleList::SetBaseScale(float sx, float sy)
{
    ForEach([sx, sy](TParticle& p) {
        p.BaseScaleX = sx;
        p.BaseScaleY = sy;
    });
    return 0;
}

int TParticleList::EnableUpdateOriginalCoords()
{
    ForEach([](TParticle& p) {
        // Stored only once, so a second call does not overwrite the original coordinates.
        if (p.UpdateOriginalCoords != 0) return;
        p.StoreOriginalCoords();
        p.UpdateOriginalCoords = 1;
    });
    return 0;
}

int TParticleList::ScaleCoords()
{
    ForEach([](TParticle& p) { p.ScaleOriginalCoords(); });
    return 0;
}

int TParticleList::AddOffsets(float vx, float vy)
{
    ForEach([vx, vy](TParticle& p) {
        p.x += vx;
        p.y += vy;
    });
    return 0;
}

int TParticleList::ProcessScale(float sx, float sy, float ox, float oy)
{
    ForEach([=](TParticle& p) {
        p.BaseScaleX = sx;
        p.BaseScaleY = sy;
        // Places each particle from its stored original: with sx 2, p.ox 5 and an offset of 10, x
        // becomes 20.
        p.x = sx * p.ox + ox;
        p.y = sy * p.oy + oy;
    });
    return 0;
}

// --- generators --------------------------------------------------------------

std::shared_ptr<TParticleGenerator> TParticleGenerator::Create(float px, float py, int quantity, float intervalMs,
                                                               MakeFunction make, int data1, int data2, int emitNow)
{
    auto gen = std::make_shared<TParticleGenerator>();
    gen->x = px;
    gen->y = py;
    // One less than the quantity, for the particle that Add emits at once: for a quantity of 3,
    // that first particle leaves Qty 2, and two more come from Manage.
    gen->Qty = quantity - 1;
    gen->Interval = Ticks(intervalMs);
    gen->IntervalCounter = gen->Interval;
    gen->MakeParticleFunction = std::move(make);
    gen->Data1 = data1;
    gen->Data2 = data2;
    if (emitNow != 0 && gen->MakeParticleFunction) gen->MakeParticleFunction(*gen);
    return gen;
}

// Returns -1 when inactive, 1 in the call in which the quantity ran out, and 0 otherwise.
int TParticleGenerator::Manage()
{
    if (Active == 0) return -1;
    x += dx * Delta;
    y += dy * Delta;
    // With an interval of 0 the counter is never above 0, so this return keeps the loop below from
    // spinning.
    if (IntervalCounter <= 0.0f) return 0;
    IntervalCounter -= Delta;
    // A long Delta can emit more than once: with Interval 5, a counter of 2 and Delta 9, the
    // counter goes to -7, -2 and then 3, which is two emissions.
    while (IntervalCounter <= 0.0f) {
        IntervalCounter += Interval;
        --Qty;
        if (MakeParticleFunction) MakeParticleFunction(*this);
        // A quantity that is already spent ends here too, so a generator
        // never emits for ever.
        if (Qty <= 0) {
            Active = 0;
            return 1;
        }
    }
    return 0;
}

std::shared_ptr<TParticleGenerator> TParticleGeneratorList::Add(float px, float py, int quantity, float intervalMs,
                                                                 TParticleGenerator::MakeFunction make)
{
    // The first particle comes at once; a generator with nothing left to emit is not kept.
    auto gen = TParticleGenerator::Create(px, py, quantity, intervalMs, std::move(make), 0, 0, 1);
    if (gen->Qty > 0) items_.push_back(gen);
    return gen;
}

int TParticleGeneratorList::Manage()
{
    for (auto it = items_.begin(); it != items_.end();) {
        // Generators are erased in the call in which they finish.
        if ((*it)->Manage() == 1)
            it = items_.erase(it);
        else
            ++it;
    }
    return 0;
}

// --- the game's effects -----------------------------------------------------------

std::shared_ptr<TParticle> MakeSparkle(float px, float py, std::shared_ptr<TGameImage> picture)
{
    platform::Random& rng = platform::Rng();
    // A slight sideways drift, a light gravity, a 1000 ms fade, additive blending and a random
    // spin; the sparkle joins the mouse's particle list.
    const float vx = rng.Rnd(-0.05f, 0.05f);
    const int spin = RandomSpin();
    const float rotationSpeed = rng.Rnd(0.2f, 0.5f);
    const float scale = rng.Rnd(0.2f, 0.5f);
    return Game->Mouse.ParticleList.AddNew(static_cast<int>(px), static_cast<int>(py), std::move(picture), vx, 0.0f,
                                           0.0016f, 1000.0f, 1, spin, rotationSpeed, scale, 0.0f, 0, 0);
}

void MouseSparkles()
{
    TMousePointer& mouse = Game->Mouse;
    mouse.SparkleCounter -= Delta;
    if (mouse.SparkleCounter > 0.0f) return;
    // Adding the period, rather than setting it, carries the overshoot into the next wait.
    mouse.SparkleCounter += static_cast<float>(mouse.SparkleLength);
    platform::Random& rng = platform::Rng();
    // The pointer's tip is its top-left corner; sparkles gather just below it.
    const int sx = mouse.x + rng.Rand(1, std::max(1, mouse.w - 20)) - 5;
    const int sy = mouse.y + rng.Rand(1, std::max(1, mouse.h - 25)) - 5;
    auto sparkle = MakeSparkle(static_cast<float>(sx), static_cast<float>(sy), ImageBank1->Find("particle1"));
    sparkle->Color = RandomTint();
    // This replaces the plain fade from MakeSparkle with a 200 ms fade-in, a 300 ms hold and a
    // 1000 ms fade-out.
    sparkle->SetFade(200, 300, 1000);
}

std::shared_ptr<TParticle> MakeBurstParticle(float px, float py, std::shared_ptr<TGameImage> picture)
{
    platform::Random& rng = platform::Rng();
    // The speeds scatter sideways and upward, and gravity pulls the particle back down; the caller
    // must have created CelebrationParticles.
    const float vx = rng.Rnd(-1.5f, 1.5f);
    const float vy = rng.Rnd(-2.0f, 0.0f);
    const int spin = RandomSpin();
    const float rotationSpeed = rng.Rnd(0.5f, 3.0f);
    const float scale = rng.Rnd(0.3f, 1.0f);
    return CelebrationParticles->AddNew(static_cast<int>(px), static_cast<int>(py), std::move(picture), vx, vy, 0.01f,
                                        1000.0f, 1, spin, rotationSpeed, scale, 0.0f, 0, 0);
}

void ParticleBurst(float px, float py, std::shared_ptr<TGameImage> picture, int count)
{
    if (!CelebrationParticles) return;
    // Scales the count by Game->Particles taken as a percentage: 40 at 50 gives 20, and the result
    // is truncated, so 1 at 50 gives none.
    const int made = static_cast<int>(static_cast<float>(count) * (static_cast<float>(Game->Particles) / 100.0f));
    for (int i = 0; i < made; ++i) {
        auto star = MakeBurstParticle(px, py, picture);
        star->Color = RandomTint();
    }
}
