#pragma once
#include <filesystem>
#include <string_view>

namespace engine::crash_report {

// A short account of a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT),
// written to `file` before the process dies of it: the version, the scene that
// ran, and the last lines of the log. Everything it needs is kept formatted in
// fixed buffers as the run goes, so that the handler only opens, writes and
// closes (calls that are safe in a signal handler), then lets the signal kill
// the process as it would have. Process-wide; the notes come from the main thread.
void Install(const std::filesystem::path& file, std::string_view version);
bool Installed();

void NoteScene(std::string_view scene);
// Called by the log for every line it keeps.
void NoteLogLine(std::string_view level, std::string_view text);

}  // namespace engine::crash_report
