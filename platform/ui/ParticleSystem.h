#pragma once
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace platform {

// Confetti: a burst of small rectangles and circles thrown from the
// element's pivot, pulled down by gravity, slowed by air, spinning and
// flipping, fading at the end of their life. Particles live in the
// element's local space (layout units) and are drawn by the renderer above
// the element's own graphic. With a seed the motion is the same every run.
class ParticleSystem : public Behaviour {
public:
    enum class Shape { Rect, Circle };
    struct Particle {
        Vector2 position, velocity;
        float rotation = 0, spin = 0;       // degrees, degrees per second
        float flip = 0, flipSpeed = 0;      // phase of the paper turning over
        float width = 20, height = 10;
        float age = 0, lifetime = 3;
        Color color = Color::White();
        Shape shape = Shape::Rect;
    };

    int burstCount = 80;                  // particles thrown by Play()
    float rate = 0;                       // extra particles per second while emitting
    float duration = 0;                   // seconds of emission after Play() (with rate)
    Vector2 lifetime{2.5f, 3.5f};         // seconds, min..max
    Vector2 speed{900, 1700};             // layout units per second
    float angle = 90;                     // direction in degrees (90 = up)
    float spread = 35;                    // +- degrees around `angle`
    float gravity = 2000;                 // layout units per second squared, downwards
    float drag = 1.2f;                    // velocity lost per second (fraction)
    Vector2 size{16, 30};                 // particle width, min..max
    Vector2 spinRange{-540, 540};         // degrees per second
    Vector2 emitArea{0, 0};               // thrown from a box this size around the pivot
    std::vector<Color> colors{Color::FromHex("#F5CC7F"), Color::FromHex("#75D3CA"), Color::FromHex("#88BE9B"),
                              Color::FromHex("#F28B82"), Color::FromHex("#8AB4F8"), Color::FromHex("#C58AF9")};
    bool rects = true, circles = true;
    bool playOnStart = false;
    bool fadeOut = true;
    size_t maxParticles = 600;
    uint32_t seed = 0;                    // 0: a seed from the shared random source

    void Play();
    void Stop(bool clear = false);
    void Emit(int count);
    // Advances every particle by `dt` seconds (Update does this with the frame's time).
    void Simulate(float dt);

    bool isEmitting() const { return emitting_; }
    // True while particles are in flight or emission goes on.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    Random random_{1};
    bool seeded_ = false;
    bool emitting_ = false;
    float emitTime_ = 0;
    float emitCarry_ = 0;
};

}  // namespace platform
