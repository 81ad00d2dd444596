// What one play was like, as JSON lines a designer's tools read (`fps --trace
// FILE`, used by scripts/balance): where a level or a match starts and ends
// and how it ended, what it paid into the shop's two wallets, the player's hit points and place each second, every death
// with where it happened (the player's and the other characters'), kills and
// head shots as the HUD counts them, and the characters that stand stuck on
// their way. It reads only what the game publishes (the published fields, the
// characters of the enemy package), so it stays a looker: it changes nothing
// and draws no random numbers, and a traced run plays as an untraced one.
#pragma once
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "engine/loop/engine.h"
#include "engine/math/vec3.h"

namespace app {

class PlayTrace {
public:
    // Lines go to `out` as they happen.
    PlayTrace(engine::Engine& eng, std::ostream& out) : eng_(eng), out_(out) {}

    // After each frame, at simulated time `t`.
    void step(double t);
    // At the end of the run: a play still going is written as unfinished.
    void finish(double t);

    // A play has started and its scene has been left since.
    bool playOver() const { return plays_ > 0 && !inPlay_; }

private:
    struct Walker {
        engine::Vec3 at;
        double since = 0;
        bool alive = true;
        bool stuck = false;
    };
    void startPlay(double t);
    void endPlay(double t, const char* how);
    void sample(double t);
    void layout(double t);
    void watchCharacters(double t);
    std::string outcome() const;
    void line(double t, const std::string& event, const std::string& rest = {});

    engine::Engine& eng_;
    std::ostream& out_;
    bool inPlay_ = false;
    int plays_ = 0;
    const engine::Scene* scene_ = nullptr;
    std::string mode_;
    std::string lastOutcome_;
    double started_ = 0;
    double nextSample_ = 0;
    std::optional<float> lastHitPoints_;
    int deaths_ = 0;
    bool layoutWritten_ = false;
    // The shop wallets as the play began: the end tells what it paid.
    long long coinsAtStart_ = 0;
    long long gemsAtStart_ = 0;
    int stuckEpisodes_ = 0;
    std::map<const void*, Walker> walkers_;
};

}  // namespace app
