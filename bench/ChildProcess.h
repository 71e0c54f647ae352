// Running a program as a whole process, timed from its start to its end, with the peak memory
// the system counted for it: what a person waits for, start-up included.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

struct TProcessRun {
    bool Ok = false;
    double Seconds = 0;
    // The processor time the program used, user and system: on a loaded machine, where the
    // program waits for a processor, it says what the program itself costs.
    double CpuSeconds = 0;
    double PeakMiB = 0;
};

// Runs Arguments (the program first) with its errors to /dev/null and its output there too, or
// into Output when given; Ok when it ends with 0.
inline TProcessRun RunProcess(const std::vector<std::string>& Arguments, std::string* Output = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& argument : Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (Output && ::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (Output) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    TProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (Output) {
        ::close(pipeEnds[1]);
        // Read to the end before waiting, so that the program never blocks on a full pipe.
        Output->clear();
        char buffer[4096];
        ssize_t got = 0;
        while (failed == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) Output->append(buffer, static_cast<std::size_t>(got));
        ::close(pipeEnds[0]);
    }
    if (failed != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.CpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// A program started and left running (its output and errors to /dev/null) for the caller to
// drive, then waited for by FinishProcess; 0 when it cannot start.
inline pid_t StartProcess(const std::vector<std::string>& Arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : 0;
}

// Waits for a program StartProcess started at Start to end: its figures as RunProcess gives them.
inline TProcessRun FinishProcess(pid_t Pid, std::chrono::steady_clock::time_point Start)
{
    TProcessRun run;
    int status = 0;
    rusage usage{};
    if (Pid <= 0 || wait4(Pid, &status, 0, &usage) != Pid) return run;
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.CpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The middle of the values (the upper of the two middle ones), 0 for none.
inline double Median(std::vector<double> Values)
{
    if (Values.empty()) return 0;
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// A program run beside the measured one in each round, with the same input: the rounds' ratios
// of the measured program's time over this one's say how far apart they are on a machine whose
// load changes from one round to the next.
struct TPairedPeer {
    std::vector<std::string> Arguments;
    // The counters' stem: "<Name>Ratio" (time) and "<Name>CpuRatio" (processor time).
    std::string Name;
};

// Times each run of Arguments as the iteration's time and reports the process's peak memory
// (peakMiB) and its processor time per run (cpuMs); a run that fails ends the benchmark with
// an error naming Program. Given the bytes of text the program reads, the run reports them as
// its throughput and the peak per byte of text (bytesPerByte). Given a Peer, each round runs
// it right after the program and the medians of the rounds' ratios are reported.
inline void ReportProcess(benchmark::State& state, const std::vector<std::string>& Arguments, const char* Program,
                          double TextBytes = 0, const TPairedPeer* Peer = nullptr)
{
    double peak = 0;
    double cpu = 0;
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    for (auto _ : state) {
        const TProcessRun run = RunProcess(Arguments);
        if (!run.Ok) {
            state.SkipWithError((std::string(Program) + " failed").c_str());
            return;
        }
        state.SetIterationTime(run.Seconds);
        peak = run.PeakMiB;
        cpu += run.CpuSeconds;
        if (!Peer) continue;
        const TProcessRun peer = RunProcess(Peer->Arguments);
        if (!peer.Ok || peer.Seconds <= 0 || peer.CpuSeconds <= 0) {
            state.SkipWithError((Peer->Arguments.front() + " failed").c_str());
            return;
        }
        ratios.push_back(run.Seconds / peer.Seconds);
        cpuRatios.push_back(run.CpuSeconds / peer.CpuSeconds);
    }
    state.counters["peakMiB"] = peak;
    state.counters["cpuMs"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    if (TextBytes > 0) {
        state.counters["bytesPerByte"] = peak * 1048576.0 / TextBytes;
        state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TextBytes));
    }
    if (Peer) {
        state.counters[Peer->Name + "Ratio"] = Median(ratios);
        state.counters[Peer->Name + "CpuRatio"] = Median(cpuRatios);
    }
}

} // namespace bench
