/*
 * Holds the runner's help text as one constant and writes it to a stream the caller picks.
 */
#include "usage.h"

namespace {

// One literal built from adjacent string pieces, each ending in its own newline, so the text can
// be printed in a single call; an option added to the runner has to be described here by hand,
// since nothing else produces this list.
constexpr const char* kUsage =
    "Usage: tovela-headless [options]\n"
    "Runs the game's start-up and frame loop with no window and no sound, as fast as\n"
    "the processor allows, driven by a key script; writes pictures and state dumps.\n"
    "\n"
    "  --data DIR            game data directory (default: data beside the program)\n"
    "  --workdir DIR         where config.cfg and score.dat are read and written\n"
    "                        (default: the current directory)\n"
    "  --frames N            run N frames, then exit\n"
    "  --keys FILE           key script: lines 'FRAME KEY KEY ...', each setting the\n"
    "                        keys held from that frame on; '#' starts a comment\n"
    "  --stage W-S           go straight to the READY banner of stage S of world W\n"
    "  --difficulty D        0 easy, 1 normal, 2 hard, for this run\n"
    "  --play-mode M         0 normal, 1 time attack, for this run\n"
    "  --seed S              seed of the game's random generator (default 1)\n"
    "  --shot N:FILE.png     after frame N, write the picture it drew (repeatable)\n"
    "  --dump N:FILE.json    after frame N, write the game state (repeatable)\n"
    "  --record FILE         with --stage: write the attempt's replay to FILE\n"
    "  --replay FILE         play a replay; --frames defaults to its length\n"
    "  --verify FILE         play a replay to its end and print how it compares\n"
    "  --draw-every-frame    draw every frame, not only those written by --shot\n"
    "  --help                print this text and exit\n"
    "\n"
    "Exit code 0 on success, 1 when a file cannot be written or a replay diverges,\n"
    "2 on bad options or an unreadable data directory.\n";

}  // namespace

// fputs writes the text exactly as stored and adds no newline of its own; any write error is
// ignored because its result is not checked.
void PrintUsage(std::FILE* to) { std::fputs(kUsage, to); }
