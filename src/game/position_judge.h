#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "model/board_solver.h"

// Judges board positions beside the game, on a thread of its own, so that a
// search of a second never holds up a frame. One position at a time: a new
// one stops the search of the last, whose answer nobody wants any more.
//
//   judge.Judge(tiles, 7);
//   ... each tick:
//   if (auto verdict = judge.Take()) use(verdict->id, verdict->answer);
class TPositionJudge {
public:
    struct Verdict {
        int64_t id = 0;  // the caller's name for the position
        Solvability answer = Solvability::Unknown;
        std::vector<SolverPair> pairs;  // when clearable: the pairs that clear it, in order
    };

    TPositionJudge();
    ~TPositionJudge();
    TPositionJudge(const TPositionJudge&) = delete;
    TPositionJudge& operator=(const TPositionJudge&) = delete;

    // Starts judging `tiles`; the position being judged before is dropped.
    void Judge(std::vector<SolverTile> tiles, int64_t id);
    // Drops the position being judged, if any.
    void Forget();
    // The verdict on the last position given, once, when it is in.
    std::optional<Verdict> Take();
    // Waits until the last position given is judged (tests, and a game that
    // must answer at once).
    void Wait();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<std::vector<SolverTile>> job_;  // waiting to be started
    int64_t jobId_ = 0;
    bool busy_ = false;                   // a search is under way
    std::optional<Verdict> verdict_;      // finished, not yet taken
    std::atomic<bool> stop_{false};       // the search under way is no longer wanted
    bool quit_ = false;
    std::thread worker_;
};
