/*
 * Spawns a helper program with its output and error streams on pipes, gathers both, then reaps it.
 * Run builds the argument vector and the pipes, spawns, closes its own write ends, hands the read
 * ends to Drain and only then waits. FPipe closes whatever is still open on each return path.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace
{
// Both ends close on exec: the child sees only the copies dup2 gives it.
struct FPipe
{
    // -1 marks an end that is not open, so Close can be called repeatedly and the destructor skips
    // ends closed earlier.
    int Fds[2] = {-1, -1};
    bool Open() { return pipe2(Fds, O_CLOEXEC) == 0; }
    void Close(int Index)
    {
        if (Fds[Index] >= 0) close(Fds[Index]);
        Fds[Index] = -1;
    }
    ~FPipe()
    {
        Close(0);
        Close(1);
    }
};

FString ErrnoText(const char* What, int Error)
{
    return FString::Printf("%s: %s", What, std::strerror(Error));
}

// Reads both streams until the child closes them, so a chatty stderr never blocks a child writing stdout.
void Drain(FPipe& Out, FPipe& Err, FChildProcessResult& Result)
{
    std::string* Targets[2] = {&Result.Stdout, &Result.Stderr};
    FPipe* Pipes[2] = {&Out, &Err};
    char Buffer[4096];
    while (Out.Fds[0] >= 0 || Err.Fds[0] >= 0)
    {
        pollfd Polls[2];
        int Count = 0;
        int Which[2];
        for (int Index = 0; Index < 2; ++Index)
        {
            // A stream that has ended is left out of the poll; Which maps each remaining slot back
            // to its stream.
            if (Pipes[Index]->Fds[0] < 0) continue;
            Polls[Count] = pollfd{Pipes[Index]->Fds[0], POLLIN, 0};
            Which[Count++] = Index;
        }
        if (poll(Polls, Count, -1) < 0)
        {
            if (errno == EINTR) continue;
            break;
        }
        for (int Slot = 0; Slot < Count; ++Slot)
        {
            // Any event leads to a read, not just POLLIN: a hang-up without data must reach the
            // read that returns 0 and closes the end, or the loop would never finish.
            if (Polls[Slot].revents == 0) continue;
            const int Index = Which[Slot];
            const ssize_t Read = read(Pipes[Index]->Fds[0], Buffer, sizeof(Buffer));
            if (Read < 0 && errno == EINTR) continue;
            if (Read <= 0)
            {
                Pipes[Index]->Close(0);
                continue;
            }
            std::string& Target = *Targets[Index];
            // Target never grows past the limit, so this cannot wrap. With 100 bytes of room and
            // 4096 read, 100 are kept and the flag is set; at zero room reading goes on, so the
            // child is not stalled by a full pipe.
            const size_t Room = FChildProcess::MaxCapturedBytes - Target.size();
            if (static_cast<size_t>(Read) > Room) Result.bOutputTruncated = true;
            Target.append(Buffer, std::min(static_cast<size_t>(Read), Room));
        }
    }
}
} // namespace

FChildProcessResult FChildProcess::Run(const TArray<FString>& Arguments)
{
    FChildProcessResult Result;
    if (Arguments.IsEmpty())
    {
        Result.Error = FString("no program to run");
        return Result;
    }
    std::vector<std::string> Strings;
    for (const FString& Argument : Arguments) Strings.push_back(Argument.ToUtf8());
    std::vector<char*> Argv;
    // The pointers lead into Strings, so they are taken only after it has stopped growing; a
    // reallocation would leave them dangling.
    for (std::string& String : Strings) Argv.push_back(String.data());
    Argv.push_back(nullptr);

    FPipe Out, Err;
    if (!Out.Open() || !Err.Open())
    {
        Result.Error = ErrnoText("pipe", errno);
        return Result;
    }
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 do not inherit close-on-exec, so they survive into the program while
    // the original pipe ends vanish.
    posix_spawn_file_actions_adddup2(&Actions, Out.Fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, Err.Fds[1], STDERR_FILENO);
    pid_t Child = -1;
    // The error comes back as the return value, not through errno.
    const int SpawnError = posix_spawnp(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (SpawnError != 0)
    {
        Result.Error = ErrnoText(Strings[0].c_str(), SpawnError);
        return Result;
    }
    Result.bStarted = true;
    // Only the child holds the write ends now, so the reads end when it does.
    Out.Close(1);
    Err.Close(1);
    // Draining comes before waiting: a child blocked on a full pipe would never exit.
    Drain(Out, Err, Result);

    int Status = 0;
    while (waitpid(Child, &Status, 0) < 0)
    {
        if (errno != EINTR)
        {
            Result.Error = ErrnoText("waitpid", errno);
            return Result;
        }
    }
    // An exit with status 3 gives 3; a child ended by a signal gives -1.
    Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    return Result;
}
