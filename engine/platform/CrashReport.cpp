/*
 * Fixed buffers are filled during normal running, so that a fatal signal needs no allocation or
 * formatting library to be reported. Install sets the path and version and registers the handler;
 * from then on NoteLogLine fills a ring of recent lines, while NoteScene overwrites one name. When
 * a signal arrives, OnFatalSignal turns that shared state into a file through WriteReport, repeats
 * a short notice on stderr and raises the signal again.
 */
#include "engine/platform/CrashReport.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace engine::crash_report {
namespace {

constexpr std::size_t kLines = 20;
constexpr std::size_t kLineLength = 256;
// SignalName needs a case for each of these; one added only here would be reported as "a fatal
// signal".
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

struct Line {
    char text[kLineLength];
    // The text has no terminating zero, so a line may fill all 256 bytes and must be written by
    // length.
    std::size_t length;
};

// Static storage only: the handler may run when the heap itself is broken.
struct State {
    volatile sig_atomic_t installed = 0;
    char path[4096] = {};
    char version[64] = {};
    char scene[128] = {};
    Line lines[kLines] = {};
    std::size_t next = 0;  // the slot the next line goes to
    // Counts each line noted and runs on past kLines; WriteReport caps it.
    std::size_t kept = 0;
};
State g_state;
alignas(16) char g_altStack[64 * 1024];

// Cuts the text to room - 1 bytes and ends it with a zero: a 64-byte field keeps at most 63. Room
// must be at least 1, or the subtraction wraps.
void Copy(char* to, std::size_t room, std::string_view text) {
    const std::size_t n = std::min(text.size(), room - 1);
    std::memcpy(to, text.data(), n);
    to[n] = '\0';
}

// Signal-safe output -------------------------------------------------------------

std::size_t Length(const char* text) {
    std::size_t n = 0;
    while (text[n]) ++n;
    return n;
}

void Put(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        // write may take only part of the bytes, so the rest is offered again. An error or a zero
        // count gives up, which keeps a full disk from holding the handler in this loop.
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

void Put(int fd, const char* text) { Put(fd, text, Length(text)); }

void PutNumber(int fd, int value) {
    char digits[16];
    std::size_t n = 0;
    unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
    // Digits are laid down from the end of the buffer backwards. For 11, both land in slots 15 and
    // 14, n is 2 and the output starts at digits + 14. The do loop runs once even for 0, which
    // prints "0"; negatives were turned into 0 above.
    do {
        digits[sizeof digits - 1 - n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < sizeof digits);
    Put(fd, digits + sizeof digits - n, n);
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "a fatal signal";
    }
}

void WriteReport(int fd, int signal) {
    Put(fd, "Bowstand ");
    Put(fd, g_state.version);
    Put(fd, " died of ");
    Put(fd, SignalName(signal));
    Put(fd, " (signal ");
    PutNumber(fd, signal);
    Put(fd, ")\nscene: ");
    Put(fd, g_state.scene[0] ? g_state.scene : "(none)");
    Put(fd, "\nlast log lines:\n");
    const std::size_t kept = g_state.kept < kLines ? g_state.kept : kLines;
    for (std::size_t i = 0; i < kept; ++i) {
        // Oldest first. After 23 lines next is 3 and kept is 20, so i = 0 reads slot 3, the
        // oldest, and i = 19 reads slot 2, the newest. Adding kLines first keeps the unsigned
        // subtraction from wrapping.
        const Line& line = g_state.lines[(g_state.next + kLines - kept + i) % kLines];
        Put(fd, "  ");
        Put(fd, line.text, line.length);
        Put(fd, "\n");
    }
}

extern "C" void OnFatalSignal(int signal) {
    const int fd = ::open(g_state.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        WriteReport(fd, signal);
        ::close(fd);
    }
    Put(STDERR_FILENO, "bowstand: ");
    Put(STDERR_FILENO, SignalName(signal));
    Put(STDERR_FILENO, fd >= 0 ? "; crash report written to " : "; no crash report could be written to ");
    Put(STDERR_FILENO, g_state.path);
    Put(STDERR_FILENO, "\n");
    // The handler was reset on entry: the signal now does what it would have done.
    ::raise(signal);
}

}  // namespace

void Install(const std::filesystem::path& file, std::string_view version) {
    // The path and version are in place before any handler is registered, because the handler
    // reads them.
    Copy(g_state.path, sizeof g_state.path, file.string());
    Copy(g_state.version, sizeof g_state.version, version);
    // A stack overflow leaves no stack to run the handler on.
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // SA_RESETHAND restores the default action, so the raise in the handler ends the process
    // instead of entering it again. SA_NODEFER leaves the signal unblocked, so that raise acts at
    // once. SA_ONSTACK selects the stack given above.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
    g_state.installed = 1;
}

bool Installed() { return g_state.installed != 0; }

void NoteScene(std::string_view scene) { Copy(g_state.scene, sizeof g_state.scene, scene); }

void NoteLogLine(std::string_view level, std::string_view text) {
    if (!g_state.installed) return;
    Line& line = g_state.lines[g_state.next];
    // "[level] text", cut to the slot; the length goes last so a torn line stays readable.
    char* out = line.text;
    std::size_t n = 0;
    auto add = [&](std::string_view part) {
        // Takes what still fits, so n can't pass kLineLength. With level "info" the prefix uses 7
        // bytes and leaves 249 for the text.
        const std::size_t take = std::min(part.size(), kLineLength - n);
        std::memcpy(out + n, part.data(), take);
        n += take;
    };
    add("[");
    add(level);
    add("] ");
    add(text);
    // A message with line breaks must stay one line of the report.
    for (std::size_t i = 0; i < n; ++i)
        if (out[i] == '\n') out[i] = ' ';
    line.length = n;
    g_state.next = (g_state.next + 1) % kLines;
    ++g_state.kept;
}

}  // namespace engine::crash_report
