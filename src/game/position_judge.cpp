/*
 * Runs one worker thread that takes the newest position from job_ and searches it with BoardSolver
 * outside the lock. It keeps the verdict only if nothing newer arrived and no stop was asked.
 * Judge and Forget replace or drop the job and raise stop_ to cut a running search short. Take
 * hands the verdict out once, and Wait blocks on done_ until no job waits and none runs.
 */
#include "game/position_judge.h"

#include <utility>

TPositionJudge::TPositionJudge() : worker_([this] { Run(); }) {}

TPositionJudge::~TPositionJudge()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        // Dropping the job and raising stop_ lets a running search end early, so join need not
        // wait out a full search.
        job_.reset();
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void TPositionJudge::Judge(std::vector<SolverTile> tiles, int64_t id)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = std::move(tiles);
        jobId_ = id;
        verdict_.reset();
        if (busy_) stop_ = true;
    }
    wake_.notify_all();
}

void TPositionJudge::Forget()
{
    std::lock_guard<std::mutex> lock(mutex_);
    job_.reset();
    verdict_.reset();
    if (busy_) stop_ = true;
}

std::optional<TPositionJudge::Verdict> TPositionJudge::Take()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<Verdict> verdict = std::move(verdict_);
    verdict_.reset();
    return verdict;
}

void TPositionJudge::Wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return !job_ && !busy_; });
}

void TPositionJudge::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || job_.has_value(); });
        if (quit_) return;
        // The job is moved out and cleared under the lock, so a later Judge is seen as new by the
        // check after the search.
        std::vector<SolverTile> tiles = std::move(*job_);
        const int64_t id = jobId_;
        job_.reset();
        busy_ = true;
        stop_ = false;
        lock.unlock();

        BoardSolver solver(tiles);
        // The solver reads stop_ during the search, so Judge or Forget can end it without holding
        // the lock.
        SolverAnswer answer = solver.Solve(BoardSolver::kDefaultWorkLimit, &stop_);

        lock.lock();
        busy_ = false;
        // A search stopped half way, or overtaken by a newer position, is
        // not an answer to anything asked now.
        if (!stop_ && !job_) verdict_ = Verdict{id, answer.verdict, std::move(answer.pairs)};
        done_.notify_all();
    }
}
