#pragma once
#include <functional>
#include <list>
#include <memory>

#include "ui/sprite.h"

class TParticle;
class TParticleList;
class TParticleGenerator;

// One scripted step in a particle's life: what it looks like and how it
// moves while the step lasts. Copied into the particle when the step starts.
class TParticlePhase {
public:
    // Stores the three fade lengths (fade in, full opacity, fade out).
    void SetFade(int inMs, int sustainMs, int outMs);

    float Length = 0;  // ticks
    int Hidden = 0;
    float dx = 0, dy = 0;
    int SetCoords = 0;
    float SetX = 0, SetY = 0;
    float ygravity = 0;
    float FadeInMS = 0, FadeSustainMS = 0, FadeMS = 0;
    int DoRotate = 0;
    float RotationSpeed = 0;
    int SetAngle = 0;
    float Angle = 0;
    int DoScale = 0;
    float ScaleSpeed = 0;
    float Scale = 0;  // 0 keeps the scale
    int Alpha = -1;   // -1 keeps the alpha
    std::function<void(TParticle&)> UserFunction;
};

// A short-lived sprite that moves, falls, spins, grows and fades on its own,
// and takes itself out of its list when it is done.
class TParticle : public TSprite, public std::enable_shared_from_this<TParticle> {
public:
    static std::shared_ptr<TParticle> CreateSpecial(std::shared_ptr<TGameImage> picture, float x, float y, float dx,
                                                    float dy, float gravity, float fadeMs, int lightBlend, int rotate,
                                                    float rotationSpeed, float scale, float scaleSpeed, int lifeMs);

    virtual int SetDelay(int ms);
    virtual TParticlePhase& AddPhase(int lengthMs);
    virtual int StartPhases();
    virtual int ApplyPhase(TParticlePhase& phase);
    virtual int SetFade(int inMs, int sustainMs, int outMs);
    // -1 when the last phase ended (or its function killed the particle), 1
    // when the next one began, else 0. A phase function that drops the
    // phases leaves the particle to live on without them.
    virtual int ManagePhases();
    virtual int KillPhases();

    // One tick of life; 0 when the particle died in it.
    int Move() override;
    int Draw() override;
    // Calls UserKill and leaves the list; only the first call does anything.
    int Kill() override;

    TParticleList* Particles = nullptr;  // the list that holds it
    int Hidden = 0;
    float LifeCounter = 0;
    float FadeIn = 0;
    float FadeSustainCounter = 0;
    float FadeCounter = 0;
    float FadeInLength = 0;
    float FadeLength = 0;
    int DoLightBlend = 0;
    int DoRotate = 0;  // 1 clockwise, -1 anticlockwise
    int DoScale = 0;
    int Data1 = 0, Data2 = 0, Data3 = 0;
    std::shared_ptr<void> DataObject;
    float FloatData1 = 0;
    std::unique_ptr<std::list<std::unique_ptr<TParticlePhase>>> PhaseList;
    TParticlePhase* CurrentPhase = nullptr;
    float PhaseCounter = 0;
    int NoOutOfBounds = 0;
    int KillOnFade = 1;
    int KillAfterAnim = 0;
    float DelayCounter = 0;
    std::function<void(TParticle&)> DelayFinished;
    int UpdateOriginalCoords = 0;
    std::function<void(TParticle&)> UserMove;
    std::function<void(TParticle&)> DestinationReached;
    int DestX = 0, DestY = 0;
    std::function<void(TParticle&)> UserKill;
    std::shared_ptr<TParticleGenerator> ParticleGenerator;
    std::shared_ptr<TParticle> AttachedParticle;
    int KillAttachedParticle = 1;

private:
    bool Dead() const { return active == 0; }

    bool killed_ = false;
    // Counts the phases applied and dropped, so that a phase's function
    // that changed them is noticed.
    unsigned phaseChanges_ = 0;
};

// The particles of one effect, in drawing order (first drawn first). The
// list owns them. A particle that dies takes itself out while the list is
// being run; the run goes on with the next particle, none skipped or
// repeated.
class TParticleList {
public:
    TParticleList() = default;
    // The particles still held elsewhere forget the list.
    ~TParticleList();
    TParticleList(const TParticleList&) = delete;
    TParticleList& operator=(const TParticleList&) = delete;

    std::shared_ptr<TParticle> AddNew(int x, int y, std::shared_ptr<TGameImage> picture, float dx, float dy,
                                      float gravity, float fadeMs, int lightBlend, int rotate, float rotationSpeed,
                                      float scale, float scaleSpeed, int lifeMs, int atFront);
    void Add(const std::shared_ptr<TParticle>& particle, int atFront);
    void Remove(TParticle& particle);
    void Clear();

    int Manage();
    int Move();
    int Animate();
    int Draw();
    int FadeAll(int ms);
    int SetUseAlpha(int on);
    int SetBaseScale(float sx, float sy);
    int EnableUpdateOriginalCoords();
    int ScaleCoords();
    int AddOffsets(float dx, float dy);
    int ProcessScale(float sx, float sy, float ox, float oy);

    size_t Count() const;
    bool Empty() const { return Count() == 0; }

private:
    // Calls fn on every living particle, holding a reference for the call.
    template <typename Fn>
    void ForEach(Fn fn);

    std::list<std::shared_ptr<TParticle>> items_;
    int running_ = 0;      // nesting depth of ForEach
    bool hasHoles_ = false;  // particles removed while running, left as null
};

// An emitter that makes one emission every `Interval` ticks until its
// quantity is spent.
class TParticleGenerator {
public:
    using MakeFunction = std::function<void(TParticleGenerator&)>;

    static std::shared_ptr<TParticleGenerator> Create(float x, float y, int quantity, float intervalMs,
                                                      MakeFunction make, int data1, int data2, int emitNow);
    // -1 when inactive, 1 in the tick the last emission was made, else 0.
    int Manage();

    int Active = 1;
    float x = 0, y = 0;
    float dx = 0, dy = 0;
    int Qty = 0;  // emissions left
    float Interval = 0;
    float IntervalCounter = 0;
    MakeFunction MakeParticleFunction;
    int Data1 = 0, Data2 = 0;
};

class TParticleGeneratorList {
public:
    // A generator that emits at once; kept while it has emissions left.
    std::shared_ptr<TParticleGenerator> Add(float x, float y, int quantity, float intervalMs,
                                            TParticleGenerator::MakeFunction make);
    // Runs every generator and drops those that are spent.
    int Manage();
    size_t Count() const { return items_.size(); }

private:
    std::list<std::shared_ptr<TParticleGenerator>> items_;
};

// The celebration stars over a solved board; exists from the solve until
// the game screen loads again.
extern std::unique_ptr<TParticleList> CelebrationParticles;

std::shared_ptr<TParticle> MakeSparkle(float x, float y, std::shared_ptr<TGameImage> picture);
// The pointer's trail on the menu screens: one tinted sparkle every
// SparkleLength ticks near the pointer's tip.
void MouseSparkles();
std::shared_ptr<TParticle> MakeBurstParticle(float x, float y, std::shared_ptr<TGameImage> picture);
// count × the particle setting / 100 stars, each tinted at random.
void ParticleBurst(float x, float y, std::shared_ptr<TGameImage> picture, int count);
