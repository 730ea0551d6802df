#pragma once

#include <string>
#include <vector>

namespace Ledgerwick {

/// One running process, as the system's process list names it.
struct TRunningProgram {
    /// The executable's file name, such as ledgerwick.exe.
    std::string Name;
    unsigned long ProcessId = 0;
};

/// The running processes whose executable has one of the file names (compared with ASCII letters folded), in the
/// order of the system's process list; this process is never among them. Windows only, for the installer, which
/// must not replace the files of a program that runs. Raises Exception when the process list cannot be read.
std::vector<TRunningProgram> RunningProgramsNamed(const std::vector<std::string>& aNames);

}  // namespace Ledgerwick
