#include "platform/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"

namespace platform {

void ParticleSystem::Play() {
    if (!seeded_) {
        random_.SetSeed(seed != 0 ? seed : static_cast<uint32_t>(Random::Shared().Range(1, 0x7fffffff)));
        seeded_ = true;
    }
    particles_.clear();
    Emit(burstCount);
    emitting_ = rate > 0 && duration > 0;
    emitTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        random_.SetSeed(seed != 0 ? seed : static_cast<uint32_t>(Random::Shared().Range(1, 0x7fffffff)));
        seeded_ = true;
    }
    for (int i = 0; i < count && particles_.size() < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    constexpr float kDeg = 3.14159265358979f / 180;
    Particle p;
    p.position = {random_.Range(-emitArea.x / 2, emitArea.x / 2), random_.Range(-emitArea.y / 2, emitArea.y / 2)};
    float a = (angle + random_.Range(-spread, spread)) * kDeg;
    float s = random_.Range(speed.x, speed.y);
    p.velocity = {std::cos(a) * s, std::sin(a) * s};
    p.rotation = random_.Range(0.0f, 360.0f);
    p.spin = random_.Range(spinRange.x, spinRange.y);
    p.flip = random_.Range(0.0f, 6.2831853f);
    p.flipSpeed = random_.Range(4.0f, 12.0f);
    p.width = random_.Range(size.x, size.y);
    bool circle = circles && (!rects || random_.Value() < 0.3f);
    p.shape = circle ? Shape::Circle : Shape::Rect;
    p.height = circle ? p.width * 0.8f : p.width * random_.Range(0.4f, 0.7f);
    if (circle) p.width = p.height;
    p.lifetime = random_.Range(lifetime.x, lifetime.y);
    if (!colors.empty()) p.color = colors[random_.Range(0, static_cast<int>(colors.size()))];
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (emitting_) {
        emitTime_ += dt;
        emitCarry_ += rate * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
        if (emitTime_ >= duration) emitting_ = false;
    }
    float keep = std::max(0.0f, 1 - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.flip += p.flipSpeed * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleSystem::Start() {
    if (playOnStart) Play();
}

void ParticleSystem::Update() { Simulate(scene().time().deltaTime()); }

void ParticleSystem::OnDisable() { Stop(true); }

}  // namespace platform
