// Ends the game. Nothing is saved here: every saved value was written when it
// changed. The menu's exit, the exit dialog's "ExitYes" and the gameplay
// manager's quit operation all call this.
#pragma once

void quitApplication();
