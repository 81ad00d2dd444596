// Who fired a shot, as far as this package needs to know: a name and a number
// for the player's kill notice. The game's participant record derives from it
// (or a derived record holds one), so the package carries the game's own
// record in its bullets without knowing what else is in it.
#pragma once
#include <memory>
#include <string>

namespace enemyai {

class AttackerRecord {
public:
    virtual ~AttackerRecord() = default;
    // An attacker without a name: the team match then credits someone of the other side.
    virtual std::string attackerName() const { return {}; }
    virtual int attackerId() const { return 0; }
};

using AttackerRecordPtr = std::shared_ptr<AttackerRecord>;

}  // namespace enemyai
